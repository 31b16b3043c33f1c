#include "topicreader.h"

using namespace Qt::StringLiterals;

namespace lumora::search {

namespace {

db::ConnectionPtr openOwn(const QString& path) {
    auto c = db::Connection::open(path);
    if (!c) return nullptr;
    (*c)->execute(u"PRAGMA mmap_size=1073741824"_s);
    return *c;
}

}  // namespace

TopicReader::TopicReader(db::Connection& con)
    : own_(openOwn(con.path())), con_(own_ ? *own_ : con), texts_(con_.handle()) {}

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

TopicReader::Load TopicReader::load(const Row& row, TopicText& out,
                                    const TopicTextLoader::Filter& wanted) {
    return texts_.load(row.rowid, out, wanted);
}

void TopicReader::release() {
    texts_.release();
}

}  // namespace lumora::search
