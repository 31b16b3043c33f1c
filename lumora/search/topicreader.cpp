#include "topicreader.h"

using namespace Qt::StringLiterals;

namespace lumora::search {

namespace {

db::ConnectionPtr openOwn(const QString& path) {
    auto c = db::Connection::open(path);
    if (!c) return nullptr;
    // Read through SQLite's page cache, not a memory map: with the
    // library's large pages that is one read call per page, cheaper here
    // than the page faults of a mapping.
    (*c)->execute(u"PRAGMA mmap_size=0"_s);
    return *c;
}

}  // namespace

TopicReader::TopicReader(db::Connection& con, bool caseSensitive, TopicTextLoader::Filter wanted)
    : own_(openOwn(con.path())),
      con_(own_ ? *own_ : con),
      texts_(con_.handle()),
      wanted_(std::move(wanted)),
      slots_(kSlots) {
    for (Slot& s : slots_) s.text.setCaseSensitive(caseSensitive);
}

TopicReader::~TopicReader() {
    finish();
}

Result<std::vector<TopicReader::Row>> TopicReader::keys(const QString& sql) {
    auto rs = con_.query(sql, {}, db::CursorKind::ForwardOnly);
    if (!rs) return rs.error();
    std::vector<Row> rows;
    for (; !rs->eof(); rs->moveNext()) {
        Row r;
        r.rowid = rs->number(0);
        r.konuId = rs->number(1);
        r.konuBaslik = rs->text(2);
        r.titleKitapId = rs->number(3);
        r.hasBook = rs->field(4).isValid();
        r.kitapId = rs->number(4);
        r.kitapAdi = rs->text(5);
        rows.push_back(std::move(r));
    }
    return rows;
}

void TopicReader::start(const std::vector<Row>& rows) {
    finish();
    rows_ = &rows;
    produced_ = consumed_ = released_ = 0;
    cancel_ = producerWaits_ = consumerWaits_ = false;
    if (own_ && rows.size() > 1) worker_ = std::thread([this] { work(); });
}

void TopicReader::work() {
    const size_t n = rows_->size();
    for (size_t i = 0; i < n; ++i) {
        {
            std::unique_lock lock(mutex_);
            if (!cancel_ && produced_ >= released_ + kSlots) {
                // No read transaction is kept while the caller is busy (its
                // window may be held up for long): writers elsewhere go on.
                lock.unlock();
                texts_.release();
                lock.lock();
                producerWaits_ = true;
                changed_.wait(lock,
                              [&] { return cancel_ || produced_ + kBatch <= released_ + kSlots; });
                producerWaits_ = false;
            }
            if (cancel_) break;
        }
        // The slot is the helper's until it is published below.
        Slot& slot = slots_[i % kSlots];
        slot.load = texts_.load((*rows_)[i].rowid, slot.text, wanted_);
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            ++produced_;
            wake = consumerWaits_ && (produced_ >= released_ + kBatch || produced_ == n);
        }
        if (wake) changed_.notify_all();
    }
    texts_.release();
    std::lock_guard lock(mutex_);
    if (consumerWaits_) changed_.notify_all();
}

TopicReader::Load TopicReader::next(TopicText*& text) {
    if (!rows_ || consumed_ >= rows_->size()) return Load::Missing;
    const size_t index = consumed_++;
    Slot& slot = slots_[index % kSlots];
    text = &slot.text;
    if (!worker_.joinable()) {
        slot.load = texts_.load((*rows_)[index].rowid, slot.text, wanted_);
        // The caller yields after every topic: no read transaction across it.
        texts_.release();
        return slot.load;
    }
    std::unique_lock lock(mutex_);
    released_ = index;  // the slot handed out before is done with
    if (producerWaits_ && produced_ + kBatch <= released_ + kSlots) changed_.notify_all();
    if (produced_ <= index) {
        consumerWaits_ = true;
        // The helper wakes this side once a batch is ready (or it is done).
        changed_.wait(lock, [&] {
            return produced_ > index && (produced_ >= index + kBatch || produced_ == rows_->size());
        });
        consumerWaits_ = false;
    }
    return slot.load;
}

void TopicReader::finish() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            cancel_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
    texts_.release();
    rows_ = nullptr;
}

}  // namespace lumora::search
