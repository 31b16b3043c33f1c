/*
 * Runs topics from a fixture library through WriteTopicPage() and compares the resulting page file
 * byte for byte, or checks that a failure leaves the old file whole. One page is spelled out in
 * full; the other expected pages are built by page() and encoded with PageFile::bytes(). The
 * fixture's write() looks up the topic's title itself, so a test has to add the topic before
 * calling it. Further tests cover the inputs gathered from a click in the books tree, and a
 * program folder whose name the code page cannot hold.
 */
#include "db/connection.h"
#include "pages/pagefile.h"
#include "pages/pagepaths.h"
#include "pages/pagerestyle.h"
#include "pages/topicbody.h"
#include "pages/topicinputs.h"
#include "pages/topicpagewriter.h"
#include "support/fixturelibrary.h"
#include "text/windows1254.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using namespace lumora;
using lumora::testsupport::FixtureLibrary;
using lumora::testsupport::FixtureTopic;

namespace {

// The whole page of an ordinary topic, written out once in full.
const QByteArray kOrdinaryPage =
    "<html><title><B>KONU BA\xDELI\xD0I</B></title>"
    "<body topmargin=0 leftmargin=0 rightmargin=0 bottommargin=0 bgcolor=#C0C0C0>"
    "<table bgColor=#FFFFFF border=5 cellSpacing=0 width=100% bordercolor=#000000 cellpadding=11 "
    "align=top><tbody><tr><td width=100% bgcolor=#000000><table width=100%><tr>"
    "<td width=60%><b><font color=#FFFFFF face=Arial size=3><span >Kitap Ad\xFD </span></font></b>"
    "</td><td width=40% align=right><b><font face=Arial size=3 color=#FFFFFF><span>Nurdemli"
    "</span></font></b></td></tr></table></td></tr>"
    "<tr><td width=100% valign=top><table border=0 width=100%><tr>            "
    "<td width=90% valign=top align=center><big><big><strong><B>KONU BA\xDELI\xD0I</B></strong>"
    "</big></big></td><td align=right width=10% valign=top><a href=javascript:window.print();>"
    "<img border=0 src=print.gif width=67 height=17></a></td></tr></table></td></tr>"
    "<tr><td width=75% valign=top ><font face=Arial><script>var a=1;</script><P>\xC7i\xE7"
    "ek a\xE7\xFDyor.</P></font></td></tr></table></html>\r\n";

// The page format again, piece by piece, for the cases that differ in a few places.
QString page(const QString& title, const QString& book, const QString& author, const QString& body,
             int w1 = 60, int w2 = 40) {
    // The title goes in twice, as the document title and as the heading. The text carries no final
    // line break, because PageFile::bytes() adds the "\r\n" that ends the page file. w1 and w2 are
    // the widths in percent of the book and author cells.
    return u"<html><title>"_s + title + u"</title>"_s +
           u"<body topmargin=0 leftmargin=0 rightmargin=0 bottommargin=0 bgcolor=#C0C0C0>"_s +
           u"<table bgColor=#FFFFFF border=5 cellSpacing=0 width=100% bordercolor=#000000 "_s +
           u"cellpadding=11 align=top><tbody><tr><td width=100% bgcolor=#000000>"_s +
           u"<table width=100%><tr><td width="_s + QString::number(w1) +
           u"%><b><font color=#FFFFFF face=Arial size=3><span >"_s + book +
           u"</span></font></b></td><td width="_s + QString::number(w2) +
           u"% align=right><b><font face=Arial size=3 color=#FFFFFF><span>"_s + author +
           u"</span></font></b></td></tr></table></td></tr><tr><td width=100% valign=top>"_s +
           u"<table border=0 width=100%><tr>            <td width=90% valign=top align=center>"_s +
           u"<big><big><strong>"_s + title + u"</strong></big></big></td>"_s +
           u"<td align=right width=10% valign=top><a href=javascript:window.print();>"_s +
           u"<img border=0 src=print.gif width=67 height=17></a></td></tr></table></td></tr>"_s +
           u"<tr><td width=75% valign=top ><font face=Arial>"_s + body +
           u"</font></td></tr></table></html>"_s;
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Runs `body` in a child process, which first becomes nobody when this one is
// root (root ignores file modes); the child's exit code, or -1.
int runUnprivileged(const std::function<int()>& body) {
    // The child works on a copy of this process's memory, so the exit code is the only result that
    // body can hand back through this function.
    const pid_t pid = fork();
    if (pid == 0) {
        // The order matters: once setuid() has given up root, the process may no longer change its
        // groups. Exit code 99 marks a failed switch, so it cannot pass for a result of body as
        // long as body does not return 99 itself.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        // _exit() skips exit handlers and static destructors, and the child never returns into the
        // test, so it cannot run the parent's cleanup, such as removing the temporary folder.
        _exit(body());
    }
    int status = 0;
    // A failed fork, a failed wait and a child killed by a signal all give -1, which no exit code
    // can equal, as those run from 0 to 255.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // The marker keeps a file that is absent or cannot be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The numbered list that wraps a part of book 5. Each part starts 100 further on: part 2 at 1,
// part 3 at 101, part 7 at 501, that is (part - 2) * 100 + 1.
QString ol(int start, const QString& items) {
    return u"<ol start="_s + QString::number(start) + u" style='line-height:200%'>"_s + items +
           u"</ol><br><br>"_s;
}

class TopicPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        QDir().mkpath(folder + u"/OKU"_s);
        // The library needs the folder's path, which is known only here, hence the optional.
        lib.emplace(folder);
        // Author 2 exists with an empty name, and book 40 belongs to him. No author 9 is added, so
        // PageVariants can use that number for a missing one.
        lib->author(1, u"Nurdemli"_s).author(2, QString());
        lib->book(12, 1, u"KİTAP ADI"_s).book(32, 1, u"OTUZ İKİ"_s).book(5, 1, u"BEŞ"_s);
        lib->book(40, 2, u"İKİNCİ YAZAR"_s);
    }

    // Writes the topic as a tree click would and returns the page file.
    QByteArray write(qint64 konuId, qint64 kitapId, const QString& label, qint64 yazarId = 1) {
        // The title is read back from the library, so a topic that was not added first would get
        // an empty title here.
        const pages::TopicPageInputs in{kitapId, yazarId, label, konuId, title(konuId)};
        auto r = pages::WriteTopicPage(lib->con(), folder, in);
        EXPECT_TRUE(r.ok());
        // r.ok() is tested again because EXPECT does not stop the test, and *r may be read only on
        // success. A false value means that the call succeeded but wrote no page.
        EXPECT_TRUE(r.ok() && *r);
        return fileBytes(pages::pageFilePath(folder));
    }

    QString title(qint64 konuId) {
        auto v =
            lib->con().scalar(u"select KonuBaslik from tbl_KonuBaslik where KonuID=?"_s, {konuId});
        // A missing row gives an empty title instead of a failure.
        return v ? v->toString() : QString();
    }

    QString home() const { return folder + u"/OKU/ND.htm"_s; }

    // Members are destroyed in reverse order, so the library goes before the temporary folder it
    // was made in is removed. Keep dir declared ahead of lib.
    QTemporaryDir dir;
    QString folder;
    std::optional<FixtureLibrary> lib;
};

TEST_F(TopicPageTest, OrdinaryTopicIsWrittenToTheCharacter) {
    lib->scripts(u"<script>var a=1;</script>"_s);
    lib->topic(FixtureTopic(7, 12, u"<B>KONU BAŞLIĞI</B>"_s, u"<P>Çiçek açıyor.</P>"_s));
    // The script block comes directly before the topic's text, in the same cell. The bytes are
    // Windows-1254, where \xDE is Ş, \xD0 is Ğ and \xFD is ı.
    EXPECT_EQ(write(7, 12, u"Kitap Adı "_s), kOrdinaryPage);
    EXPECT_EQ(pages::pageFilePath(folder), folder + u"/OKU/oku.html"_s);
}

TEST_F(TopicPageTest, PageVariants) {
    // The marker stands once in the menu entry and once in a plain link, so a replacement that
    // stopped after the first would fail.
    const QString homeEntry =
        u"<DIV class=menuitems url=\"homehomehomehome\">Giriş Sayfası</DIV>"
        u"\n<HR><a href=\"homehomehomehome\">ev</a>"_s;
    struct Case {
        const char* name;
        QString scripts;
        FixtureTopic topic;
        QString label;
        qint64 yazarId;
        QString expected;
    };
    // Only book 32 swaps the cell widths, to 40 and 60. The <html> case has the tag at the start
    // and again in the middle, and both go, while the upper-case one stays. Empty text still gives
    // a page, unlike a topic without text.
    const Case cases[] = {
        {"book 32 widens the author cell",
         {},
         FixtureTopic(1, 32, u"T"_s, u"<P>x</P>"_s),
         u"Otuz İki "_s,
         1,
         page(u"T"_s, u"Otuz İki "_s, u"Nurdemli"_s, u"<P>x</P>"_s, 40, 60)},
        {"<html> goes, <HTML> stays", u"<b>s</b>"_s,
         FixtureTopic(2, 12, u"T"_s, u"<html><P>A</P><html>B<HTML>"_s), u"Kitap Adı "_s, 1,
         page(u"T"_s, u"Kitap Adı "_s, u"Nurdemli"_s, u"<b>s</b><P>A</P>B<HTML>"_s)},
        {"both home markers get the home page path", homeEntry,
         FixtureTopic(3, 12, u"T"_s, u"metin"_s), u"Kitap Adı "_s, 1,
         page(u"T"_s, u"Kitap Adı "_s, u"Nurdemli"_s,
              u"<DIV class=menuitems url=\""_s + home() +
                  u"\">Giriş Sayfası</DIV>\n<HR><a href=\""_s + home() + u"\">ev</a>metin"_s)},
        {"empty author name",
         {},
         FixtureTopic(4, 40, u"T"_s, u"metin"_s),
         u"İkinci Yazar "_s,
         2,
         page(u"T"_s, u"İkinci Yazar "_s, QString(), u"metin"_s)},
        {"author missing altogether",
         {},
         FixtureTopic(5, 40, u"T"_s, u"metin"_s),
         u"İkinci Yazar "_s,
         9,
         page(u"T"_s, u"İkinci Yazar "_s, QString(), u"metin"_s)},
        {"empty title and text",
         {},
         FixtureTopic(6, 12, QString(), QString()),
         u"Kitap Adı "_s,
         1,
         page({}, u"Kitap Adı "_s, u"Nurdemli"_s, {})},
        {"other books ignore the part number",
         {},
         FixtureTopic(8, 12, u"T"_s, u"<P>x</P>"_s).withPart(3),
         u"Kitap Adı "_s,
         1,
         page(u"T"_s, u"Kitap Adı "_s, u"Nurdemli"_s, u"<P>x</P>"_s)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so that a block from the case before does not show up in the
        // next page.
        lib->scripts(c.scripts);
        lib->topic(c.topic);
        EXPECT_EQ(write(c.topic.konuId, c.topic.kitapId, c.label, c.yazarId),
                  pages::PageFile::bytes(c.expected));
    }
}

TEST_F(TopicPageTest, LettersOutsideTheCodePageBecomeReferences) {
    lib->topic(FixtureTopic(9, 12, u"الله"_s, u"Ža😀ş"_s));
    const QByteArray bytes = write(9, 12, u"Kitap Adı "_s);
    // The heading and the document title are encoded alike. Letters the code page lacks become
    // decimal references, one for each character.
    EXPECT_TRUE(bytes.startsWith("<html><title>&#1575;&#1604;&#1604;&#1607;</title>"));
    EXPECT_TRUE(bytes.contains("<strong>&#1575;&#1604;&#1604;&#1607;</strong>"));
    // The emoji gives the single reference 128512, not one for each half of its surrogate pair. ş
    // exists in the code page and stays the single byte \xFE.
    EXPECT_TRUE(bytes.endsWith(
        "<font face=Arial>&#381;a&#128512;\xFE</font></td></tr></table></html>\r\n"));
    EXPECT_TRUE(bytes.contains("<span >Kitap Ad\xFD </span>"));
}

// Book 5 keeps parts 2 to 7 of its numbered run as one text each.
TEST_F(TopicPageTest, BookFiveNumberedList) {
    const QString s = u"<script>s</script>"_s;
    auto run = [](int n, char16_t c) { return QString(n, QChar(c)); };
    // 3 + 251 + 4 = 258 characters, one short of the 259 that part 7 keeps as its tail. One more
    // character in front of it is enough to reach that limit.
    const QString z258 = u"<P>"_s + run(251, u'z') + u"</P>"_s;
    struct Case {
        const char* name;
        QString scripts;
        // A variant, because the cases store the part as a number, as text or not at all.
        QVariant part;
        QString text;
        QString body;
    };
    // The limits follow from the positions. In part 2 the first item needs 3 + 88 + 2 characters
    // and at least one more, so 94 are enough and 93 are not. In the first part 7 case the tail is
    // ">" plus z258: the items end in "</P" after the trim, and the tail's own ">" completes the
    // tag. With exactly 259 characters the x is both the whole item text and the start of the
    // tail, so it appears twice.
    const Case cases[] = {
        // The first item is the script block and the 88 characters after the
        // first "<P>"; two characters are dropped after it; the end loses the
        // ">" of its last "</P>".
        {"part 2", s, 2,
         u"<P>"_s + run(88, u'a') + u"XY"_s + run(30, u'c') + u"</P><P>"_s + run(30, u'y') +
             u"</P>"_s,
         ol(1, u"<li>"_s + s + run(88, u'a') + u"</li>"_s + run(30, u'c') + u"</li><li>"_s +
                   run(30, u'y') + u"</P"_s)},
        {"part 3", s, 3, u"<P>"_s + run(40, u'a') + u"</P><P>"_s + run(30, u'b') + u"</P>"_s,
         ol(101, s + u"<li>"_s + run(40, u'a') + u"</li><li>"_s + run(30, u'b') + u"</P"_s)},
        {"part number stored as text", s, u" 3 "_s, u"<P>"_s + run(40, u'a') + u"</P>"_s,
         ol(101, s + u"<li>"_s + run(40, u'a') + u"</P"_s)},
        // The last 259 characters follow the items as they are; the first of
        // them is also the last character before the trim.
        {"part 7", s, 7, u"<P>"_s + run(40, u'a') + u"</P>"_s + z258,
         ol(501, s + u"<li>"_s + run(40, u'a') + u"</P>"_s + z258)},
        {"part 7 of 259 characters", {}, 7, u"x"_s + z258, ol(501, u"xx"_s + z258)},
        // Steps whose positions fall outside a short text are skipped.
        {"part 7 of 258 characters: no tail",
         {},
         7,
         z258,
         ol(501, u"<li>"_s + run(251, u'z') + u"</P"_s)},
        {"short part 2", {}, 2, u"<P>kısa</P>"_s, ol(1, u"<li>kısa</li>"_s)},
        {"short part 7", {}, 7, u"<P>kısa</P>"_s, ol(501, u"<li>kısa</li>"_s)},
        {"part 2 of 94 characters: first item taken",
         {},
         2,
         u"<P>"_s + run(91, u'd'),
         ol(1, u"<li>"_s + run(88, u'd') + u"</li>d"_s)},
        {"part 2 of 93 characters: no first item; end without </P> loses 20",
         {},
         2,
         u"<P>"_s + run(90, u'd'),
         ol(1, u"<li>"_s + run(70, u'd'))},
        {"22 characters are trimmed",
         {},
         4,
         u"<P>"_s + run(15, u'e') + u"</P>"_s,
         ol(201, u"<li>"_s + run(15, u'e') + u"</P"_s)},
        {"21 characters are not",
         {},
         6,
         u"<P>"_s + run(14, u'e') + u"</P>"_s,
         ol(401, u"<li>"_s + run(14, u'e') + u"</li>"_s)},
        {"part 1 is left alone", s, 1, u"<P>x</P>"_s, s + u"<P>x</P>"_s},
        {"a part that is not a number counts as 0", s, u"iki"_s, u"<P>x</P>"_s, s + u"<P>x</P>"_s},
        {"no part number", s, QVariant(), u"<P>x</P>"_s, s + u"<P>x</P>"_s},
    };
    // Raised before use, so the topics are 101, 102 and so on, and each case has a topic of its
    // own.
    qint64 konuId = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lib->scripts(c.scripts);
        lib->topic(FixtureTopic(++konuId, 5, u"B"_s, c.text).withPart(c.part));
        // The list markup belongs to the body alone; title, book and author cells are the same as
        // on any other page.
        EXPECT_EQ(write(konuId, 5, u"Beş "_s),
                  pages::PageFile::bytes(page(u"B"_s, u"Beş "_s, u"Nurdemli"_s, c.body)));
    }
}

TEST_F(TopicPageTest, TopicWithoutTextWritesNothing) {
    const QString file = pages::pageFilePath(folder);
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous page\r\n");
    // Closed here so that the old text is on disk before the writer runs and the comparison below
    // reads it back.
    old.close();
    lib->topic(FixtureTopic(20, 12, u"T"_s, std::nullopt));
    const pages::TopicPageInputs in{12, 1, u"Kitap Adı "_s, 20, u"T"_s};
    // Called directly, since write() expects a page to be written. A missing text is no error: the
    // call succeeds with false and leaves the previous page alone.
    auto r = pages::WriteTopicPage(lib->con(), folder, in);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(*r);
    EXPECT_EQ(fileBytes(file), "previous page\r\n");
}

TEST_F(TopicPageTest, PageFileFoundWhateverItsLetterCase) {
    QFile upper(folder + u"/OKU/OKU.html"_s);
    ASSERT_TRUE(upper.open(QIODevice::WriteOnly));
    upper.close();
    lib->topic(FixtureTopic(21, 12, u"T"_s, u"x"_s));
    write(21, 12, u"Kitap Adı "_s);
    // The existing spelling is used both for the path and for the writing. The last check needs a
    // file system that tells letter case apart, as otherwise both names would mean the same file.
    EXPECT_EQ(pages::pageFilePath(folder), folder + u"/OKU/OKU.html"_s);
    EXPECT_TRUE(fileBytes(folder + u"/OKU/OKU.html"_s).contains("<font face=Arial>x</font>"));
    EXPECT_FALSE(QFile::exists(folder + u"/OKU/oku.html"_s));
}

// An unwritable page file is reported, and what was there stays whole with
// no temporary file left behind.
TEST_F(TopicPageTest, UnwritablePageFolderIsReported) {
    lib->topic(FixtureTopic(22, 12, u"T"_s, u"x"_s));
    const pages::TopicPageInputs in{12, 1, u"Kitap Adı "_s, 22, u"T"_s};
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would be
    // noticed. The folder is read afresh at each call.
    auto entries = [&] {
        return QDir(folder + u"/OKU"_s)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };

    // the page file's place is taken by a folder
    QDir().mkpath(folder + u"/OKU/oku.html/inside"_s);
    auto r = pages::WriteTopicPage(lib->con(), folder, in);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().message.startsWith(u"Sayfa dosyası yazılamadı: "_s));
    EXPECT_EQ(entries(), QStringList{u"oku.html"_s});
    // Frees the name, because the next block creates an ordinary file there.
    QDir(folder + u"/OKU/oku.html"_s).removeRecursively();

    // a read-only page folder, written by an unprivileged child (file modes
    // do not bind the superuser, and CI runs as root)
    {
        QFile old(folder + u"/OKU/oku.html"_s);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous");
        old.close();
        // QTemporaryDir makes its folder for the owner alone. Without this the child, once it is
        // nobody, could not reach the library or the page folder and would fail for the wrong
        // reason.
        setMode(folder, 0755);
        setMode(lib->path(), 0644);
        // With the file itself open to all, a writer that overwrote it in place would succeed and
        // give code 11. The failure therefore has to come from the folder, where no new file can
        // be made.
        setMode(folder + u"/OKU/oku.html"_s, 0666);  // only the folder is read-only
        setMode(folder + u"/OKU"_s, 0555);
        // 0 is the expected error, 10 a library that did not open, 11 a page written after all and
        // 12 some other error. 99 and -1 come from runUnprivileged() itself.
        const int code = runUnprivileged([&] {
            // The child opens a connection of its own instead of using the one inherited through
            // the fork. This happens after the change of user, so the library file has to be
            // readable for others.
            auto con = db::Connection::open(lib->path());
            if (!con) return 10;
            const auto written = pages::WriteTopicPage(**con, folder, in);
            if (written.ok()) return 11;
            if (written.error().message.startsWith(u"Sayfa dosyası yazılamadı: "_s)) return 0;
            // The exit code cannot carry the message, so it is printed before the child ends.
            std::fprintf(stderr, "%s\n", qPrintable(written.error().message));
            return 12;
        });
        // Write permission has to come back before the file is removed below; without it a user
        // other than root could not delete anything in the folder.
        setMode(folder + u"/OKU"_s, 0755);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(fileBytes(folder + u"/OKU/oku.html"_s), "previous");
        EXPECT_EQ(entries(), QStringList{u"oku.html"_s});
        QFile::remove(folder + u"/OKU/oku.html"_s);
    }

    // no page folder at all
    QDir(folder + u"/OKU"_s).removeRecursively();
    r = pages::WriteTopicPage(lib->con(), folder, in);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().message.startsWith(u"Sayfa klasörü bulunamadı: "_s));
    // The writer reports the missing folder and does not create it.
    EXPECT_FALSE(QFileInfo::exists(folder + u"/OKU"_s));
}

// The inputs a click on a topic of the books tree gathers.
TEST_F(TopicPageTest, InputsFromTheBooksTree) {
    // The labels are display forms of these names: other letter case, no tags and a space at the
    // end. The apostrophe would end a quoted SQL string early if the name were pasted into a
    // query.
    lib->book(13, 1, u"ALLAH'IN <B>ADI</B>"_s).book(14, 1, u"KİTAP'IN ADI"_s);
    lib->topic(FixtureTopic(30, 12, u"<B>BAŞLIK</B>"_s));
    lib->topic(FixtureTopic(31, 13, u"X"_s));
    lib->topic(FixtureTopic(32, 14, u"Y"_s));
    struct Case {
        QString label, tag;
        pages::TopicPageInputs expected;
    };
    const Case cases[] = {
        {u"Kitap Adı "_s, u"30"_s, {12, 1, u"Kitap Adı "_s, 30, u"<B>BAŞLIK</B>"_s}},
        {u"Kitap'ın Adı "_s, u"32"_s, {14, 1, u"Kitap'ın Adı "_s, 32, u"Y"_s}},
        // a topic of another book, or a tag that is no key: no title row
        {u"Kitap Adı "_s, u"31"_s, {12, 1, u"Kitap Adı "_s, 0, {}}},
        {u"Kitap Adı "_s, u"30 or 1=1"_s, {12, 1, u"Kitap Adı "_s, 0, {}}},
        // a stored name with inline tags is found by its display form
        {u"Allah'ın Adı "_s, u"31"_s, {13, 1, u"Allah'ın Adı "_s, 31, u"X"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.label + c.tag));
        // The label decides the book and its author, the tag the topic within that book. When the
        // tag finds nothing, the book's values stay filled while konuId is 0 and the title empty.
        const auto in = pages::topicInputsFromTree(lib->con(), c.label, c.tag);
        EXPECT_EQ(in.kitapId, c.expected.kitapId);
        EXPECT_EQ(in.yazarId, c.expected.yazarId);
        EXPECT_EQ(in.bookLabel, c.expected.bookLabel);
        EXPECT_EQ(in.konuId, c.expected.konuId);
        EXPECT_EQ(in.title, c.expected.title);
    }
}

// The page file as a browser reads it: the code page, then numeric references.
QString asBrowserReads(const QByteArray& bytes) {
    const QString text = text::fromWindows1254(bytes);
    const QRegularExpression reference(u"&#([0-9]+);"_s);
    QString out;
    qsizetype from = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The reference holds a whole code point, which may need two UTF-16 units: 128218 becomes
        // a surrogate pair in fromUcs4(). A cast to QChar would lose it.
        const char32_t c = m.captured(1).toUInt();
        out += text.mid(from, m.capturedStart() - from) + QString::fromUcs4(&c, 1);
        from = m.capturedEnd();
    }
    // Adds what follows the last reference, or the whole text if there was none.
    return out + text.mid(from);
}

// A program folder whose path holds letters the code page lacks: the page file
// carries them as references, and the browser reads the home page path and the
// absolute picture paths back whole.
TEST(TopicPagePaths, FolderOutsideTheCodePage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Mixes Cyrillic, Greek and an emoji, which need references, with "ışık", which the code page
    // holds as single bytes.
    const QString folder = dir.path() + u"/Книги Βιβλία ışık 📚"_s;
    ASSERT_TRUE(QDir().mkpath(folder + u"/OKU"_s));
    FixtureLibrary lib(folder);
    lib.author(1, u"Nurdemli"_s).book(12, 1, u"KİTAP ADI"_s);
    lib.scripts(u"<DIV class=menuitems url=\"homehomehomehome\">Giriş Sayfası</DIV>"_s);
    lib.topic(FixtureTopic(7, 12, u"T"_s, u"<P>x</P>"_s));
    const auto r = pages::WriteTopicPage(lib.con(), folder, {12, 1, u"Kitap Adı "_s, 7, u"T"_s});
    ASSERT_TRUE(r.ok() && r.value());

    const QByteArray bytes = fileBytes(pages::pageFilePath(folder));
    // The folder encoded on its own is checked first, so the search in the page below compares
    // with bytes already known to be right.
    const QByteArray folderBytes = text::toWindows1254(folder);
    EXPECT_TRUE(
        folderBytes.endsWith("/&#1050;&#1085;&#1080;&#1075;&#1080; "
                             "&#914;&#953;&#946;&#955;&#943;&#945; \xFD\xFE\xFDk &#128218;"))
        << folderBytes.toStdString();
    EXPECT_TRUE(
        bytes.contains(QByteArray("<DIV class=menuitems url=\"" + folderBytes + "/OKU/ND.htm\">")));
    EXPECT_TRUE(asBrowserReads(bytes).contains(u"<DIV class=menuitems url=\""_s + folder +
                                               u"/OKU/ND.htm\">Giriş Sayfası</DIV>"_s));

    const QString markup = u"<IMG src=\"print.gif\"><IMG src=\"duaimages/gul.gif\">"_s;
    // Both ways of making picture paths absolute must give the same markup. It has no title, style
    // rule or home entry, so nothing else in it changes.
    for (const QString& made : {pages::restylePage(markup, 17, 16, folder, true),
                                pages::pageForNewWindow(markup, folder)}) {
        EXPECT_EQ(asBrowserReads(pages::PageFile::bytes(made)),
                  u"<IMG src=\""_s + folder + u"/OKU/print.gif\"><IMG src=\""_s + folder +
                      u"/OKU/duaimages/gul.gif\">\r\n"_s);
    }
}

}  // namespace
