/*
 * Builds a topic's page with its hits coloured and, through write, stores it in the page file.
 * build reads the topic text, highlights it, fetches title, book and author, and fills a TopicPage
 * whose HTML becomes the result. One failure watch spans these reads and decides at the end
 * whether there is a page or an error.
 */
#include "hitpages/hitpagebuilder.h"

#include "db/failuretext.h"
#include "library/displayform.h"
#include "pages/pagefile.h"
#include "pages/pagepaths.h"
#include "pages/pagesources.h"
#include "pages/topicbody.h"
#include "pages/topicpage.h"

using namespace Qt::StringLiterals;

namespace lumora::hitpages {

namespace {

struct TitleRow {
    QString konuBaslik;
    qint64 kitapId = 0;
    QString kitapAdi;
    qint64 yazarId = 0;
};

// Gives empty texts and zero ids both when the row is missing and when the query fails; build
// tells the two apart through its failure watch.
TitleRow readTitleRow(db::Connection& con, qint64 konuId) {
    auto rs = con.query(
        u"SELECT tbl_Kitaplar.KitapID, tbl_Kitaplar.KitapAdi, tbl_KonuBaslik.KonuBaslik "
        u",tbl_Kitaplar.YazarID FROM tbl_KonuBaslik INNER JOIN tbl_Kitaplar ON "
        u"tbl_KonuBaslik.KitapID = tbl_Kitaplar.KitapID where KonuID="_s +
            QString::number(konuId),
        {}, db::CursorKind::ForwardOnly);
    if (!rs || rs->eof()) return {};
    return {rs->text(u"KonuBaslik"_s), rs->number(u"KitapID"_s), rs->text(u"KitapAdi"_s),
            rs->number(u"YazarID"_s)};
}

}  // namespace

QString HitPage::statusText() const {
    return u"Seçili başlıkta bulunan kelime sayısı: "_s + QString::number(hitCount);
}

HitPageBuilder::HitPageBuilder(db::Connection& con, QString programFolder)
    : con_(con), folder_(std::move(programFolder)) {}

HitPage HitPageBuilder::build(qint64 konuId, const QStringList& words, int comparisonMode,
                              bool chk_TMK) const {
    HitPage page;
    // The page's sources take a read that fails for a missing row.
    const db::ReadFailureWatch reads(con_);
    QString text;
    TitleRow row;
    // Without a topic row, text and title stay empty and topicFound stays false, but a page is
    // still built.
    if (const auto topic = pages::readTopicText(con_, konuId)) {
        page.topicFound = true;
        HitHighlighter highlighter(words, comparisonMode, chk_TMK);
        highlighter.setProgress(progress_);
        const Highlighted h = highlighter.highlight(topic->text);
        text = h.text;
        page.hitCount = h.hitCount;
        row = readTitleRow(con_, konuId);
    }
    // A title "A<BR>B" becomes "A B" and the caption "İçerik Penceresi - A B". The match is
    // case-sensitive.
    const QString title = QString(row.konuBaslik).replace(u"<BR>"_s, u" "_s);
    page.caption = title.isEmpty() ? u"İçerik Penceresi"_s : u"İçerik Penceresi - "_s + title;

    pages::TopicPage p;
    p.title = title;
    p.bookLabel = library::ConvertBaslik(row.kitapAdi);
    p.authorName = pages::readAuthorName(con_, row.yazarId);
    p.body = pages::readScriptBlock(con_, folder_) + pages::withoutHtmlTags(text);
    p.widths = pages::headerWidths(row.kitapId);
    p.greyBackground = false;
    // Has to follow the last read, so that a failure in the author or script block counts as much
    // as one in the topic text.
    if (const auto unread = reads.failure()) {
        page.error = db::withSentence(*unread, u"Konunun sayfası gösterilemiyor."_s);
        // The highlighter may already have counted hits; without a page the count must not be
        // shown.
        page.hitCount = 0;
        return page;
    }
    page.html = p.html();
    return page;
}

Result<HitPage> HitPageBuilder::write(qint64 konuId, const QStringList& words, int comparisonMode,
                                      bool chk_TMK) const {
    HitPage page = build(konuId, words, comparisonMode, chk_TMK);
    // Moves the page's error into the Result, so callers of write have a single place to look for
    // failure, and leaves before the page file is touched.
    if (page.error) return *page.error;
    if (auto error = pages::PageFile::write(pages::pageFilePath(folder_), page.html)) return *error;
    return page;
}

}  // namespace lumora::hitpages
