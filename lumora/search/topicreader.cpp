#include "topicreader.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace lumora::search {

TopicReader::TopicReader(db::Connection& con) : con_(con) {
    // Long texts span many pages: map the file instead of one read call per page.
    if (qEnvironmentVariableIsSet("LUMORA_MMAP"))
        sqlite3_exec(con_.handle(), "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
}

TopicReader::~TopicReader() {
    release();
    sqlite3_finalize(text_);
}

void TopicReader::release() {
    if (inSlice_) sqlite3_exec(con_.handle(), "COMMIT", nullptr, nullptr, nullptr);
    inSlice_ = false;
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

TopicReader::Load TopicReader::load(const Row& row, TopicText& out, const Filter& wanted) {
    sqlite3* db = con_.handle();
    if (!db) return Load::Missing;
    if (!text_ && sqlite3_prepare_v2(db, "SELECT Konu FROM tbl_Konu WHERE rowid=?", -1, &text_,
                                     nullptr) != SQLITE_OK)
        return Load::Missing;
    const auto now = std::chrono::steady_clock::now();
    if (inSlice_ && now - sliceStart_ > std::chrono::milliseconds(50)) release();
    if (!inSlice_ && sqlite3_get_autocommit(db) &&
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
        inSlice_ = true;
        sliceStart_ = now;
    }
    sqlite3_reset(text_);
    sqlite3_bind_int64(text_, 1, row.rowid);
    if (sqlite3_step(text_) != SQLITE_ROW) return Load::Missing;
    // Stored UTF-8 is decoded in place; anything else (or malformed UTF-8)
    // goes through the engine's own conversion, as every other reader sees it.
    const int type = sqlite3_column_type(text_, 0);
    bool done = type == SQLITE_NULL;
    if (done) out.set(QStringView());
    if (type == SQLITE_TEXT) {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(text_, 0));
        const int size = sqlite3_column_bytes(text_, 0);
        if (wanted && !wanted(data, size)) {
            sqlite3_reset(text_);
            return Load::Skipped;
        }
        done = out.setUtf8(data, size);
    }
    if (!done) {
        const auto* u16 = static_cast<const QChar*>(sqlite3_column_text16(text_, 0));
        out.set(QStringView(u16, sqlite3_column_bytes16(text_, 0) / 2));
    }
    sqlite3_reset(text_);
    return Load::Loaded;
}

}  // namespace lumora::search
