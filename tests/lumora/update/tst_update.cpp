/*
 * Tests how the update check builds its addresses, fetches the version document, reads it and
 * decides whether to announce it. Most network tests run a loopback server, build a VersionChecker
 * on its address, start the check with GetXMLCheckVers() or start(), and wait for checkFinished
 * before they read a result. What was really asked for is then read from the server's list of
 * paths and the network's request count. The rules for numbers and entities are tested on
 * VersionDocument directly, with no network. A test with a _data twin runs once for each row the
 * twin adds.
 */
#include "registry/reg_api.h"
#include "registry/registrystore.h"
#include "testhttpserver.h"
#include "update/updatesettings.h"
#include "update/versionchecker.h"
#include "update/versiondocument.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace lumora::update;

namespace {

// Network access that counts the requests made through it.
class CountingNetwork : public QNetworkAccessManager {
  public:
    // A proxy configured for the machine would otherwise be able to take the loopback requests,
    // and the test server would not see them.
    CountingNetwork() { setProxy(QNetworkProxy::NoProxy); }
    // Redirects that Qt follows inside a single reply do not pass through createRequest. A count
    // of one per hop therefore means the checker sends a new request for each hop itself.
    int requests = 0;

  protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        ++requests;
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

// The parts are put in as raw text, not numbers, so a row can pass "05" or " 5 " and test the
// reading as well as the comparison.
QByteArray versionDocument(const char* a, const char* b, const char* c, const char* d) {
    return "<?xml version=\"1.0\"?><lumora><versiyon><major>" + QByteArray(a) + "</major><minor>" +
           b + "</minor><build>" + c + "</build><rev>" + d + "</rev></versiyon></lumora>";
}

const QString kSite = u"www.lumora.example"_s;

}  // namespace

class TestUpdate : public QObject {
    Q_OBJECT

  private slots:
    // Replies and the network's own objects handed to deleteLater are
    // deleted before the next test, not left over at exit.
    void cleanup() {
        // processEvents() alone does not deliver deferred deletes when no event loop is running,
        // so they are sent by type first. The second call then handles what the destructors have
        // posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void leadingNumber_data();
    void leadingNumber();
    void serverAddresses_data();
    void serverAddresses();
    void settingsComeFromTheRegistry();

    void obtainedDocument_data();
    void obtainedDocument();
    void documentNotObtained_data();
    void documentNotObtained();
    void timerRetriesUntilObtained();
    void redirectsStayInTheirScheme_data();
    void redirectsStayInTheirScheme();
    void redirectLimitCountedAtTheServer_data();
    void redirectLimitCountedAtTheServer();
    void entitiesAreNotExpanded_data();
    void entitiesAreNotExpanded();
    void noServerMeansNoRequest_data();
    void noServerMeansNoRequest();
};

// Blanks are dropped even between digits, so " 1 2\n" reads as 12. Reading ends at the first
// character that cannot continue the number: the second point in "1.5.3" leaves 1.5, and the x in
// "x6" leaves nothing, which counts as 0 and not as an error.
void TestUpdate::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("plain") << u"5"_s << 5.0;
    QTest::newRow("leading zero") << u"05"_s << 5.0;
    QTest::newRow("blanks anywhere") << u" 1 2\n"_s << 12.0;
    QTest::newRow("stops at a letter") << u"6x7"_s << 6.0;
    QTest::newRow("one decimal point") << u"1.5.3"_s << 1.5;
    QTest::newRow("no number") << u"x6"_s << 0.0;
    QTest::newRow("empty") << u""_s << 0.0;
}

void TestUpdate::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(VersionDocument::leadingNumber(text), number);
}

void TestUpdate::serverAddresses_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("installer");
    QTest::newRow("host only") << u"indir.lumora.example"_s
                               << u"http://indir.lumora.example/download/prog/lumora.exe"_s;
    QTest::newRow("trailing slash")
        << u" http://h:8080/ "_s << u"http://h:8080/download/prog/lumora.exe"_s;
    QTest::newRow("with a folder")
        << u"https://h/ayna/"_s << u"https://h/ayna/download/prog/lumora.exe"_s;
    QTest::newRow("unset") << u""_s << QString();
    QTest::newRow("not web") << u"ftp://h"_s << QString();
}

void TestUpdate::serverAddresses() {
    QFETCH(QString, server);
    QFETCH(QString, installer);
    VersionChecker checker({server, kSite});
    QCOMPARE(checker.installerUrl().toString(), installer);
    // The empty address serves as the expectation for isEnabled() too: a checker is enabled
    // exactly when it has an installer address.
    QCOMPARE(checker.isEnabled(), !installer.isEmpty());
    if (checker.isEnabled())
        QVERIFY(checker.versionUrl().toString().endsWith(u"/download/prog/lumoraversion.xml"_s));
}

void TestUpdate::settingsComeFromTheRegistry() {
    QTemporaryDir dir;
    lumora::reg::RegistryStore store(dir.filePath(u"registry.db"_s), dir.filePath(u"as"_s));
    lumora::reg::reg_api api(store);
    // Read before the key exists: a missing setting must come back as an empty string, which the
    // checker treats as no server.
    QCOMPARE(UpdateSettings::fromRegistry(api).server, QString());

    const QString key = u"SOFTWARE\\Lumora\\Update"_s;
    api.AnahtarOlustur(key, lumora::reg::HKEY_CURRENT_USER);
    api.AnahtarDegerYaz(key, u"Server"_s, u"indir.example"_s, 1);
    api.AnahtarDegerYaz(key, u"WebSite"_s, kSite, 1);
    const UpdateSettings settings = UpdateSettings::fromRegistry(api);
    QCOMPARE(settings.server, u"indir.example"_s);
    QCOMPARE(settings.webSite, kSite);
}

void TestUpdate::obtainedDocument_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("announced");
    QTest::newRow("fourth part newer")
        << versionDocument("5", "1", "1", "6") << u"5.1.1.6"_s << true;
    QTest::newRow("minor newer") << versionDocument("5", "2", "0", "0") << u"5.2.0.0"_s << true;
    QTest::newRow("major newer") << versionDocument("6", "0", "0", "0") << u"6.0.0.0"_s << true;
    QTest::newRow("two-digit part")
        << versionDocument("5", "1", "1", "10") << u"5.1.1.10"_s << true;
    QTest::newRow("two-digit major")
        << versionDocument("10", "0", "0", "0") << u"10.0.0.0"_s << true;
    QTest::newRow("same") << versionDocument("5", "1", "1", "5") << u"5.1.1.5"_s << false;
    QTest::newRow("same, leading zero")
        << versionDocument("05", "1", "1", " 5 ") << u"5.1.1.5"_s << false;
    QTest::newRow("older") << versionDocument("5", "0", "9", "9") << u"5.0.9.9"_s << false;
    // Only position counts. The first child of the root holds the parts: 5, 1, the 1 nested in i,
    // and 6 from "6x". The fifth element and the second group are ignored, which gives 5.1.1.6.
    QTest::newRow("names unread, text nested")
        << QByteArray(
               "<!-- c --><a>\n <b><x>5</x><y>1</y><z><i>1</i></z><w>6x</w><v>9</v></b>"
               "<c><x>9</x></c></a>")
        << u"5.1.1.6"_s << true;
    // Missing parts count as 0. Such a document still counts as obtained, so it is neither
    // announced nor fetched again.
    QTest::newRow("without the elements") << QByteArray("<lumora/>") << u"0.0.0.0"_s << false;
    QTest::newRow("too few elements")
        << QByteArray("<a><b><c>5</c><d>1</d></b></a>") << u"5.1.0.0"_s << false;
}

void TestUpdate::obtainedDocument() {
    QFETCH(QByteArray, document);
    QFETCH(QString, version);
    QFETCH(bool, announced);
    TestHttpServer server;
    QVERIFY(server.listen());
    server.setAnswers({{200, document}});
    CountingNetwork network;
    // Locals are destroyed in reverse order, so the timer and the network, declared before the
    // checker, outlive the pointers it was given.
    QTimer tmrVersion;
    VersionChecker checker({server.address(), kSite}, &tmrVersion, &network);
    QSignalSpy finished(&checker, &VersionChecker::checkFinished);
    QSignalSpy newer(&checker, &VersionChecker::newerVersionFound);

    // The return value only says that a check has begun. The reply arrives through the event loop,
    // which the wait below runs; 20 seconds is its upper bound, not a fixed pause.
    QVERIFY(checker.GetXMLCheckVers());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(checker.serverVersion(), version);
    QCOMPARE(server.paths(), QStringList{u"/download/prog/lumoraversion.xml"_s});
    // Success leaves no retry behind: no delay is planned and the timer stands still.
    QCOMPARE(checker.scheduledDelay(), 0);
    QVERIFY(!tmrVersion.isActive());
    // The announcement is not waited for separately, so it must have been emitted by the time the
    // wait for checkFinished returns.
    QCOMPARE(newer.size(), announced ? 1 : 0);
    if (announced) {
        const QList<QVariant> args = newer.first();
        QCOMPARE(args.at(0).toString(), u"Yeni Versiyon"_s);
        QCOMPARE(args.at(1).toString(),
                 u"Lumora programının yeni versiyonunu \r\nwww.lumora.example adresinden "
                 u"yükleyebilirsiniz."_s);
        QCOMPARE(args.at(2).toUrl(), QUrl(server.address() + u"/download/prog/lumora.exe"_s));
    }
}

void TestUpdate::documentNotObtained_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("withLength");
    // A well-formed document with a newer version, so only its size can be the reason to refuse
    // it. The filler alone is kMaxDocumentBytes long, and the text around it takes the whole past
    // the limit.
    const QByteArray big = versionDocument("9", "0", "0", "0") + "<!--" +
                           QByteArray(VersionChecker::kMaxDocumentBytes, 'x') + "-->";
    const QByteArray good = versionDocument("9", "0", "0", "0");
    // The error rows carry a good, newer document as their body, which shows that the status alone
    // makes the fetch fail.
    QTest::newRow("not found") << 404 << good << false << true;
    QTest::newRow("server error") << 500 << good << false << true;
    QTest::newRow("malformed") << 200 << QByteArray("<a><b><c>9</c></b>") << false << true;
    QTest::newRow("empty") << 200 << QByteArray() << false << true;
    QTest::newRow("oversized") << 200 << big << false << true;
    // With no length announced, the excess can only be noticed while the body is coming in.
    QTest::newRow("oversized, length unsaid") << 200 << big << false << false;
    QTest::newRow("no answer") << 200 << good << true << true;
}

void TestUpdate::documentNotObtained() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, silent);
    QFETCH(bool, withLength);
    TestHttpServer server;
    QVERIFY(server.listen());
    server.setAnswers({{status, body, silent, withLength}});
    CountingNetwork network;
    QTimer tmrVersion;
    VersionChecker checker({server.address(), kSite}, &tmrVersion, &network);
    // The silent answer keeps its connection open, so that row ends only through this limit. A
    // small value makes it fail well within the wait below.
    checker.setFetchLimit(300);
    QSignalSpy finished(&checker, &VersionChecker::checkFinished);
    QSignalSpy newer(&checker, &VersionChecker::newerVersionFound);

    QVERIFY(checker.GetXMLCheckVers());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(newer.size(), 0);
    // After a failure the timer is already running again, set to the default retry delay of 55
    // seconds.
    QCOMPARE(checker.scheduledDelay(), 55000);
    QVERIFY(tmrVersion.isActive());
    QCOMPARE(tmrVersion.interval(), 55000);
}

// A redirect is followed only to the same scheme: never to a local file or
// another protocol, and never round and round.
void TestUpdate::redirectsStayInTheirScheme_data() {
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<bool>("obtained");
    QTest::newRow("same scheme") << QByteArray("/download/prog/moved.xml") << true;
    QTest::newRow("local file") << QByteArray("file:///etc/passwd") << false;
    QTest::newRow("other protocol") << QByteArray("ftp://127.0.0.1/lumoraversion.xml") << false;
    // The address itself holds a readable document with a 9 in it. Following it would yield a
    // version, so a failed check shows that it was not followed.
    QTest::newRow("data") << QByteArray("data:text/xml,<a><b><c>9</c></b></a>") << false;
    // The target is the path just asked for, and the server repeats its last answer, so only the
    // checker's own limit ends this row.
    QTest::newRow("loop") << QByteArray("/download/prog/lumoraversion.xml") << false;
}

void TestUpdate::redirectsStayInTheirScheme() {
    QFETCH(QByteArray, location);
    QFETCH(bool, obtained);
    TestHttpServer server;
    QVERIFY(server.listen());
    TestHttpServer::Answer moved{302, {}};
    moved.location = location;
    if (obtained)
        server.setAnswers({moved, {200, versionDocument("9", "0", "0", "0")}});
    else
        server.setAnswers({moved});
    CountingNetwork network;
    // Without a timer there is nothing to set off a second check, so the paths the server records
    // belong to this one.
    VersionChecker checker({server.address(), kSite}, nullptr, &network);
    QSignalSpy finished(&checker, &VersionChecker::checkFinished);
    QSignalSpy newer(&checker, &VersionChecker::newerVersionFound);

    QVERIFY(checker.GetXMLCheckVers());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), obtained);
    QCOMPARE(newer.size(), obtained ? 1 : 0);
    // A loop ends at the limit: the first request and five redirects.
    QVERIFY2(server.paths().size() <= 6, qPrintable(server.paths().join(u' ')));
}

// The server sees every hop of a chain of redirects, each to a path of its
// own: the check follows five of them at most and asks nothing past the
// fifth. The figure is written out here, as the reader is told it.
void TestUpdate::redirectLimitCountedAtTheServer_data() {
    QTest::addColumn<int>("redirects");
    QTest::addColumn<bool>("obtained");
    QTest::newRow("as many as allowed") << 5 << true;
    QTest::newRow("one too many") << 6 << false;
    // Qt's own default limit is 50 redirects, so a chain of 60 would run past that as well.
    QTest::newRow("more than the network layer's own limit") << 60 << false;
}

void TestUpdate::redirectLimitCountedAtTheServer() {
    constexpr int kLimit = 5;
    QFETCH(int, redirects);
    QFETCH(bool, obtained);
    TestHttpServer server;
    QVERIFY(server.listen());
    const QString first = VersionChecker::versionPath();
    auto hop = [](int i) -> QString { return u"/hop/"_s + QString::number(i); };
    // Builds the chain link by link: the version path leads to /hop/1, /hop/1 to /hop/2, and so
    // on, and the last hop holds the document. With 5 redirects /hop/5 answers with it; with 6,
    // /hop/5 redirects once more, to a path that must not be asked for.
    for (int i = 0; i < redirects; ++i) {
        TestHttpServer::Answer moved{302, {}};
        moved.location = hop(i + 1).toLatin1();
        server.setRoute(i == 0 ? first : hop(i), moved);
    }
    server.setRoute(hop(redirects), {200, versionDocument("9", "0", "0", "0")});
    CountingNetwork network;
    VersionChecker checker({server.address(), kSite}, nullptr, &network);
    QSignalSpy finished(&checker, &VersionChecker::checkFinished);

    QVERIFY(checker.GetXMLCheckVers());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), obtained);
    // The first request and one for each redirect followed, none past the limit.
    QStringList expected{first};
    for (int i = 1; i <= qMin(redirects, kLimit); ++i) expected << hop(i);
    QCOMPARE(server.paths(), expected);
    // Every row has at least five redirects, so the total is six requests whether the document was
    // reached or not.
    QCOMPARE(server.paths().size(), kLimit + 1);
    QCOMPARE(network.requests, kLimit + 1);
}

// Driven by its timer, the checker tries again after a failed fetch and stops
// for good after the first document it gets.
void TestUpdate::timerRetriesUntilObtained() {
    TestHttpServer server;
    QVERIFY(server.listen());
    server.setAnswers({{404, {}}, {200, versionDocument("6", "0", "0", "0")}});
    CountingNetwork network;
    QTimer tmrVersion;
    // With an interval of 0 the first tick comes as soon as the event loop runs.
    tmrVersion.setInterval(0);
    VersionChecker checker({server.address(), kSite}, &tmrVersion, &network);
    // Replaces the long default delay, so the second attempt follows the 404 almost at once.
    checker.setRetryDelay(10);
    QSignalSpy finished(&checker, &VersionChecker::checkFinished);
    QSignalSpy newer(&checker, &VersionChecker::newerVersionFound);

    QVERIFY(checker.start());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
    QCOMPARE(finished.at(0).first().toBool(), false);
    QCOMPARE(finished.at(1).first().toBool(), true);
    QCOMPARE(newer.size(), 1);
    QVERIFY(!tmrVersion.isActive());
    // A failed fetch sets the interval to the retry delay, so finding 0 here shows that the
    // success has reset it.
    QCOMPARE(tmrVersion.interval(), 0);
    QCOMPARE(network.requests, 2);
}

// The version document may declare entities; none reaches beyond the
// document or grows past the reader's limit (4,096 characters an entity).
void TestUpdate::entitiesAreNotExpanded_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("version");  // empty: not obtained
    // Six levels of ten: a million characters from a few hundred bytes.
    QByteArray levels = "<!ENTITY a0 \"9999999999\">";
    // Each level refers ten times to the one below: a0 has 10 characters, a1 100, a2 1,000. With
    // 10,000 characters a3 is already over the limit, long before a5 is reached.
    for (int i = 1; i <= 5; ++i) {
        QByteArray ten;
        for (int k = 0; k < 10; ++k) ten += "&a" + QByteArray::number(i - 1) + ';';
        levels += "<!ENTITY a" + QByteArray::number(i) + " \"" + ten + "\">";
    }
    QTest::newRow("entities that multiply")
        << "<?xml version=\"1.0\"?><!DOCTYPE lumora [" + levels +
               "]><lumora><v><a>&a5;</a><b>0</b><c>0</c><d>0</d></v></lumora>"
        << QString();
    // A short entity declared inside the document is still replaced by its text: &six; becomes the
    // major number 6.
    QTest::newRow("within the limit")
        << QByteArray(
               "<!DOCTYPE lumora [<!ENTITY six \"6\">]><lumora><v><a>&six;</a><b>1</b>"
               "<c>0</c><d>0</d></v></lumora>")
        << u"6.1.0.0"_s;
    // The outside file is not read, but the document is not refused either. The reference yields
    // no text, so the first part is 0 and the others keep their values.
    QTest::newRow("external file")
        << QByteArray(
               "<!DOCTYPE lumora [<!ENTITY x SYSTEM \"file://@\">]><lumora><v><a>&x;</a>"
               "<b>1</b><c>0</c><d>0</d></v></lumora>")
        << u"0.1.0.0"_s;
    // Here the file would declare x. As it is not loaded, &x; stays without a value and the first
    // part is again 0.
    QTest::newRow("external parameter entity")
        << QByteArray(
               "<!DOCTYPE lumora [<!ENTITY % p SYSTEM \"file://@\"> %p;]><lumora><v>"
               "<a>&x;</a><b>1</b><c>0</c><d>0</d></v></lumora>")
        << u"0.1.0.0"_s;
}

void TestUpdate::entitiesAreNotExpanded() {
    QFETCH(QByteArray, document);
    QFETCH(QString, version);
    // @ is a file that would make the first number 9, or declare it so.
    QTemporaryDir dir;
    QFile file(dir.filePath(u"dokuz.xml"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The parameter entity needs a declaration in the file, the general entity just the bare
    // digit. Either way, reading the file would turn the first part into 9.
    file.write(document.contains("% p") ? "<!ENTITY x \"9\">" : "9");
    file.close();
    document.replace('@', QFile::encodeName(file.fileName()));
    const auto parts = VersionDocument::parse(document);
    // A refused document becomes an empty text, which keeps it apart from one that was read with
    // zeros, such as 0.1.0.0.
    QCOMPARE(parts ? VersionDocument::toText(*parts) : QString(), version);
}

void TestUpdate::noServerMeansNoRequest_data() {
    QTest::addColumn<QString>("server");
    QTest::newRow("unset") << QString();
    QTest::newRow("blank") << u"   "_s;
    QTest::newRow("not web") << u"file:///etc"_s;
}

void TestUpdate::noServerMeansNoRequest() {
    QFETCH(QString, server);
    CountingNetwork network;
    QTimer tmrVersion;
    tmrVersion.setInterval(0);
    VersionChecker checker({server, kSite}, &tmrVersion, &network);
    QSignalSpy finished(&checker, &VersionChecker::checkFinished);

    QVERIFY(!checker.start());
    QVERIFY(!checker.GetXMLCheckVers());
    tmrVersion.start();  // even a tick from elsewhere starts nothing
    // Two rounds give the 0 ms timer the chance to fire and anything its tick has posted the
    // chance to run.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(network.requests, 0);
    QCOMPARE(finished.size(), 0);
    // The test itself started the timer, so its standing still shows that the checker stopped it
    // on the tick.
    QVERIFY(!tmrVersion.isActive());
}

// Timers, signals and network need an event loop but no windows, so an application without a GUI
// is enough.
QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
