/*
 * Keeps the stored folder in step with the current one, reading before it writes.
 */
#include "installfolderrecord.h"

#include "reg_api.h"

using namespace Qt::StringLiterals;

namespace lumora::reg {

namespace {

// Removes spaces (only spaces) from both ends.
QString trimSpaces(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin) == u' ') ++begin;
    while (end > begin && s.at(end - 1) == u' ') --end;
    return s.mid(begin, end - begin);
}

}  // namespace

bool recordInstallFolder(reg_api& api, const QString& folder) {
    const QString key = u"SOFTWARE\\Lumora\\LumoraKey"_s;
    const QString name = u"LumoraKey"_s;
    const QString stored = api.AnahtarDegerOku(key, name).toString();
    if (trimSpaces(stored) == trimSpaces(folder)) return false;
    // The key must exist first, since AnahtarDegerYaz only opens it. The folder is stored with its
    // outer spaces; trimming serves the comparison alone.
    api.AnahtarOlustur(key, HKEY_CURRENT_USER);
    api.AnahtarDegerYaz(key, name, folder, RegKind::String);
    return true;
}

}  // namespace lumora::reg
