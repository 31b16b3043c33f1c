/*
 * Copies a topic row unaltered into a TopicPage with fixed widths of 60 and 40 and returns its
 * HTML.
 */
#include "lumoratek/core/traypage.h"

#include "pages/topicpage.h"

namespace lumora::tek {

QString trayPage(const TrayTopic& topic) {
    pages::TopicPage page;
    page.title = topic.konuBaslik;
    page.bookLabel = topic.kitapAdi;
    page.authorName = topic.yazar;
    page.body = topic.konu;
    page.widths = {60, 40};
    return page.html();
}

}  // namespace lumora::tek
