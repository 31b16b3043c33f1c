#pragma once

#include "connection.h"

#include <QString>
#include <QVariant>
#include <optional>

// A small library file for tests, built in a program folder (usually a
// QTemporaryDir) with the tables and columns the programs read.
namespace lumora::testsupport {

// One topic: its title row in tbl_KonuBaslik and, unless text is nullopt,
// its text row in tbl_Konu.
struct FixtureTopic {
    FixtureTopic(qint64 konuId, qint64 kitapId, const QString& title,
                 const std::optional<QString>& text = QString())
        : konuId(konuId), kitapId(kitapId), title(title), text(text) {}
    FixtureTopic& withPart(const QVariant& v) {
        part = v;
        return *this;
    }
    FixtureTopic& withSira(qint64 v) {
        sira = v;
        return *this;
    }
    FixtureTopic& withShow(qint64 v) {
        show = v;
        return *this;
    }

    qint64 konuId;
    qint64 kitapId;
    QString title;
    std::optional<QString> text;
    QVariant part;               // fourth column of tbl_Konu: number, text or null
    std::optional<qint64> sira;  // Konu_Sira; konuId when unset
    qint64 show = 0;             // Konu_Show
};

class FixtureLibrary {
  public:
    // Creates <programFolder>/kitaplar.nd with empty tables. Any failure
    // while building ends the test run with a message.
    explicit FixtureLibrary(const QString& programFolder);

    FixtureLibrary& author(qint64 yazarId, const QString& name);
    // KitapSiraID is kitapId when sira is unset.
    FixtureLibrary& book(qint64 kitapId, qint64 yazarId, const QString& name,
                         std::optional<qint64> sira = std::nullopt);
    FixtureLibrary& topic(const FixtureTopic& t);
    FixtureLibrary& topic(qint64 konuId, qint64 kitapId, const QString& title,
                          const std::optional<QString>& text = QString(),
                          const QVariant& part = {}) {
        return topic(FixtureTopic(konuId, kitapId, title, text).withPart(part));
    }
    // The page script block (first row of tbl_scripts); replaces an earlier one.
    FixtureLibrary& scripts(const QString& block);
    FixtureLibrary& specialWord(const QString& yazili, const QString& ara);

    // Runs any statement on the fixture (to break it on purpose, say).
    FixtureLibrary& exec(const QString& sql, const QVariantList& params = {});

    db::Connection& con() { return *con_; }
    db::ConnectionPtr connection() const { return con_; }
    const QString& folder() const { return folder_; }
    QString path() const;

    // The page folder's shipped files: OKU/ND.htm, OKU/print.gif (67 x 17)
    // and OKU/duaimages/dua.gif (20 x 10).
    static void writePageAssets(const QString& programFolder);
    // A GIF of one colour with a black border, for picture tests.
    static QByteArray gif(int width, int height);

  private:
    QString folder_;
    db::ConnectionPtr con_;
};

}  // namespace lumora::testsupport
