#include "search/topicreader.h"

#include "db/failuretext.h"
#include "search/readaheadvfs.h"

#include <algorithm>

#include <sched.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace lumora::search {

namespace {

// A reading connection of a worker's or the caller's own, through the
// read-ahead layer: texts longer than a page are chains of overflow pages,
// one read call each without it (25,000 calls per 100 MB of 4 KB pages).
db::ConnectionPtr openOwn(const QString& path) {
    auto c = db::Connection::open(path, db::OpenMode::ExistingOnly, {}, readAheadVfs());
    if (!c) return nullptr;
    // Read through SQLite's page cache, not a memory map: with large pages
    // that is one read call per page, cheaper here than the page faults of
    // a mapping, and with small ones the read-ahead serves most reads.
    // Texts are read once, in order: a few pages of cache suffice, and each
    // page not cached is memory never touched.
    (*c)->execute(u"PRAGMA mmap_size=0"_s);
    (*c)->execute(u"PRAGMA cache_size=8"_s);
    return *c;
}

// Threads that may run at once: the processors this process may use (a
// container or `taskset` may give it fewer than the machine has).
int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
    return int(std::thread::hardware_concurrency());
}

int workerCount(int asked) {
    if (asked != 0) return std::max(asked, 0);
    // The caller examines topics too whenever it would wait.
    return std::clamp(usableCores() - 1, 1, 4);
}

}  // namespace

TopicReader::TopicReader(db::Connection& con, bool caseSensitive, TopicTextLoader::Filter wanted,
                         Examine examine, int workers)
    : subject_(con.subject()),
      sharedTexts_(con.handle()),
      callerText_(caseSensitive),
      con_(con),
      wanted_(std::move(wanted)),
      examine_(std::move(examine)),
      slots_(kSlots) {
    // Each worker opens its connection itself, while the caller reads keys.
    const QString path = con.path();
    if (path.isEmpty() || path == u":memory:"_s) return;  // nothing another connection could see
    const int count = workerCount(workers);
    readers_ = size_t(count) + 1;  // set before any worker reads it
    for (int i = count; i > 0; --i) {
        const bool first = workers_.empty();
        workers_.emplace_back(
            [this, path, caseSensitive, first] { work(path, caseSensitive, first); });
    }
}

TopicReader::~TopicReader() {
    finish();
}

Result<std::pair<size_t, size_t>> TopicReader::queue(const QString& sql) {
    // Read straight from the statement: thousands of rows, few columns.
    sqlite3* db = con_.handle();
    sqlite3_stmt* st = nullptr;
    if (!db) return Error{u"Veritabanı bağlantısı kapalı."_s};
    if (const int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &st, nullptr);
        rc != SQLITE_OK) {
        const Error e = db::failure(rc, subject_, db::engineDetail(db, rc));
        sqlite3_finalize(st);
        return e;
    }
    auto text = [st](int column) {
        const auto* u = static_cast<const QChar*>(sqlite3_column_text16(st, column));
        return u ? QString(u, sqlite3_column_bytes16(st, column) / 2) : QString();
    };
    const size_t first = total_;
    // Handed over in growing parts: a small first one sets the workers
    // going at once.
    std::vector<Row> part;
    size_t partSize = 16;
    const Row* last = nullptr;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row r;
        r.rowid = sqlite3_column_int64(st, 0);
        r.konuId = sqlite3_column_int64(st, 1);
        r.konuBaslik = text(2);
        r.titleKitapId = sqlite3_column_int64(st, 3);
        r.hasBook = sqlite3_column_type(st, 4) != SQLITE_NULL;
        r.kitapId = sqlite3_column_int64(st, 4);
        // A book's topics come together: they share its name.
        if (last && r.hasBook && last->hasBook && last->kitapId == r.kitapId)
            r.kitapAdi = last->kitapAdi;
        else
            r.kitapAdi = text(5);
        part.push_back(std::move(r));
        last = &part.back();
        if (part.size() >= partSize) {
            add(part);
            last = &rows_.back();
            partSize = std::min<size_t>(partSize * 2, 512);
        }
    }
    add(part);
    if (rc != SQLITE_DONE) {
        // The keys end early: the topics after them would be left out unseen.
        const Error e = db::failure(rc, subject_, db::engineDetail(db, rc));
        sqlite3_finalize(st);
        return e;
    }
    sqlite3_finalize(st);
    return std::pair{first, total_};
}

void TopicReader::setWhileWaiting(std::function<void()> callback,
                                  std::chrono::milliseconds interval) {
    whileWaiting_ = std::move(callback);
    waitInterval_ = std::max(interval, std::chrono::milliseconds(1));
}

void TopicReader::add(std::vector<Row>& rows) {
    if (rows.empty()) return;
    {
        std::lock_guard lock(mutex_);
        for (Row& r : rows) rows_.push_back(std::move(r));
        total_ += rows.size();
    }
    rows.clear();
    work_.notify_all();
}

void TopicReader::examine(size_t index, const Row& row, TopicTextLoader& texts, TopicText& text,
                          bool callerThread) {
    TopicFinding& found = slots_[index % kSlots].found;
    found.listed = false;
    found.hits = 0;
    found.positions.resize(0);  // keeps its room for the next topic
    found.title.clear();
    found.error.reset();
    switch (texts.load(row.rowid, text, wanted_)) {
        case TopicTextLoader::Load::Loaded:
            examine_(row, text, found, callerThread);
            break;
        case TopicTextLoader::Load::Failed:
            found.error = db::failure(texts.failure().code, subject_, texts.failure().detail);
            break;
        case TopicTextLoader::Load::Missing:
        case TopicTextLoader::Load::Skipped:
            break;
    }
}

size_t TopicReader::batchSize(bool callerThread) const {
    // Half an even share of what is queued and not taken: long runs while
    // much is left, short ones at the end.
    const size_t left = total_ - claimed_;
    const size_t share = left / (2 * readers_);
    const size_t n = std::clamp(share, kMinBatch, callerThread ? kCallerBatch : kMaxBatch);
    return std::min({n, left, released_ + kSlots - claimed_});
}

void TopicReader::examineBatch(std::unique_lock<std::mutex>& lock, TopicTextLoader& texts,
                               TopicText& text, bool callerThread) {
    const size_t first = claimed_;
    const size_t end = first + batchSize(callerThread);
    const Row* batch[kMaxBatch];
    for (size_t i = first; i < end; ++i) batch[i - first] = &rows_[i];
    claimed_ = end;
    // The slots are the taker's until they are marked ready below.
    lock.unlock();
    for (size_t i = first; i < end; ++i) examine(i, *batch[i - first], texts, text, callerThread);
    // The caller yields after every topic: no read transaction across it.
    if (callerThread) texts.release();
    lock.lock();
    for (size_t i = first; i < end; ++i) slots_[i % kSlots].readyFor = i;
}

void TopicReader::notifyCaller() {
    if (callerWaits_ && ready(released_)) ready_.notify_one();
}

TopicTextLoader& TopicReader::callerTexts() {
    return callerTexts_ ? *callerTexts_ : sharedTexts_;
}

void TopicReader::work(const QString& path, bool caseSensitive, bool openCallers) {
    const db::ConnectionPtr con = openOwn(path);
    if (!con) return;  // the caller examines what no worker takes
    if (openCallers) {
        if (db::ConnectionPtr callers = openOwn(path)) {
            auto texts = std::make_unique<TopicTextLoader>(callers->handle());
            std::lock_guard lock(mutex_);
            callerCon_ = std::move(callers);
            callerTexts_ = std::move(texts);
        }
    }
    TopicTextLoader texts(con->handle());
    TopicText text(caseSensitive);
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto canTake = [&] { return claimed_ < total_ && roomForBatch(); };
        if (!cancel_ && !canTake()) {
            // No read transaction is kept while waiting (the caller's
            // window may be held up for long): writers elsewhere go on.
            lock.unlock();
            texts.release();
            lock.lock();
            ++workersWaiting_;
            work_.wait(lock, [&] { return cancel_ || canTake(); });
            --workersWaiting_;
        }
        if (cancel_) break;
        examineBatch(lock, texts, text, false);
        notifyCaller();
    }
    lock.unlock();
    texts.release();
}

const TopicFinding& TopicReader::next() {
    static const TopicFinding none;
    std::unique_lock lock(mutex_);
    if (consumed_ >= total_) return none;
    const size_t index = consumed_++;
    released_ = index;  // the finding handed out before is done with
    if (workersWaiting_ > 0 && claimed_ < total_ && roomForBatch()) work_.notify_all();
    while (!ready(index)) {
        if (claimed_ < total_ && roomForBatch()) {
            // Rather than wait, the caller examines the next topics no worker
            // has taken.
            examineBatch(lock, callerTexts(), callerText_, true);
            continue;
        }
        callerWaits_ = true;
        if (!whileWaiting_) {
            ready_.wait(lock);
        } else if (!ready_.wait_for(lock, waitInterval_, [&] { return ready(index); })) {
            lock.unlock();
            whileWaiting_();
            lock.lock();
        }
        callerWaits_ = false;
    }
    return slots_[index % kSlots].found;
}

void TopicReader::finish() {
    {
        std::lock_guard lock(mutex_);
        cancel_ = true;
    }
    work_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    sharedTexts_.release();
    if (callerTexts_) callerTexts_->release();
    std::lock_guard lock(mutex_);
    rows_.clear();
    total_ = claimed_ = consumed_ = released_ = 0;
}

}  // namespace lumora::search
