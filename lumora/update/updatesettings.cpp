/*
 * Reads two registry texts and turns the server text into a checked http or https address, on
 * which serverFile builds and to which siteText falls back.
 */
#include "update/updatesettings.h"

#include "registry/reg_api.h"

using namespace Qt::StringLiterals;

namespace lumora::update {

UpdateSettings UpdateSettings::fromRegistry(reg::reg_api& api) {
    const QString key = u"SOFTWARE\\Lumora\\Update"_s;
    return {api.AnahtarDegerOku(key, u"Server"_s).toString(),
            api.AnahtarDegerOku(key, u"WebSite"_s).toString()};
}

QUrl UpdateSettings::serverUrl() const {
    QString text = server.trimmed();
    if (text.isEmpty()) return {};
    if (!text.contains(u"://"_s)) text.prepend(u"http://"_s);
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != u"http"_s && url.scheme() != u"https"_s))
        return {};
    // Trailing slashes go because serverFile appends a path that starts with one: "/a/" and
    // "/x.xml" give "/a/x.xml".
    QString path = url.path();
    while (path.endsWith(u'/')) path.chop(1);
    url.setPath(path);
    return url;
}

QUrl UpdateSettings::serverFile(const QString& path) const {
    QUrl url = serverUrl();
    if (url.isValid()) url.setPath(url.path() + path);
    return url;
}

QString UpdateSettings::siteText() const {
    // The web site is only trimmed, not checked as an address.
    const QString site = webSite.trimmed();
    return site.isEmpty() ? serverUrl().toString() : site;
}

}  // namespace lumora::update
