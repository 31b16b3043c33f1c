// The update check through the main window, against a server on loopback: a
// newer version is told in the message box, and the home view asks for the
// installer.
#include "mainwindow/frm_icerik.h"
#include "support/mainparts.h"
#include "support/windowfixture.h"
#include "testhttpserver.h"
#include "update/notice/updatenotice.h"
#include "update/versionchecker.h"
#include "webview/webview.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace lumora;
using lumora::testwindows::MainFixture;

namespace {

QByteArray versionDocument(const char* last) {
    return QByteArray("<lumora><version><a>5</a><b>1</b><c>1</c><d>") + last +
           "</d></version></lumora>";
}

}  // namespace

class TestUpdateNotice : public QObject {
    Q_OBJECT

    void setServer(MainFixture& f, const QString& address) {
        // The tests call this before they build the UpdateNotice and load the window, so the
        // address is in place whenever the settings are read.
        const QString key = u"SOFTWARE\\Lumora\\Update"_s;
        f.api->AnahtarOlustur(key, reg::HKEY_CURRENT_USER);
        f.api->AnahtarDegerYaz(key, u"Server"_s, address, 1);
        f.api->AnahtarDegerYaz(key, u"WebSite"_s, u"www.lumora.example"_s, 1);
    }

  private Q_SLOTS:
    void newerVersionIsToldAndItsInstallerAskedFor() {
        TestHttpServer server;
        QVERIFY(server.listen());
        // Answers are handed out in order of request: first the version document, then two bytes
        // standing for the installer, repeated for any later request.
        server.setAnswers({{200, versionDocument("6")}, {200, QByteArray("MZ")}});
        MainFixture f;
        setServer(f, server.address());
        UpdateNotice notice(*f.mdi);
        QSignalSpy finished(&notice.checker(), &update::VersionChecker::checkFinished);
        QVERIFY(f.mdi->load());
        // The test does not start the timer itself; it only shortens the wait for the check that
        // the window's own timer drives.
        testing::parts(f.mdi).tmrVersion->setInterval(10);

        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(!testing::parts(f.mdi).tmrVersion->isActive());
        const auto& messages = f.recorded.messages;
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().icon, QMessageBox::Information);
        QCOMPARE(messages.first().title, u"Yeni Versiyon"_s);
        QCOMPARE(messages.first().text,
                 u"Lumora programının yeni versiyonunu \r\nwww.lumora.example adresinden "
                 u"yükleyebilirsiniz."_s);
        // The installer is requested by the home view in its own time, possibly after
        // checkFinished, so the server's paths are polled.
        QTRY_VERIFY_WITH_TIMEOUT(server.paths().contains(u"/download/prog/lumora.exe"_s), 10000);
    }

    // With the content window closed, the offer opens it again on the way.
    void installerOfferReopensTheContentWindow() {
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setAnswers({{200, versionDocument("6")}, {200, QByteArray("MZ")}});
        MainFixture f;
        setServer(f, server.address());
        UpdateNotice notice(*f.mdi);
        QVERIFY(f.mdi->load());
        testing::parts(f.mdi).mnu_Icerik->trigger();
        // Closing may take some turns of the event loop, so the window's disappearance is waited
        // for before the menu tick is read.
        QTRY_VERIFY(!f.mdi->contentWindow());
        QVERIFY(!testing::parts(f.mdi).mnu_Icerik->isChecked());

        // Shortened only now, with the window gone. Done earlier, the offer could arrive while the
        // window was still open and would prove nothing about reopening it.
        testing::parts(f.mdi).tmrVersion->setInterval(10);
        QTRY_VERIFY_WITH_TIMEOUT(server.paths().contains(u"/download/prog/lumora.exe"_s), 20000);
        QCOMPARE(f.recorded.messages.size(), 1);
        QVERIFY(f.mdi->contentWindow() && f.mdi->contentFrame()->isVisible());
        QVERIFY(testing::parts(f.mdi).mnu_Icerik->isChecked());
        QVERIFY(f.mdi->grab().save(testwindows::shotPath(u"installer-offer.png"_s)));
    }

    void sameVersionSaysNothing() {
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setAnswers({{200, versionDocument("5")}});
        MainFixture f;
        setServer(f, server.address());
        UpdateNotice notice(*f.mdi);
        QSignalSpy finished(&notice.checker(), &update::VersionChecker::checkFinished);
        QVERIFY(f.mdi->load());
        testing::parts(f.mdi).tmrVersion->setInterval(10);
        // Waiting for the end of the check matters: without it, an empty message list could just
        // mean that nothing had been fetched yet.
        QVERIFY(finished.wait(20000));
        QVERIFY(f.recorded.messages.isEmpty());
        QVERIFY(!testing::parts(f.mdi).tmrVersion->isActive());
        // The exact list also shows that the installer was not requested and the document was
        // fetched once.
        QCOMPARE(server.paths(), QStringList{u"/download/prog/lumoraversion.xml"_s});
    }
};

QTEST_MAIN(TestUpdateNotice)
#include "tst_updatenotice.moc"
