/*
 * Supplies the fixed Turkish prompt and headings from code and the topic texts from compiled-in
 * files, which text reads anew at each call.
 */
#include "help/helptexts.h"

#include "help/helpresources.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace lumora {

QString HelpTexts::prompt() {
    return u"      Yukarıdaki konulardan birini seçin."_s;
}

QString HelpTexts::heading(HelpTopic topic) {
    switch (topic) {
        case HelpTopic::Kitaplar:
            return u"Kitaplar"_s;
        case HelpTopic::Arama:
            return u"Arama"_s;
        case HelpTopic::NotDefteri:
            return u"Not Defteri"_s;
    }
    return {};
}

QString HelpTexts::text(HelpTopic topic) {
    // Has to come before the file is opened: the ":/" path resolves only once the resources are
    // registered.
    ensureHelpResources();
    QString name;
    switch (topic) {
        case HelpTopic::Kitaplar:
            name = u"kitaplar.txt"_s;
            break;
        case HelpTopic::Arama:
            name = u"arama.txt"_s;
            break;
        case HelpTopic::NotDefteri:
            name = u"notlar.txt"_s;
            break;
    }
    QFile file(u":/lumora/help/"_s + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    // Done before the trimming loop, which looks for line feeds alone: "a\r\nb\r\n" becomes
    // "a\nb\n" and then "a\nb".
    text.replace(u"\r\n"_s, u"\n"_s);
    // Only the trailing line break of the file goes; the leading spaces of
    // every paragraph are part of the text.
    while (text.endsWith(u'\n')) text.chop(1);
    return text;
}

}  // namespace lumora
