/*
 * Packs an author and an optional book into one decimal number and splits it again at the first
 * "999".
 */
#include "library/chooservalue.h"

using namespace Qt::StringLiterals;

namespace lumora::library {

std::optional<int> chooserValue(qint64 yazarId, std::optional<qint64> kitapId) {
    QString digits = QString::number(yazarId) + u"999"_s;
    if (kitapId) digits += QString::number(*kitapId);
    bool ok = false;
    // Author 12 with book 34 gives 1299934; author 22 with book 34567 gives 2299934567, above
    // 2147483647, so toInt fails.
    const int value = digits.toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

ChooserScope chooserScope(int value) {
    const QString text = QString::number(value);
    const qsizetype at = text.indexOf(u"999"_s);
    if (at < 0) return {text, QString()};
    return {text.left(at), text.mid(at + 3).trimmed()};
}

}  // namespace lumora::library
