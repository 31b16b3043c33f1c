// Hit pages and summaries over a library whose pages in the middle of the
// file are overwritten: no page that passes for the topic or the summary,
// the reader told why; lumora-cli exits 2.
#include "hitpages/hitpagebuilder.h"
#include "hitpages/hitwords.h"
#include "hitpages/ozetbuilder.h"
#include "library/librarydb.h"
#include "pages/pagepaths.h"
#include "search/searchrun.h"
#include "support/fixturelibrary.h"
#include "support/programrun.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::hitpages;
namespace ts = lumora::testsupport;

namespace {

constexpr int kTopics = 90;
const QByteArray kOldPage = "<html>eski sayfa</html>\r\n";

using CliRun = lumora::testsupport::ProgramRun;

class DamagedHitPages : public ::testing::Test {
  protected:
    // The library is searched for "deniz" while it is whole: the run record
    // names every topic, as after a search made before the damage.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ts::buildLongLibrary(dir.path(), kTopics);
        path = library::libraryPath(dir.path());
        auto con = library::openLibrary(dir.path());
        ASSERT_TRUE(con.ok());
        search::SearchRequest request;
        request.strBul = request.searchBoxText = u"deniz"_s;
        const auto out = search::SearchRun(**con, records).listele(request);
        ASSERT_EQ(out.listedTopics, kTopics);
        run = records.find(out.runNumber);
        ASSERT_NE(run, nullptr);
        words = HitWords::prepare(*run, false);
        writePageFile(kOldPage);
    }

    void damageTexts() {
        ts::overwritePages(path, ts::middleOf(ts::pagesOf(path, u"tbl_Konu"_s, u"overflow"_s), 3));
        damaged = ts::unreadableTopics(dir.path());
        ASSERT_FALSE(damaged.empty());
        reopen();
    }
    void reopen() {
        auto con = library::openLibrary(dir.path());
        ASSERT_TRUE(con.ok()) << con.error().message.toStdString();
        this->con = *con;
    }

    void writePageFile(const QByteArray& bytes) {
        QFile f(pages::pageFilePath(dir.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray pageFile() const {
        QFile f(pages::pageFilePath(dir.path()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    CliRun cli(const QStringList& args) {
        return ts::runCli(QStringList{u"--folder"_s, dir.path()} + args);
    }

    // The author index of a topic's book: books 1 to 4 are author 1's (index 0).
    static int authorIndexOf(qint64 konuId) { return 1 + (konuId - 1) % 5 == 5 ? 1 : 0; }

    static void expectMessage(const QString& message, const QString& firstLine) {
        const QStringList lines = message.split(u'\n');
        ASSERT_EQ(lines.size(), 2) << message.toStdString();
        EXPECT_EQ(lines[0], firstLine);
        EXPECT_TRUE(lines[1].startsWith(u"Ayrıntı: database disk image is malformed"_s))
            << lines[1].toStdString();
    }

    QTemporaryDir dir;
    QString path;
    search::RunRecords records;
    const search::RunRecord* run = nullptr;
    QStringList words;
    db::ConnectionPtr con;
    std::vector<qint64> damaged;
};

const QString kPageFailed =
    u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor. Konunun sayfası gösterilemiyor."_s;
const QString kSummaryFailed =
    u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor. Özet gösterilemiyor."_s;

}  // namespace

// The hit page of a topic whose text cannot be read: an error instead of a
// page with no text and no hits; the page file stays as it was. A topic
// that can be read gets its page as ever.
TEST_F(DamagedHitPages, HitPageOfAnUnreadableTopicIsAnError) {
    damageTexts();
    const HitPageBuilder builder(*con, dir.path());
    const HitPage page = builder.build(damaged.front(), words, 1, false);
    ASSERT_TRUE(page.error.has_value());
    expectMessage(page.error->message, kPageFailed);
    EXPECT_NE(page.error->dbCode, 0);
    EXPECT_TRUE(page.html.isEmpty());
    EXPECT_EQ(page.hitCount, 0);

    const auto written = builder.write(damaged.front(), words, 1, false);
    ASSERT_FALSE(written.ok());
    expectMessage(written.error().message, kPageFailed);
    EXPECT_NE(written.error().dbCode, 0);
    EXPECT_EQ(pageFile(), kOldPage);

    qint64 intact = 1;
    while (std::find(damaged.begin(), damaged.end(), intact) != damaged.end()) ++intact;
    const auto good = builder.write(intact, words, 1, false);
    ASSERT_TRUE(good.ok()) << good.error().message.toStdString();
    EXPECT_FALSE(good->error.has_value());
    EXPECT_EQ(good->hitCount, 2);
    EXPECT_NE(pageFile(), kOldPage);
}

// The summary of the author of an unreadable topic ends with the message
// "Okuma Hatası" shows; the other author's summary is whole.
TEST_F(DamagedHitPages, SummaryOverAnUnreadableTopicIsAnError) {
    damageTexts();
    OzetBuilder builder(*con);
    const int author = authorIndexOf(damaged.front());
    const auto result = builder.build(run, author);
    const auto* error = std::get_if<OzetError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->libraryUnreadable);
    EXPECT_EQ(error->title(), u"Okuma Hatası"_s);
    expectMessage(error->text(), kSummaryFailed);

    bool otherDamaged = false;
    for (const qint64 id : damaged) otherDamaged = otherDamaged || authorIndexOf(id) != author;
    if (!otherDamaged) {
        const auto other = builder.build(run, 1 - author);
        ASSERT_TRUE(std::holds_alternative<OzetBuilder::Summary>(other));
        EXPECT_FALSE(std::get<OzetBuilder::Summary>(other).page.isEmpty());
    }
    // Other failures keep their own form.
    EXPECT_EQ(OzetError::missingRun().title(), u"Hata"_s);
    EXPECT_TRUE(OzetError::missingRun().text().startsWith(u"5-"_s));
}

// The page script block is read by the hit page alone, not by the search:
// its page overwritten, the search lists the topic and the hit page fails.
TEST_F(DamagedHitPages, UnreadableScriptBlockFailsTheHitPage) {
    const auto scripts = ts::pagesOf(path, u"tbl_scripts"_s);
    ASSERT_EQ(scripts.size(), 1u);
    ts::overwritePages(path, scripts);
    reopen();
    const auto page = HitPageBuilder(*con, dir.path()).write(1, words, 1, false);
    ASSERT_FALSE(page.ok());
    expectMessage(page.error().message, kPageFailed);
    EXPECT_EQ(pageFile(), kOldPage);

    const CliRun r = cli({u"hitpage"_s, u"deniz"_s, u"1"_s});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    expectMessage(r.err.trimmed(), kPageFailed);
    EXPECT_EQ(pageFile(), kOldPage);
}

// lumora-cli hitpage and summary on damaged texts: the search meets the
// damage first; exit 2, the message on standard error, no page written.
TEST_F(DamagedHitPages, CliExitsTwo) {
    con.reset();
    damageTexts();
    con.reset();
    const QString searchFailed =
        u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor. Arama tamamlanamadı; sonuç "
        "gösterilmiyor."_s;
    const QString id = QString::number(damaged.front());
    const QString author = QString::number(authorIndexOf(damaged.front()));
    for (const QStringList& args : {QStringList{u"hitpage"_s, u"deniz"_s, id},
                                    QStringList{u"summary"_s, u"deniz"_s, author}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        expectMessage(r.err.trimmed(), searchFailed);
        EXPECT_EQ(pageFile(), kOldPage);
    }
}
