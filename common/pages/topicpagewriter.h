#pragma once

#include "db/connection.h"
#include "pages/topicinputs.h"

#include <QString>
#include <optional>

namespace lumora::pages {

// The page of one topic, or nothing when tbl_Konu has no row for it. Reads
// the script block, the topic row and the author.
std::optional<QString> buildTopicPage(db::Connection& con, const QString& programFolder,
                                      const TopicPageInputs& in);

// Builds the topic's page and writes it to the page file. true: written;
// false: the topic has no text row and the page file is left as it was; an
// error when the page file cannot be written (the old file stays whole).
Result<bool> WriteTopicPage(db::Connection& con, const QString& programFolder,
                            const TopicPageInputs& in);

}  // namespace lumora::pages
