#pragma once

#include <QString>
#include <QUrl>

namespace lumora::reg {
class reg_api;
}

namespace lumora::update {

// Where the update check looks: the maker's download server and the web-site
// address named in the message. Kept in the registry, key
// "SOFTWARE\Lumora\Update", values "Server" and "WebSite". None ships with the
// program: whoever publishes updates sets them ("lumora-cli config set
// update.server ADDRESS", "update.website").
struct UpdateSettings {
    QString server;
    QString webSite;

    static UpdateSettings fromRegistry(reg::reg_api& api);

    // The server as an http(s) address ("http://" is assumed when no scheme
    // is given); invalid when unset or unusable.
    QUrl serverUrl() const;
    // An address on the server: serverUrl() + path.
    QUrl serverFile(const QString& path) const;
    // The address shown in the message: the web site, else the server.
    QString siteText() const;
};

}  // namespace lumora::update
