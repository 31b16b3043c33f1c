#pragma once

#include "db/connection.h"

#include <QString>
#include <optional>

// What the page builders read from the library. A query that fails reads as
// a missing row.
namespace lumora::pages {

// The script block with every "homehomehomehome" replaced by the home page path.
QString withHomePath(const QString& scriptBlock, const QString& programFolder);

// The page script block (first row of tbl_scripts, second column), with the
// home page path filled in; empty when the table has no row.
QString readScriptBlock(db::Connection& con, const QString& programFolder);

// One row of tbl_Konu: the text (third column) and the part number (fourth).
struct TopicText {
    QString text;
    double part = 0;
};
std::optional<TopicText> readTopicText(db::Connection& con, qint64 konuId);

// The author's name; empty when there is no such author.
QString readAuthorName(db::Connection& con, qint64 yazarId);

}  // namespace lumora::pages
