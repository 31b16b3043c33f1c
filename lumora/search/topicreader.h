#pragma once

#include "db/connection.h"
#include "search/topictext.h"
#include "search/topictextloader.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace lumora::search {

// What examining one topic found.
struct TopicFinding {
    bool listed = false;  // the topic goes into the result
    qint64 hits = 0;
    QByteArray positions;  // its piece of the position record
    QString title;         // its title as the result tree shows it
    // Its text is there but could not be read: nothing else is known of
    // it, and the search cannot say what it holds.
    std::optional<Error> error;
};

// Reads and examines the topics of a search. The caller queues the ordered
// keys with title and book (small, held whole like a keyset cursor), read
// through the shared connection; worker threads, each with a connection of
// its own to the same file, take the queued topics a few neighbours at a
// time while the keys are still being read, read their texts and examine
// them, and the caller receives the findings in the order queued. When the
// finding it asks for is not ready, the caller takes and examines the next
// topics no worker has taken rather than wait (through a connection of its
// own once a worker has opened it, else the shared one); with no worker
// (the file cannot be opened again), it examines them all.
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
    // Fills in the finding (given empty) of a topic whose text was loaded.
    // Runs on the workers, several at once, or on the caller's thread
    // (`callerThread`).
    using Examine = std::function<void(const Row& row, TopicText& text, TopicFinding& found,
                                       bool callerThread)>;

    // `wanted` is asked on the workers too, so it must only read.
    // `workers`: 0 for one per core besides the caller's; below 0 for none,
    // everything then happening on the caller's thread.
    TopicReader(db::Connection& con, bool caseSensitive, TopicTextLoader::Filter wanted,
                Examine examine, int workers = 0);
    ~TopicReader();
    TopicReader(const TopicReader&) = delete;
    TopicReader& operator=(const TopicReader&) = delete;

    // Queues the rows `sql` selects (tbl_Konu.rowid, KonuID, KonuBaslik,
    // tbl_KonuBaslik.KitapID, tbl_Kitaplar.KitapID, KitapAdi) behind those
    // queued before; the workers start on the first rows while the rest are
    // read. Returns the queue positions [first, end) of its rows; an error
    // when the rows cannot be read to their end (the rows read before it
    // stay queued: a caller that meets it ends its search).
    Result<std::pair<size_t, size_t>> queue(const QString& sql);
    // A queued row (the caller's thread only).
    const Row& row(size_t index) const { return rows_[index]; }

    // Called about once per `interval` while next() waits for the workers
    // (a long count, and nothing left to take), on the caller's thread.
    void setWhileWaiting(std::function<void()> callback, std::chrono::milliseconds interval);

    // The finding of the next queued row, in the order queued; valid until
    // the following next() or finish().
    const TopicFinding& next();
    // Stops the workers; what was queued and not handed out is dropped.
    void finish();

  private:
    // A reader takes a run of neighbouring topics at once, and wakes the
    // caller only for whole runs. Runs are long while much is left: the
    // texts of neighbouring topics lie side by side in the file, so each
    // reading connection's read-ahead windows then seldom overlap another's
    // (with runs of 8 topics about 1.6 times the file was read). They
    // shrink towards the end of the queue so that the readers finish
    // together. The caller's own runs stay short: its thread has the
    // window's event loop to serve. The slots let the workers run well
    // ahead of a caller busy with the result tree or the next keys.
    static constexpr size_t kMinBatch = 8;
    static constexpr size_t kMaxBatch = 128;
    static constexpr size_t kCallerBatch = 32;
    static constexpr size_t kSlots = 8 * kMaxBatch;
    struct Slot {
        TopicFinding found;
        size_t readyFor = size_t(-1);  // index of the row whose finding it holds
    };
    void work(const QString& path, bool caseSensitive, bool openCallers);
    TopicTextLoader& callerTexts();  // under the lock
    void examine(size_t index, const Row& row, TopicTextLoader& texts, TopicText& text,
                 bool callerThread);
    // Takes the next batch (the lock held), examines it with the lock let
    // go, and marks it ready.
    void examineBatch(std::unique_lock<std::mutex>& lock, TopicTextLoader& texts, TopicText& text,
                      bool callerThread);
    void add(std::vector<Row>& rows);
    bool ready(size_t index) const { return slots_[index % kSlots].readyFor == index; }
    bool roomForBatch() const { return claimed_ + kMinBatch <= released_ + kSlots; }
    // Length of the next run to take (the lock held).
    size_t batchSize(bool callerThread) const;
    void notifyCaller();  // under the lock

    QString subject_;              // the file as messages name it
    TopicTextLoader sharedTexts_;  // through the shared connection
    // A connection of the caller's own, opened by the first worker while
    // the caller reads keys; the shared one serves until it is there.
    db::ConnectionPtr callerCon_;
    std::unique_ptr<TopicTextLoader> callerTexts_;
    TopicText callerText_;
    db::Connection& con_;
    TopicTextLoader::Filter wanted_;
    Examine examine_;
    std::vector<std::thread> workers_;
    size_t readers_ = 1;  // workers started, and the caller
    std::vector<Slot> slots_;
    std::function<void()> whileWaiting_;
    std::chrono::milliseconds waitInterval_{20};

    std::mutex mutex_;
    std::condition_variable ready_;  // the caller's
    std::condition_variable work_;   // the workers': rows queued, or room in the slots
    // Added to under the lock only; elements never move, so a worker keeps
    // a row it took.
    std::deque<Row> rows_;
    size_t total_ = 0;     // rows queued
    size_t claimed_ = 0;   // rows taken
    size_t consumed_ = 0;  // rows handed out (the caller's thread only)
    size_t released_ = 0;  // rows before this one are done with; also where the caller waits
    bool cancel_ = false;
    int workersWaiting_ = 0;
    bool callerWaits_ = false;
};

}  // namespace lumora::search
