#pragma once

#include "search/topictext.h"

#include <QString>
#include <chrono>
#include <functional>

struct sqlite3;
struct sqlite3_blob;
struct sqlite3_stmt;

namespace lumora::search {

// Loads topic texts by row id of tbl_Konu, decoding stored UTF-8 in place.
// Texts are read inside short read transactions, so the file is locked once
// per slice of about 50 ms instead of once per topic, and writers elsewhere
// never wait long.
class TopicTextLoader {
  public:
    // Failed: the text is there but cannot be read (a damaged file, an I/O
    // error, a lock held too long); failure() says why.
    enum class Load { Missing, Skipped, Loaded, Failed };
    struct Failure {
        int code = 0;    // SQLite's result code, extended
        QString detail;  // the engine's own words
    };
    // Asked with the stored UTF-8 bytes; false means the text is not needed.
    using Filter = std::function<bool(const char* utf8, qsizetype size)>;

    // Reads through a connection owned elsewhere.
    explicit TopicTextLoader(sqlite3* db) : db_(db) {}
    ~TopicTextLoader();
    TopicTextLoader(const TopicTextLoader&) = delete;
    TopicTextLoader& operator=(const TopicTextLoader&) = delete;

    Load load(qint64 rowid, TopicText& out, const Filter& wanted);
    // Why the last load failed.
    const Failure& failure() const { return failure_; }
    // Ends the current read slice.
    void release();

  private:
    Load loadByStatement(qint64 rowid, TopicText& out, const Filter& wanted);
    Load failed(int code);

    // Runs BEGIN or COMMIT, prepared once: a slice starts and ends often.
    bool run(sqlite3_stmt*& statement, const char* sql);

    sqlite3* db_;
    sqlite3_stmt* text_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    // Texts of a UTF-8 file are read as raw bytes straight into the topic.
    int blobs_ = -1;  // -1 unknown, 0 no, 1 yes
    sqlite3_blob* blob_ = nullptr;
    bool inSlice_ = false;
    std::chrono::steady_clock::time_point sliceStart_;
    Failure failure_;
};

}  // namespace lumora::search
