/*
 * Gathers the parts of a topic page from the library, renders them to HTML and puts the result in
 * the page file. Building is separate from writing, so a topic without a row ends the work before
 * the file is touched.
 */
#include "pages/topicpagewriter.h"

#include "pages/pagefile.h"
#include "pages/pagepaths.h"
#include "pages/pagesources.h"
#include "pages/topicbody.h"
#include "pages/topicpage.h"

namespace lumora::pages {

std::optional<QString> buildTopicPage(db::Connection& con, const QString& programFolder,
                                      const TopicPageInputs& in) {
    const QString scripts = readScriptBlock(con, programFolder);
    const auto topic = readTopicText(con, in.konuId);
    // Leaves before the author query. An author that is not found gives an empty name, and the
    // page is still built.
    if (!topic) return std::nullopt;
    TopicPage page;
    page.title = in.title;
    page.bookLabel = in.bookLabel;
    page.authorName = readAuthorName(con, in.yazarId);
    page.body = topicBody(scripts, topic->text, in.kitapId, topic->part);
    page.widths = headerWidths(in.kitapId);
    return page.html();
}

Result<bool> WriteTopicPage(db::Connection& con, const QString& programFolder,
                            const TopicPageInputs& in) {
    const auto page = buildTopicPage(con, programFolder, in);
    if (!page) return false;
    if (auto error = PageFile::write(pageFilePath(programFolder), *page)) return *error;
    return true;
}

}  // namespace lumora::pages
