/*
 * Walks a list of topics with a cursor and writes the page of the chosen row to pageFile_. load
 * opens the list and picks a row, KonuGoster steps on from there, and both let showCurrent build
 * and write the page. YaziBoyutla works on the markup it is given and leaves the cursor alone.
 * Each of them answers with a ViewUpdate for the window to carry out. Without an open list,
 * stepping and resizing answer Stay.
 */
#include "lumoratek/core/topicrotation.h"

#include "pages/pagefile.h"
#include "pages/pagerestyle.h"

using namespace Qt::StringLiterals;

namespace lumora::tek {

// The order puts the lowest Konu_Show first and settles ties by KonuID, which is what makes a
// small offset in load pick a little-shown topic. The inner joins leave out topics without a
// heading, book or author row.
const QString& TopicRotation::topicListQuery() {
    static const QString sql =
        u"SELECT  tbl_Konu.KonuID, tbl_Yazar.Yazar, tbl_Kitaplar.KitapAdi, "
        u"tbl_KonuBaslik.KonuBaslik, tbl_Konu.Konu "_s +
        u" FROM ((tbl_Yazar INNER JOIN tbl_Kitaplar ON tbl_Yazar.YazarID = tbl_Kitaplar.YazarID) "
        u"INNER JOIN tbl_KonuBaslik ON tbl_Kitaplar.KitapID = tbl_KonuBaslik.KitapID) "_s +
        u" INNER JOIN tbl_Konu ON tbl_KonuBaslik.KonuID = tbl_Konu.KonuID Where "
        u"(((tbl_Yazar.YazarID) = 1)) ORDER BY tbl_Konu.Konu_Show,tbl_Konu.KonuID;"_s;
    return sql;
}

QString TopicRotation::emptyMessage() {
    return u"Kitaplıkta gösterilecek konu bulunamadı."_s;
}

TopicRotation::TopicRotation(db::Connection& con, QString pageFile, Clock clock)
    : con_(con), pageFile_(std::move(pageFile)), clock_(std::move(clock)) {
    // Calling an empty std::function throws, so the default is filled in before load can use it.
    if (!clock_) clock_ = [] { return QTime::currentTime(); };
}

ViewUpdate TopicRotation::load() {
    yaziBoyu_ = 16;
    shownTitle_.clear();
    const int offset = clock_().second();
    auto rs = con_.query(topicListQuery(), {}, db::CursorKind::Keyset);
    if (!rs) {
        // The former list is dropped too, so that later steps do not move through it.
        rsKonu_.reset();
        return {ViewUpdate::Kind::Failed, {}, u"Konu listesi okunamadı: "_s + rs.error().message};
    }
    rsKonu_ = std::move(rs.value());
    if (isEmpty()) return {ViewUpdate::Kind::Empty, {}, emptyMessage()};

    // One of the sixty least-shown topics, chosen by the clock; a shorter
    // list is walked round again so that a real topic is always chosen.
    rsKonu_->moveFirst();
    // With 25 topics at second 47, 47 % 25 is 22, the twenty-third row. The isEmpty test above
    // keeps the divisor from being 0.
    rsKonu_->move(offset % rsKonu_->recordCount());

    const qint64 konuId = rsKonu_->number(u"KonuID"_s);
    const auto counted = con_.execute(u"Update tbl_Konu Set Konu_Show=Konu_Show+1 Where KonuID="_s +
                                      QString::number(konuId));
    ViewUpdate shown = showCurrent();
    // A failed count only adds a warning to a page that was written; if the page failed as well,
    // its own error message is kept.
    if (!counted && shown.kind == ViewUpdate::Kind::Navigate) {
        shown.message = u"Konunun gösterimi kitaplığa kaydedilemedi: "_s + counted.error().message;
    }
    return shown;
}

ViewUpdate TopicRotation::KonuGoster(QChar direction) {
    if (isEmpty()) return {};
    const int before = rsKonu_->position();
    // In a list of three, "N" on the last topic moves past the end and the page stays. The next
    // call finds the cursor outside and shows the first topic, whichever direction is asked for.
    if (rsKonu_->eof() || rsKonu_->bof()) {
        rsKonu_->moveFirst();
    } else if (direction == u'N') {
        rsKonu_->moveNext();
    } else if (direction == u'P') {
        rsKonu_->movePrevious();
    }
    if (rsKonu_->eof() || rsKonu_->bof()) return {};
    ViewUpdate shown = showCurrent();
    if (shown.kind == ViewUpdate::Kind::Failed) {
        // The cursor stays with the page still shown.
        rsKonu_->moveFirst();
        rsKonu_->move(before);
    }
    return shown;
}

ViewUpdate TopicRotation::YaziBoyutla(int step, const QString& shownMarkup) {
    if (isEmpty() || shownMarkup.isEmpty()) return {};
    const int oldSize = yaziBoyu_;
    const int newSize = oldSize + step;
    const QString restyled = pages::restylePage(shownMarkup, newSize, oldSize, {}, false);
    if (const auto error = pages::PageFile::write(pageFile_, restyled)) {
        return {ViewUpdate::Kind::Failed, {}, error->message};
    }
    // Set only after the write, so a failed one leaves the old size for the next call: 16 with a
    // step of 2 becomes 18 once the file is written.
    yaziBoyu_ = newSize;
    return {ViewUpdate::Kind::Navigate, shownTitle_, {}};
}

void TopicRotation::unload() {
    if (rsKonu_) rsKonu_->close();
    rsKonu_.reset();
}

std::optional<TrayTopic> TopicRotation::current() const {
    if (!rsKonu_ || rsKonu_->eof() || rsKonu_->bof()) return std::nullopt;
    return TrayTopic{rsKonu_->number(u"KonuID"_s), rsKonu_->text(u"Yazar"_s),
                     rsKonu_->text(u"KitapAdi"_s), rsKonu_->text(u"KonuBaslik"_s),
                     rsKonu_->text(u"Konu"_s)};
}

ViewUpdate TopicRotation::showCurrent() {
    const auto row = current();
    if (!row) return {};
    if (const auto error = pages::PageFile::write(pageFile_, trayPage(*row))) {
        return {ViewUpdate::Kind::Failed, {}, error->message};
    }
    // The title changes only with a written page, so YaziBoyutla can hand back the caption of the
    // page on view.
    shownTitle_ = row->konuBaslik;
    return {ViewUpdate::Kind::Navigate, shownTitle_, {}};
}

}  // namespace lumora::tek
