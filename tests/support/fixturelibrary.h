#pragma once

#include "db/connection.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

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
    QVariant part;               // fourth column of tbl_Konu: number or text; 0 when null
    std::optional<qint64> sira;  // Konu_Sira; konuId when unset
    qint64 show = 0;             // Konu_Show
};

// How the file is laid out: the shipped page size unless one is given, and
// SQLite's text encoding ("UTF-16le", say; UTF-8 when empty).
struct FixtureFormat {
    std::optional<int> pageSize;
    QString encoding;
};

class FixtureLibrary {
  public:
    // Creates <programFolder>/kitaplar.nd with the shipped tables and
    // indexes, empty. Any failure while building ends the test run with a
    // message.
    explicit FixtureLibrary(const QString& programFolder, const FixtureFormat& format = {});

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

// --- Damaged files -----------------------------------------------------------
// What a bad sector or a broken copy leaves in a library: whole pages in the
// middle of the file overwritten with garbage, the file keeping its size.
// Damage a file only when no connection of this process holds it open (let
// its FixtureLibrary go first): an open connection may answer from the
// pages it keeps in memory.

// One page of a database file as SQLite's dbstat table tells it.
struct FilePage {
    qint64 number = 0;  // from 1
    QString owner;      // the table or index it belongs to ("sqlite_schema" for page 1)
    QString type;       // "internal", "leaf" or "overflow"
};
// The pages of the file, in page order; the page size in bytes.
std::vector<FilePage> filePages(const QString& path);
int filePageSize(const QString& path);
// The pages of `owner` of one type ("" for any), in page order.
std::vector<qint64> pagesOf(const QString& path, const QString& owner, const QString& type = {});
// `count` neighbouring entries from the middle of `pages`.
std::vector<qint64> middleOf(const std::vector<qint64>& pages, size_t count);
// Bytes no engine takes for a page: no valid page type, no valid page number.
QByteArray garbage(qsizetype size);
// Writes garbage over whole pages (numbers from 1); the file keeps its size.
void overwritePages(const QString& path, const std::vector<qint64>& pages);

// A library of long topics for damage tests, in <programFolder>/kitaplar.nd
// with the page assets: author 1 "Nurdemli" with books 1 to 4 and author 2
// "Başka Yazar" with book 5; `topics` topics (KonuID 1 ...) spread over the
// books in turn, each text some 12,000 characters holding "deniz" twice
// and its own number, titles long enough to fill several pages. `pageSize`
// as SQLite takes it (4096 keeps the texts in overflow pages; 65536 keeps
// them on the table's own leaf pages). The shipped tables, less the index
// of titles by book.
void buildLongLibrary(const QString& programFolder, int topics = 90, int pageSize = 4096);
// The text of topic `konuId` of that library.
QString longTopicText(qint64 konuId);
// The topics of a library whose text row cannot be read, in KonuID order.
std::vector<qint64> unreadableTopics(const QString& programFolder);

}  // namespace lumora::testsupport
