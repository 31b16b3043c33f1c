#include "pages/pagefile.h"
#include "pages/topicpage.h"
#include "support/fixturelibrary.h"
#include "support/programrun.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using lumora::testsupport::FixtureLibrary;
using lumora::testsupport::FixtureTopic;
using lumora::testsupport::ProgramRun;

namespace {

ProgramRun runCli(const QString& folder, const QStringList& args) {
    return lumora::testsupport::runCli(QStringList{u"--folder"_s, folder, u"page"_s} + args);
}

QByteArray pageFile(const QString& folder) {
    QFile f(folder + u"/OKU/oku.html"_s);
    // The marker keeps a missing file apart from an empty one in the comparisons.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

// `page KONUID` writes what a click on the topic in the books tree writes.
TEST(PageCli, WritesTheTopicAsTheBooksTreeOpensIt) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    QDir().mkpath(folder + u"/OKU"_s);
    FixtureLibrary lib(folder);
    lib.author(1, u"Nurdemli"_s);
    lib.book(12, 1, u"KİTAP'IN ADI"_s).book(32, 1, u"<B>OTUZ</B> İKİ"_s);
    lib.scripts(u"<div>homehomehomehome</div>"_s);
    lib.topic(FixtureTopic(7, 12, u"<B>BAŞLIK</B>"_s, u"<P>Metin</P>"_s));
    lib.topic(FixtureTopic(8, 12, u"BOŞ"_s, std::nullopt));
    lib.topic(FixtureTopic(9, 32, u"OTUZ"_s, u"x"_s));

    lumora::pages::TopicPage expected;
    expected.title = u"<B>BAŞLIK</B>"_s;
    expected.bookLabel = u"Kitap'ın Adı "_s;
    expected.authorName = u"Nurdemli"_s;
    expected.body = u"<div>"_s + folder + u"/OKU/ND.htm</div><P>Metin</P>"_s;
    ProgramRun r = runCli(folder, {u"7"_s});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(pageFile(folder), lumora::pages::PageFile::bytes(expected.html()));

    // Nothing written: the page file keeps the last page.
    const QByteArray last = pageFile(folder);
    struct Case {
        QString arg;
        int exitCode;
    };
    const Case cases[] = {
        {u"8"_s, 1},     // no text row
        {u"99"_s, 1},    // no such topic
        {u"yedi"_s, 2},  // not a number
    };
    for (const auto& c : cases) {
        r = runCli(folder, {c.arg});
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(c.arg);
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_EQ(pageFile(folder), last);
    }

    // A stored book name with inline tags is found from its tree label.
    r = runCli(folder, {u"9"_s});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QByteArray tagged = pageFile(folder);
    EXPECT_TRUE(
        tagged.contains("<td width=40%><b><font color=#FFFFFF face=Arial size=3>"
                        "<span >Otuz "))
        << tagged.constData();

    // An unwritable page folder is reported.
    QDir(folder + u"/OKU"_s).removeRecursively();
    r = runCli(folder, {u"7"_s});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(u"Sayfa klasörü bulunamadı"_s)) << qPrintable(r.err);
}
