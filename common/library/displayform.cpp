#include "library/displayform.h"

#include <QStringList>
#include <array>

using namespace Qt::StringLiterals;

namespace lumora::library {

namespace {
// The tags in the order the clean-up replaces them; the line break appears
// twice so that one an earlier step put next to a space is caught too.
constexpr std::array<QStringView, 15> kTags = {
    u"<br>", u"<P>",      u"<p>",       u"</p>",     u"</P>",      u"<B>",  u"</B>", u"<b>",
    u"</b>", u"<strong>", u"</strong>", u"<STRONG>", u"</STRONG>", u"<br>", u"<BR>"};
}  // namespace

QString ClearValue(const QString& sValue) {
    // Every tag it replaces begins with "<": most names hold none.
    if (!sValue.contains(u'<')) return sValue;
    QString s = sValue;
    const QString space = u" "_s;
    for (QStringView tag : kTags) s.replace(space + tag, space);
    for (QStringView tag : kTags) s.replace(tag + space, space);
    for (QStringView tag : kTags) s.replace(tag.toString(), space);
    return s;
}

QString ConvertTurkce(const QString& sValue) {
    QString s = sValue;
    s.replace(u'İ', u'i');
    s.replace(u'I', u'ı');
    s.replace(u'Ğ', u'ğ');
    s.replace(u'Ç', u'ç');
    s.replace(u'Ü', u'ü');
    s.replace(u'Ş', u'ş');
    s.replace(u'Ö', u'ö');
    return s;
}

namespace {
qsizetype headLength(const QString& part) {
    if (part.startsWith(u"\u2019\u2019") || part.startsWith(u"\u2018\u2018")) return 3;
    if (!part.isEmpty()) {
        const QChar c = part.front();
        if (c == u',' || c == u'(' || c == u'"' || c == u'«' || c == u'»') return 2;
    }
    return 1;
}
}  // namespace

QString ConvertBaslik(const QString& sValue) {
    const QString cleaned = ClearValue(sValue).trimmed();
    if (cleaned.isEmpty()) return {};
    QString result;
    result.reserve(cleaned.size() + 1);
    for (const QString& part : cleaned.split(u' ')) {
        const qsizetype head = std::min(headLength(part), part.size());
        result += part.left(head);
        result += ConvertTurkce(part.mid(head)).toLower();
        result += u' ';
    }
    return result;
}

}  // namespace lumora::library
