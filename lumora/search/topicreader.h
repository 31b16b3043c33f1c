#pragma once

#include "connection.h"
#include "topictext.h"

#include <QString>
#include <chrono>
#include <functional>
#include <vector>

struct sqlite3_stmt;

namespace lumora::search {

// Reads the topics of a search: first the ordered keys with title and book
// (small, held whole like a keyset cursor), then each text on demand by row
// id, decoded straight from the stored UTF-8 without an intermediate copy.
class TopicReader {
  public:
    struct Row {
        qint64 rowid = 0;
        qint64 konuId = 0;
        QString konuBaslik;
        qint64 titleKitapId = 0;  // tbl_KonuBaslik.KitapID
        bool hasBook = false;     // a tbl_Kitaplar row was joined
        qint64 kitapId = 0;
        QString kitapAdi;
    };

    explicit TopicReader(db::Connection& con);
    ~TopicReader();
    TopicReader(const TopicReader&) = delete;
    TopicReader& operator=(const TopicReader&) = delete;

    // `sql` selects: tbl_Konu.rowid, KonuID, KonuBaslik, tbl_KonuBaslik.KitapID,
    // tbl_Kitaplar.KitapID, KitapAdi.
    Result<std::vector<Row>> keys(const QString& sql);
    // The text of one topic into `out`. A stored UTF-8 text that `wanted`
    // turns down is not decoded.
    enum class Load { Missing, Skipped, Loaded };
    using Filter = std::function<bool(const char* utf8, qsizetype size)>;
    Load load(const Row& row, TopicText& out, const Filter& wanted = {});

    // Ends the read slice (see load()); also done by the destructor.
    void release();

  private:
    db::Connection& con_;
    sqlite3_stmt* text_ = nullptr;
    // Texts are read inside short read transactions, so the file is locked
    // once per slice of about 50 ms instead of once per topic.
    bool inSlice_ = false;
    std::chrono::steady_clock::time_point sliceStart_;
};

}  // namespace lumora::search
