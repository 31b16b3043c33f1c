#pragma once

#include "connection.h"
#include "topictext.h"
#include "topictextloader.h"

#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lumora::search {

// Reads the topics of a search: first the ordered keys with title and book
// (small, held whole like a keyset cursor), then the texts in that order.
// Both go through a connection of the reader's own to the same file, and
// the texts are read and checked ahead on a helper thread, so matching one
// topic overlaps reading the next ones. When the file cannot be opened
// again, everything goes through the shared connection on the caller's
// thread.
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
    using Load = TopicTextLoader::Load;

    // `wanted` is asked on the helper thread, so it must only read.
    TopicReader(db::Connection& con, bool caseSensitive, TopicTextLoader::Filter wanted);
    ~TopicReader();
    TopicReader(const TopicReader&) = delete;
    TopicReader& operator=(const TopicReader&) = delete;

    // `sql` selects: tbl_Konu.rowid, KonuID, KonuBaslik, tbl_KonuBaslik.KitapID,
    // tbl_Kitaplar.KitapID, KitapAdi.
    Result<std::vector<Row>> keys(const QString& sql);

    // Reads the texts of `rows` (kept alive by the caller until finish()).
    // next() hands them out in order; `text` stays valid until the
    // following next() or finish().
    void start(const std::vector<Row>& rows);
    Load next(TopicText*& text);
    void finish();

  private:
    static constexpr size_t kSlots = 32;
    static constexpr size_t kBatch = 8;  // wake the other side only this many at a time
    struct Slot {
        TopicText text;
        Load load = Load::Missing;
    };
    void work();

    db::ConnectionPtr own_;
    db::Connection& con_;  // the reader's own connection, else the shared one
    TopicTextLoader texts_;
    TopicTextLoader::Filter wanted_;
    std::vector<Slot> slots_;
    const std::vector<Row>* rows_ = nullptr;

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t produced_ = 0;  // slots filled by the helper
    size_t consumed_ = 0;  // slots handed out (the caller's thread only)
    size_t released_ = 0;  // slots the caller is done with; also where it waits
    bool cancel_ = false;
    bool producerWaits_ = false, consumerWaits_ = false;
};

}  // namespace lumora::search
