/*
 * Carries a JSON array to and from a single registry value.
 */
#include "marks/storedlist.h"

#include "registry/reg_api.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace lumora::marks {

namespace {
const QString kValue = u"Liste"_s;
}

QJsonArray readStoredList(reg::reg_api& api, const QString& key) {
    // Text that does not parse gives a null document, whose array() is empty.
    return QJsonDocument::fromJson(api.AnahtarDegerOku(key, kValue).toString().toUtf8()).array();
}

void writeStoredList(reg::reg_api& api, const QString& key, const QJsonArray& list) {
    // The key is created before its value is written, so a first save has a place to go.
    api.AnahtarOlustur(key, reg::HKEY_CURRENT_USER);
    api.AnahtarDegerYaz(key, kValue,
                        QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)),
                        reg::RegKind::String);
}

}  // namespace lumora::marks
