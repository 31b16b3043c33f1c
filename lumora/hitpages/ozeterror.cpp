/*
 * Makes the errors that end a summary.
 */
#include "hitpages/ozeterror.h"

using namespace Qt::StringLiterals;

namespace lumora::hitpages {

// OzetError::text() puts the number in front, so this one reads "5-Geçersiz yordam...".
OzetError OzetError::missingRun() {
    return {5, u"Geçersiz yordam çağrısı veya bağımsız değişken: aramanın kaydı bulunamadı"_s};
}

OzetError OzetError::missingAuthor() {
    return {9, u"Alt simge aralık dışında: yazarın arama sonucu kaydı bulunamadı"_s};
}

// The 0 is not shown: the true sets libraryUnreadable, which makes text() return the bare message.
OzetError OzetError::unreadable(const QString& message) {
    return {0, message, true};
}

OzetError OzetError::phrasePastEnd() {
    return {
        5, u"Geçersiz yordam çağrısı veya bağımsız değişken: aranan ifade konunun sonunu aşıyor"_s};
}

}  // namespace lumora::hitpages
