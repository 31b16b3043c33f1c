/*
 * Fetches one topic text per call, through a blob handle when the database is UTF-8, and through a
 * prepared SELECT otherwise or when the blob route does not yield a usable text. load begins a
 * read transaction if none is open and keeps it across calls, along with the handle and
 * statements. The slice's age is checked only on entry to load, so a caller that pauses has to
 * call release to end the transaction.
 */
#include "search/topictextloader.h"

#include "db/failuretext.h"

#include <sqlite3.h>

namespace lumora::search {

TopicTextLoader::~TopicTextLoader() {
    release();
    sqlite3_finalize(text_);
    sqlite3_finalize(begin_);
    sqlite3_finalize(commit_);
}

bool TopicTextLoader::run(sqlite3_stmt*& statement, const char* sql) {
    if (!statement && sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

void TopicTextLoader::release() {
    // An open blob handle counts as a running read and would hold the read lock past the COMMIT,
    // so it goes first.
    if (blob_) sqlite3_blob_close(blob_);
    blob_ = nullptr;
    if (inSlice_) run(commit_, "COMMIT");
    inSlice_ = false;
}

TopicTextLoader::Load TopicTextLoader::failed(int code) {
    failure_ = {code, db::engineDetail(db_, code)};
    return Load::Failed;
}

TopicTextLoader::Load TopicTextLoader::load(qint64 rowid, TopicText& out, const Filter& wanted) {
    if (!db_) return Load::Missing;
    const auto now = std::chrono::steady_clock::now();
    if (inSlice_ && now - sliceStart_ > std::chrono::milliseconds(50)) release();
    // Autocommit is off when a transaction is already open on this connection; the texts are then
    // read inside it, and release leaves it alone because inSlice_ stays false.
    if (!inSlice_ && sqlite3_get_autocommit(db_) && run(begin_, "BEGIN")) {
        inSlice_ = true;
        sliceStart_ = now;
    }
    if (blobs_ < 0) {
        sqlite3_stmt* st = nullptr;
        blobs_ = 0;
        if (sqlite3_prepare_v2(db_, "PRAGMA encoding", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            blobs_ =
                qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "UTF-8") == 0;
        sqlite3_finalize(st);
    }
    if (blobs_ == 1) {
        int rc;
        if (blob_) {
            rc = sqlite3_blob_reopen(blob_, rowid);
        } else {
            rc = sqlite3_blob_open(db_, "main", "tbl_Konu", "Konu", rowid, 0, &blob_);
        }
        if (rc == SQLITE_OK) {
            const int size = sqlite3_blob_bytes(blob_);
            char* data = out.utf8Buffer(size);
            if (sqlite3_blob_read(blob_, data, size, 0) == SQLITE_OK) {
                if (wanted && !wanted(data, size)) return Load::Skipped;
                if (out.acceptUtf8()) return Load::Loaded;
                // Malformed UTF-8: converted as every other reader of it sees it.
                return loadByStatement(rowid, out, {});
            }
        }
        // Not a text (a null, a number), gone, or not readable: the
        // statement tells which, and a text it cannot read is a failure.
        if (blob_) sqlite3_blob_close(blob_);
        // After a failed reopen the handle can't be used again; null makes the next load open a
        // new one.
        blob_ = nullptr;
    }
    return loadByStatement(rowid, out, wanted);
}

TopicTextLoader::Load TopicTextLoader::loadByStatement(qint64 rowid, TopicText& out,
                                                       const Filter& wanted) {
    if (!text_) {
        const int rc =
            sqlite3_prepare_v2(db_, "SELECT Konu FROM tbl_Konu WHERE rowid=?", -1, &text_, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    sqlite3_reset(text_);
    sqlite3_bind_int64(text_, 1, rowid);
    const int rc = sqlite3_step(text_);
    if (rc != SQLITE_ROW) {
        // No row: the topic has no text. Anything else: it cannot be read.
        const Load load = rc == SQLITE_DONE ? Load::Missing : failed(rc);
        sqlite3_reset(text_);
        return load;
    }
    // Stored UTF-8 is decoded in place; anything else (or malformed UTF-8)
    // goes through the engine's own conversion, as every other reader sees it.
    Load result = Load::Loaded;
    // Read before any column_text call, since a conversion leaves the reported type undefined.
    const int type = sqlite3_column_type(text_, 0);
    // A row holding null counts as Loaded with an empty text, unlike an absent row, which is
    // Missing; the filter is not asked.
    bool done = type == SQLITE_NULL;
    if (done) out.set(QStringView());
    if (type == SQLITE_TEXT) {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(text_, 0));
        const int size = sqlite3_column_bytes(text_, 0);
        if (wanted && !wanted(data, size)) {
            result = Load::Skipped;
            done = true;
        } else {
            done = out.setUtf8(data, size);
        }
    }
    if (!done) {
        const auto* u16 = static_cast<const QChar*>(sqlite3_column_text16(text_, 0));
        // The size is asked after the UTF-16 conversion and is in bytes: 10 bytes make 5 units.
        // The pointer is valid only until the reset below.
        out.set(QStringView(u16, sqlite3_column_bytes16(text_, 0) / 2));
    }
    sqlite3_reset(text_);
    return result;
}

}  // namespace lumora::search
