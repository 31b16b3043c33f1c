/*
 * Checks that a topic's page is built with its hits highlighted, and that writing it puts the same
 * page on disk. Each test gets a fresh temporary folder holding the page assets and a small
 * library, and hands the library's connection and the folder to the builder. The expected HTML is
 * put together from TopicPage and HitHighlighter, so the comparisons settle how the builder
 * combines the two, not what either does alone.
 */
#include "hitpages/hitpagebuilder.h"
#include "pages/pagepaths.h"
#include "pages/topicpage.h"
#include "support/fixturelibrary.h"
#include "text/windows1254.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::hitpages;
using lumora::testsupport::FixtureLibrary;

namespace {

class HitPageBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        FixtureLibrary::writePageAssets(dir.path());
        lib.emplace(dir.path());
        lib->author(1, u"Nurdemli"_s)
            .book(5, 1, u"KİTAP ADI"_s)
            .book(32, 1, u"otuz iki"_s)
            .topic(12, 5, u"Birinci<BR>Başlık"_s, u"<html><P>nur ve ilim</P><P>nur</P>"_s, 3)
            .topic(13, 32, u"Boş"_s, u"<P>yok</P>"_s)
            .topic(14, 5, u"Metinsiz"_s, std::nullopt)
            .scripts(u"<script>home homehomehomehome</script>"_s);
    }

    // The stored script holds "home" once and then four times in a row. The run of four gives way
    // to the home page's path, while the lone word must come through unchanged.
    QString script() const {
        return u"<script>home "_s + pages::homePagePath(dir.path()) + u"</script>"_s;
    }

    // Declared before lib, so that the library is destroyed before the folder it lies in is
    // deleted.
    QTemporaryDir dir;
    std::optional<FixtureLibrary> lib;
};

TEST_F(HitPageBuilderTest, PageOfATopicWithHits) {
    HitPageBuilder b(lib->con(), dir.path());
    const HitPage page = b.build(12, {u"nur"_s}, 1, false);
    EXPECT_TRUE(page.topicFound);
    EXPECT_EQ(page.hitCount, 2);
    EXPECT_EQ(page.caption, u"İçerik Penceresi - Birinci Başlık"_s);
    EXPECT_EQ(page.statusText(), u"Seçili başlıkta bulunan kelime sayısı: 2"_s);

    // The topic page format with no page colour, the display form of the
    // book, "<html>" removed and no numbered list (book 5, part 3).
    pages::TopicPage expected;
    expected.title = u"Birinci Başlık"_s;
    expected.bookLabel = u"Kitap Adı "_s;
    expected.authorName = u"Nurdemli"_s;
    expected.greyBackground = false;
    expected.body =
        script() +
        HitHighlighter({u"nur"_s}, 1, false).highlight(u"<P>nur ve ilim</P><P>nur</P>"_s).text;
    EXPECT_EQ(page.html, expected.html());
    // Literal markup, since expected.html() comes from the same page class and would follow a
    // change made there.
    EXPECT_TRUE(
        page.html.contains(u"<body topmargin=0 leftmargin=0 rightmargin=0 bottommargin=0>"_s));
    EXPECT_FALSE(page.html.contains(u"<ol"_s));
}

TEST_F(HitPageBuilderTest, HeaderWidthsAndNoHits) {
    const HitPage page = HitPageBuilder(lib->con(), dir.path()).build(13, {u"nur"_s}, 1, false);
    EXPECT_EQ(page.hitCount, 0);
    EXPECT_TRUE(page.html.contains(u"<td width=40%><b>"_s));
    EXPECT_TRUE(page.html.contains(u"<td width=60% align=right>"_s));
}

TEST_F(HitPageBuilderTest, TopicWithoutTextRowStillGivesAPage) {
    HitPageBuilder b(lib->con(), dir.path());
    // Topic 14 has a row but no text, 999 has no row at all; both must give the same page, with
    // just the script in its body.
    for (qint64 id : {14, 999}) {
        const HitPage page = b.build(id, {u"nur"_s}, 1, false);
        EXPECT_FALSE(page.topicFound);
        EXPECT_EQ(page.hitCount, 0);
        EXPECT_EQ(page.caption, u"İçerik Penceresi"_s);
        pages::TopicPage expected;
        expected.greyBackground = false;
        expected.body = script();
        EXPECT_EQ(page.html, expected.html()) << id;
    }
}

TEST_F(HitPageBuilderTest, WritesThePageFile) {
    HitPageBuilder b(lib->con(), dir.path());
    const auto page = b.write(12, {u"ilim"_s}, 1, false);
    ASSERT_TRUE(page.ok()) << page.error().message.toStdString();
    QFile f(pages::pageFilePath(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is in Windows-1254 and ends in a line break that the returned html does not have.
    EXPECT_EQ(text::fromWindows1254(f.readAll()), page->html + u"\r\n"_s);

    // A page folder that cannot be written: an error, nothing half-written.
    QTemporaryDir other;
    // The connection is a good one and the folder "missing" does not exist, so the failure has to
    // come from the folder.
    const auto failed =
        HitPageBuilder(lib->con(), other.path() + u"/missing"_s).write(12, {u"nur"_s}, 1, false);
    EXPECT_FALSE(failed.ok());
}

}  // namespace
