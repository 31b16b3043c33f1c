/*
 * Checks which requested paths lumora::PageFiles resolves to a file, which paths it counts as
 * below its program folder, and which content type it gives a name. The fixture builds a real tree
 * in a temporary folder, since links, a fifo and letter case need a disk to mean anything. The
 * case tables write paths with short prefixes, which expand() turns into absolute paths just
 * before resolve() or contains() gets them. The content type test passes bare names and needs no
 * folder.
 */
#include "webview/pagefiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using lumora::PageFiles;

namespace {

// A failed ASSERT leaves this helper only, so SetUp() would carry on, with the test marked as
// failed. The file is flushed and closed when f goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A program folder P beside files and folders outside it, with links from
// inside to both.
class PageFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(base.isValid());
        prog = base.path() + u"/P"_s;
        ASSERT_TRUE(QDir().mkpath(prog + u"/OKU/duaimages"_s));
        ASSERT_TRUE(QDir().mkpath(base.path() + u"/P2/OKU"_s));
        ASSERT_TRUE(QDir().mkpath(base.path() + u"/dış"_s));
        writeFile(prog + u"/OKU/oku.html"_s, "<html>");
        writeFile(prog + u"/OKU/ND.htm"_s, "<html>");
        writeFile(prog + u"/OKU/duaimages/dua.jpg"_s, "jpg");
        writeFile(base.path() + u"/P2/OKU/oku.html"_s, "<html>");
        writeFile(base.path() + u"/outside.gif"_s, "gif");
        writeFile(base.path() + u"/dış/gizli.htm"_s, "<html>");
        // The target comes first, the new link's name second. Two links lead out of P and home.htm
        // stays inside, so a link is judged by where it ends.
        ASSERT_TRUE(QFile::link(base.path() + u"/outside.gif"_s, prog + u"/OKU/link.gif"_s));
        ASSERT_TRUE(QFile::link(base.path() + u"/dış"_s, prog + u"/OKU/dis"_s));
        ASSERT_TRUE(QFile::link(prog + u"/OKU/ND.htm"_s, prog + u"/OKU/home.htm"_s));
        // The fifo has a page's extension, so its name does not tell it from a page; opening one
        // to read would block until a writer came.
        ASSERT_EQ(mkfifo(QFile::encodeName(prog + u"/OKU/fifo.htm"_s).constData(), 0600), 0);
    }

    // A leading "P/", "P2/" and "B/" stand for the program folder, its
    // sibling and the folder around them (only at the start: the temporary
    // folder's own name may hold the same letters).
    QString expand(const QString& path) const {
        // Only the prefix is cut and the rest stays as written: "P//OKU//ND.htm" keeps both
        // doubled separators.
        if (path.startsWith(u"P2/"_s)) return base.path() + u"/P2/"_s + path.mid(3);
        if (path.startsWith(u"P/"_s)) return prog + u'/' + path.mid(2);
        if (path.startsWith(u"B/"_s)) return base.path() + u'/' + path.mid(2);
        return path;
    }

    QTemporaryDir base;
    QString prog;
};

}  // namespace

TEST_F(PageFilesTest, ServesRegularFilesInsideTheProgramFolderOnly) {
    struct Case {
        const char* name;
        QString requested;
        QString found;  // relative to the program folder; empty: refused
    };
    // A hit is reported in the spelling on disk, and a link under its own name. A "." or ".." part
    // is refused even if the path would end inside.
    const Case cases[] = {
        {"exact", u"P/OKU/oku.html"_s, u"OKU/oku.html"_s},
        {"other case", u"P/OKU/OKU.html"_s, u"OKU/oku.html"_s},
        {"folder case", u"P/oku/nd.HTM"_s, u"OKU/ND.htm"_s},
        {"picture folder", u"P/OKU/DuaImages/DUA.JPG"_s, u"OKU/duaimages/dua.jpg"_s},
        {"doubled separators", u"P//OKU//ND.htm"_s, u"OKU/ND.htm"_s},
        {"link inside to inside", u"P/OKU/home.htm"_s, u"OKU/home.htm"_s},
        {"missing", u"P/OKU/yok.htm"_s, {}},
        {"folder", u"P/OKU"_s, {}},
        {"the program folder itself", u"P/"_s, {}},
        {"fifo", u"P/OKU/fifo.htm"_s, {}},
        {"dot dot", u"P/OKU/../../outside.gif"_s, {}},
        {"dot dot back inside", u"P/OKU/../OKU/ND.htm"_s, {}},
        {"dot", u"P/OKU/./ND.htm"_s, {}},
        {"percent-coded dot dot stays a name", u"P/OKU/%2E%2E/ND.htm"_s, {}},
        {"outside", u"B/outside.gif"_s, {}},
        {"sibling with the folder's name as prefix", u"P2/OKU/oku.html"_s, {}},
        {"relative", u"OKU/oku.html"_s, {}},
        {"link to a file outside", u"P/OKU/link.gif"_s, {}},
        {"link to a folder outside", u"P/OKU/dis/gizli.htm"_s, {}},
    };
    const PageFiles files(prog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = files.resolve(expand(c.requested));
        if (c.found.isEmpty()) {
            EXPECT_FALSE(path) << path->toStdString();
        } else {
            // Ends the test before an empty result is dereferenced below.
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, QString(prog + u'/' + c.found)) << path->toStdString();
        }
    }
}

TEST_F(PageFilesTest, ContainsOnlyPathsBelowTheProgramFolder) {
    const PageFiles files(prog + u"/OKU/.."_s);  // given in any spelling
    EXPECT_EQ(files.programFolder(), prog);
    struct Case {
        QString path;
        bool inside;
    };
    // Unlike resolve(), contains() accepts a ".." that ends up inside. The P2 case fails a bare
    // prefix comparison, as the path of P also begins that of P2.
    const Case cases[] = {
        {u"P/OKU/oku.html"_s, true},
        {u"P/oku/ND.HTM"_s, true},
        {u"P/OKU/../OKU/ND.htm"_s, true},
        {u"P/OKU/../../outside.gif"_s, false},
        {u"B/outside.gif"_s, false},
        {u"P2/OKU/oku.html"_s, false},
        {u"P/"_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files.contains(expand(c.path)), c.inside) << qPrintable(c.path);
}

TEST(PageFiles, LabelsPagesWithTheirCodePage) {
    struct Case {
        QString name;
        QByteArray type;
    };
    const Case cases[] = {
        {u"ND.HTM"_s, "text/html;charset=windows-1254"},
        {u"oku.html"_s, "text/html;charset=windows-1254"},
        {u"print.gif"_s, "image/gif"},
        {u"a.JPG"_s, "image/jpeg"},
        {u"b.png"_s, "image/png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageFiles::contentType(c.name), c.type) << qPrintable(c.name);
    // Pins only that an unlisted extension is not served as text, not its exact type.
    EXPECT_FALSE(PageFiles::contentType(u"setup.exe"_s).startsWith("text/"));
}
