/*
 * Reads the script block, topic text and author name from the library, each with one forward-only
 * query of which only the first row is used. Columns are picked by position from "select *", so
 * their order in the tables matters.
 */
#include "pages/pagesources.h"

#include "pages/pagepaths.h"
#include "pages/topicbody.h"

using namespace Qt::StringLiterals;

namespace lumora::pages {

QString withHomePath(const QString& scriptBlock, const QString& programFolder) {
    return QString(scriptBlock).replace(u"homehomehomehome"_s, homePagePath(programFolder));
}

QString readScriptBlock(db::Connection& con, const QString& programFolder) {
    auto rs = con.query(u"select * from tbl_scripts"_s, {}, db::CursorKind::ForwardOnly);
    if (!rs || rs->eof()) return {};
    return withHomePath(rs->text(1), programFolder);
}

std::optional<TopicText> readTopicText(db::Connection& con, qint64 konuId) {
    auto rs = con.query(u"select * from tbl_Konu where KonuID="_s + QString::number(konuId), {},
                        db::CursorKind::ForwardOnly);
    // An empty text is not the same as nullopt: a row whose text is empty still gives a TopicText.
    if (!rs || rs->eof()) return std::nullopt;
    return TopicText{rs->text(2), partNumber(rs->field(3))};
}

QString readAuthorName(db::Connection& con, qint64 yazarId) {
    auto rs = con.query(u"select * from tbl_Yazar where YazarID="_s + QString::number(yazarId), {},
                        db::CursorKind::ForwardOnly);
    if (!rs || rs->eof()) return {};
    return rs->text(1);
}

}  // namespace lumora::pages
