/*
 * Builds an author's summary page from the position record of a saved search run. The author's
 * part is cut into topics, and each topic is read from the library, coloured at its recorded
 * positions and passed on to have its passages gathered into one growing page. Missing data, an
 * unreadable library or a colouring error returns an OzetError in place of the summary, while a
 * stop request returns what has been gathered so far.
 */
#include "hitpages/ozetbuilder.h"

#include "db/failuretext.h"
#include "hitpages/ozetcolourer.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora::hitpages {

namespace {

struct TopicRow {
    QString konu, kitapAdi, konuBaslik;
};

// Returns nothing for a missing topic and for a failed query alike; the caller must ask its
// failure watch which it was.
std::optional<TopicRow> readTopic(db::Connection& con, qint64 konuId) {
    auto rs = con.query(
        u"select * from (tbl_KonuBaslik INNER JOIN tbl_Kitaplar ON tbl_KonuBaslik.KitapID = "
        u"tbl_Kitaplar.KitapID) INNER JOIN tbl_Konu ON tbl_KonuBaslik.KonuID = tbl_Konu.KonuID "
        u"where tbl_Konu.KonuID="_s +
            QString::number(konuId) + u" ORDER BY tbl_KonuBaslik.KonuBaslik"_s,
        {}, db::CursorKind::ForwardOnly);
    if (!rs || rs->eof()) return std::nullopt;  // a failed read is in the connection's log
    return TopicRow{rs->text(u"Konu"_s), rs->text(u"KitapAdi"_s), rs->text(u"KonuBaslik"_s)};
}

}  // namespace

std::variant<OzetBuilder::Summary, OzetError> OzetBuilder::build(const search::RunRecord* run,
                                                                 int authorIndex) const {
    if (!run) return OzetError::missingRun();
    const std::optional<QByteArray> part = run->positionRecord.authorPart(authorIndex);
    if (!part) return OzetError::missingAuthor();
    // The step total comes from the semicolons: a part "x#12;5;9#7;3" has three, so 8 is reported.
    if (cb_.started) cb_.started(int(part->count(';')) + 5);

    auto phrase = [this]() { return cb_.phraseLength ? cb_.phraseLength() : std::nullopt; };
    Summary summary;
    // A topic that cannot be read ends the summary: a page without its
    // passages would pass for the whole summary.
    const db::ReadFailureWatch reads(con_);
    const QList<QByteArray> topics = part->split('#');
    // Starts at 1 because whatever precedes the first "#" belongs to no topic. In "x#12;5;9" the
    // piece "12;5;9" is topic 12 with positions 5 and 9.
    for (qsizetype t = 1; t < topics.size(); ++t) {
        const QByteArray& piece = topics.at(t);
        const qsizetype semi = piece.indexOf(';');
        bool ok = false;
        // Without a semicolon the whole piece is the id and the topic has no positions; an id that
        // is not a number leaves ok false, and the topic is skipped without a query.
        const qint64 konuId = piece.left(semi < 0 ? piece.size() : semi).toLongLong(&ok);
        std::vector<qint64> positions;
        if (semi >= 0)
            for (const QByteArray& p : piece.mid(semi + 1).split(';'))
                positions.push_back(p.toLongLong());
        // The record's order is not relied on; the colourer receives the positions in ascending
        // order.
        std::sort(positions.begin(), positions.end());

        const std::optional<TopicRow> row = ok ? readTopic(con_, konuId) : std::nullopt;
        // Checked before row is used, since an empty row alone would let a failed read pass as a
        // topic that no longer exists.
        if (const auto unread = reads.failure())
            return OzetError::unreadable(
                db::withSentence(unread->message, u"Özet gösterilemiyor."_s));
        if (row) {
            auto coloured = OzetColourer::colour(row->konu, positions, phrase);
            if (auto* error = std::get_if<OzetError>(&coloured)) return *error;
            const OzetColoured& c = std::get<OzetColoured>(coloured);
            if (!OzetPassages::gather(c.text, c.positions, row->kitapAdi, row->konuBaslik,
                                      summary.page, cb_.steps))
                summary.stopped = true;
        }
        // Asked after every topic, including skipped ones, so a stop takes effect before the next
        // read.
        if (cb_.steps.stopRequested && cb_.steps.stopRequested()) {
            summary.stopped = true;
            break;
        }
    }
    return summary;
}

}  // namespace lumora::hitpages
