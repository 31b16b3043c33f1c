/*
 * Gives a test its own program and configuration folders, both temporary, and a registry store and
 * API opened in the latter. It does so by changing XDG_CONFIG_HOME for the whole process and
 * putting it back on destruction, so two instances must not overlap unless they are nested.
 * library() has to be called before con(), shows() or totalShows(), which work on the library it
 * creates.
 */
#pragma once

#include "registry/reg_api.h"
#include "registry/registrystore.h"
#include "support/fixturelibrary.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A tray reader's world for one test: a program folder with a small library
// and its page folder, and a configuration folder (XDG_CONFIG_HOME) holding
// the registry store and the autostart entries.
class TekEnv {
  public:
    TekEnv() {
        // Remembered apart from the value, since qgetenv gives an empty array both for an unset
        // and for an empty variable.
        hadConfigHome_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        // Must come before the store is made: it is given no path, so it depends on the variable.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        store = std::make_unique<lumora::reg::RegistryStore>();
        api = std::make_unique<lumora::reg::reg_api>(*store);
        QDir(program_.path()).mkpath(QStringLiteral("OKU"));
        lumora::testsupport::FixtureLibrary::writePageAssets(program_.path());
    }
    ~TekEnv() {
        // The API works on the store, so it goes first, and both go before the variable is
        // restored and the folders are removed.
        api.reset();
        store.reset();
        if (hadConfigHome_)
            qputenv("XDG_CONFIG_HOME", savedConfigHome_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    QString folder() const { return program_.path(); }
    QString programPath() const { return program_.filePath(QStringLiteral("lumoratek")); }
    QString autostartFile() const {
        return config_.filePath(QStringLiteral("autostart/lumoratek.desktop"));
    }
    QString pageFile() const { return program_.filePath(QStringLiteral("OKU/oku.html")); }
    QByteArray pageBytes() const {
        QFile f(pageFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Author 1 with two books (one of them book 32) and one topic per entry
    // of shows, KonuID 1, 2, ... with that Konu_Show; author 2 with a
    // never-shown topic that the rotation must leave out.
    lumora::testsupport::FixtureLibrary& library(const std::vector<int>& shows) {
        using namespace lumora::testsupport;
        lib_ = std::make_unique<FixtureLibrary>(folder());
        lib_->author(1, QStringLiteral("Nurdemli"))
            .author(2, QStringLiteral("Başka Yazar"))
            .book(1, 1, QStringLiteral("BİRİNCİ KİTAP"))
            .book(32, 1, QStringLiteral("OTUZ İKİNCİ KİTAP"))
            .book(7, 2, QStringLiteral("YABANCI KİTAP"))
            .scripts(QStringLiteral("<script>homehomehomehome</script>"));
        for (size_t i = 0; i < shows.size(); ++i) {
            const qint64 id = qint64(i) + 1;
            // Odd ids go to book 1, even ones to book 32: shows {3, 0} gives topic 1 in book 1
            // with 3 and topic 2 in book 32 with 0.
            lib_->topic(FixtureTopic(id, id % 2 ? 1 : 32, QStringLiteral("Konu %1").arg(id),
                                     QStringLiteral("<P>Metin %1: şğüİı</P><html>").arg(id))
                            .withShow(shows[i]));
        }
        lib_->topic(
            FixtureTopic(1000, 7, QStringLiteral("Yabancı Konu"), QStringLiteral("<P>Başka</P>")));
        return *lib_;
    }
    lumora::db::Connection& con() { return lib_->con(); }

    qint64 shows(qint64 konuId) {
        auto v =
            con().scalar(QStringLiteral("select Konu_Show from tbl_Konu where KonuID=?"), {konuId});
        // -1 tells a missing value from a topic shown 0 times.
        return v ? v->toLongLong() : -1;
    }
    qint64 totalShows() {
        // The sum includes the topic of author 2, so a showing wrongly counted there changes it
        // too.
        auto v = con().scalar(QStringLiteral("select sum(Konu_Show) from tbl_Konu"));
        return v ? v->toLongLong() : -1;
    }

    std::unique_ptr<lumora::reg::RegistryStore> store;
    std::unique_ptr<lumora::reg::reg_api> api;

  private:
    QTemporaryDir config_;
    QTemporaryDir program_;
    std::unique_ptr<lumora::testsupport::FixtureLibrary> lib_;
    QByteArray savedConfigHome_;
    bool hadConfigHome_ = false;
};
