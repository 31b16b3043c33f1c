/*
 * Remembers the latest searches and their options as a JSON list in the registry. record() loads
 * the list through entries(), puts the new search on top, cuts the list to kLimit and writes it
 * all back, so the stored order is also the order shown.
 */
#include "marks/searchhistory.h"

#include "marks/storedlist.h"
#include "registry/reg_api.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace lumora::marks {

namespace {
const QString kKey = u"SOFTWARE\\Lumora\\AramaGecmisi"_s;

// The options as the letters of their check boxes, so the stored text stays short.
QString optionFlags(const search::SearchOptions& o) {
    QString f;
    if (o.chk_BKD) f += u'B';
    if (o.chk_TMK) f += u'T';
    if (o.chk_HPI) f += u'H';
    if (o.chk_FindWith) f += u'F';
    if (o.chk_ClearResult) f += u'C';
    return f;
}

// The letters must stay those of optionFlags(), or stored searches lose their options. Order does
// not matter, unknown letters are ignored, and a missing letter means off: "BF" sets chk_BKD and
// chk_FindWith alone.
search::SearchOptions fromFlags(const QString& f) {
    search::SearchOptions o;
    o.chk_BKD = f.contains(u'B');
    o.chk_TMK = f.contains(u'T');
    o.chk_HPI = f.contains(u'H');
    o.chk_FindWith = f.contains(u'F');
    o.chk_ClearResult = f.contains(u'C');
    return o;
}
}  // namespace

SearchHistory::SearchHistory(reg::reg_api& api) : api_(api) {}

QList<PastSearch> SearchHistory::entries() const {
    QList<PastSearch> list;
    for (const QJsonValue& v : readStoredList(api_, kKey)) {
        const QJsonObject o = v.toObject();
        PastSearch e{o.value(u"text"_s).toString(), fromFlags(o.value(u"options"_s).toString())};
        // Skipped entries do not count towards the limit.
        if (!e.text.trimmed().isEmpty() && list.size() < kLimit) list.append(e);
    }
    return list;
}

void SearchHistory::write(const QList<PastSearch>& list) {
    QJsonArray array;
    for (const PastSearch& e : list)
        array.append(QJsonObject{{u"text"_s, e.text}, {u"options"_s, optionFlags(e.options)}});
    writeStoredList(api_, kKey, array);
}

void SearchHistory::record(const QString& text, const search::SearchOptions& options) {
    if (text.trimmed().isEmpty()) return;
    QList<PastSearch> list = entries();
    // The comparison is exact, so "Su" and "su" are two entries. Removing the old entry before the
    // new one goes in keeps one entry for each text.
    list.removeIf([&text](const PastSearch& e) { return e.text == text; });
    list.prepend({text, options});
    if (list.size() > kLimit) list.resize(kLimit);
    write(list);
}

void SearchHistory::clear() {
    write({});
}

QString SearchHistory::label(const PastSearch& entry) {
    QStringList on;
    const search::SearchOptions& o = entry.options;
    if (o.chk_BKD) on << u"Büyük / Küçük Harf Duyarlı"_s;
    if (o.chk_TMK) on << u"Yalnız Tüm Kelime"_s;
    if (o.chk_HPI) on << u"Tüm Kelimeleri İçeren Konular"_s;
    if (o.chk_FindWith) on << u"Tümünü Birlikte Ara"_s;
    if (o.chk_ClearResult) on << u"Sonuçları Temizle"_s;
    if (on.isEmpty()) return entry.text;
    return entry.text + u"   ("_s + on.join(u", "_s) + u')';
}

}  // namespace lumora::marks
