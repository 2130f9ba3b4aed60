// The update checker's own window under Xvfb, against the stand-in's signed feed:
// what it shows, keyboard use, and the window's identity on the desktop.
#include "app/AppStartup.h"
#include "core/config/AppConfig.h"
#include "data/sources/local/HiveHelper.h"
#include "presentation/update/UpdateChecker.h"
#include "support/FakeInstaller.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Each slot runs in declaration order against the one StandinProcess serving a signed appcast. The
// checker is configured once in initTestCase, so the install test finds the offer that was set up
// there.
class TestUpdateWindow : public QObject
{
    Q_OBJECT

    StandinProcess m_service;
    // Its address goes into the checker's Setup. The install test counts its handed list to see
    // how many packages the checker passed on.
    FakeInstaller m_installer;
    // One temporary directory holds the "box" folder given to HiveHelper and the "updates"
    // download folder. QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_downloads;
    // Parented to the test object, so it lives until the test object goes.
    QQmlApplicationEngine *m_engine = nullptr;
    // The update window as a child of the main window, looked up by its objectName; it stays null
    // until initTestCase finds it.
    QQuickWindow *m_window = nullptr;

    // Returns the item's text property, or a "<missing name>" marker when the window or item is
    // absent. A failed QCOMPARE then names the lookup that failed rather than showing an empty
    // string.
    QString textOf(const char *objectName) const
    {
        auto *item = m_window ? m_window->findChild<QQuickItem *>(QLatin1String(objectName)) : nullptr;
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(objectName));
    }

private slots:
    // The service must be running and its appcast set before useService, and AppConfig is read
    // only after that call. The checker is configured before the frame loads.
    void initTestCase()
    {
        TestEnvironment::init();
        QVERIFY(m_service.start());
        // The feed offers 1.1.0 while the checker is told it runs 1.0.0, so a check finds a newer
        // version.
        QVERIFY(m_service.setAppcast(QStringLiteral("good"), QStringLiteral("1.1.0")));
        TestEnvironment::useService(m_service);
        // The local store lives inside the temporary directory, next to the downloads.
        HiveHelper::initAt(m_downloads.filePath(QStringLiteral("box")));

        UpdateChecker::Setup setup;
        setup.feedUrl = AppConfig::current().updateFeedUrl();
        setup.publicKey = AppConfig::current().updateFeedPublicKey;
        setup.currentVersion = QStringLiteral("1.0.0");
        setup.installer = &m_installer;
        setup.downloadFolder = m_downloads.filePath(QStringLiteral("updates"));
        UpdateChecker::instance()->configure(setup);

        m_engine = new QQmlApplicationEngine(this);
        QVERIFY(TestEnvironment::loadFrame(*m_engine, QStringLiteral("auth")));
        QVERIFY(QTest::qWaitForWindowExposed(TestEnvironment::window(*m_engine)));
        // The update window belongs to the main window and must start hidden, because no check has
        // run yet.
        m_window = TestEnvironment::window(*m_engine)->findChild<QQuickWindow *>(QStringLiteral("updateWindow"));
        QVERIFY(m_window);
        QVERIFY(!m_window->isVisible());
    }

    // The X11 window class, the Wayland desktop file name and a 256 px icon must match the
    // packaged desktop entry.
    void theMainWindowCarriesTheApplicationsIconAndName()
    {
        QQuickWindow *main = TestEnvironment::window(*m_engine);
        QCOMPARE(main->title(), QStringLiteral("Quorvel"));
        QVERIFY(!QGuiApplication::windowIcon().isNull());
        QVERIFY(QGuiApplication::windowIcon().availableSizes().contains(QSize(256, 256)));
        // X11 names the window's class after the application; the desktop file must agree.
        QSettings desktop(QStringLiteral(QUORVEL_SOURCE_DIR "/packaging/linux/org.quorvel.Quorvel.desktop"), QSettings::IniFormat);
        QCOMPARE(desktop.value(QStringLiteral("Desktop Entry/StartupWMClass")).toString(), QCoreApplication::applicationName());
        // Wayland matches the window to the desktop file by its name, which is also the icon's.
        QCOMPARE(desktop.value(QStringLiteral("Desktop Entry/Icon")).toString(), QGuiApplication::desktopFileName());
    }

    // Drives the whole offer: check, window shown, text read, install started with Return, result
    // shown, window dismissed.
    void anOfferOpensItsWindowAndInstallsFromTheKeyboard()
    {
        UpdateChecker *checker = UpdateChecker::instance();
        checker->checkNow();
        // The long timeout covers fetching and verifying the feed from the service before the
        // window appears.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isVisible(), 20000);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCOMPARE(textOf("updateVersions"), QStringLiteral("Quorvel 1.1.0 is available; you have 1.0.0."));
        QVERIFY(textOf("updateNotes").contains(QLatin1String("Videos resume where you left them.")));
        // No '<' in the notes: markup from the feed must not reach the shown text.
        QVERIFY(!textOf("updateNotes").contains(QLatin1Char('<')));

        // Screenshots are saved only when QUORVEL_SNAPSHOT_DIR is set; otherwise the test takes
        // none.
        if (qEnvironmentVariableIsSet("QUORVEL_SNAPSHOT_DIR"))
            m_window->grabWindow().save(qEnvironmentVariable("QUORVEL_SNAPSHOT_DIR") + QStringLiteral("/update-offer.png"));
        // The install button has the focus; Return starts the download.
        QTRY_VERIFY(m_window->activeFocusItem());
        QCOMPARE(m_window->activeFocusItem()->objectName(), QStringLiteral("installButton"));
        QTest::keyClick(m_window, Qt::Key_Return);
        // Download, verification and hand-off can take a while. The state enum is compared as int
        // because that is the type checker->state() returns.
        QTRY_COMPARE_WITH_TIMEOUT(checker->state(), int(UpdateChecker::UpdateInstalled), 30000);
        // Exactly one package reaches the installer for one Return press.
        QCOMPARE(m_installer.handed.size(), 1);
        QCOMPARE(textOf("updateHeading"), QStringLiteral("Update installed"));
        QCOMPARE(textOf("updateStatus"), QStringLiteral("Quorvel 1.1.0 is installed. It starts the next time you open Quorvel."));
        // The status text must be both set and visible, not only set on a hidden item.
        auto *status = m_window->findChild<QQuickItem *>(QStringLiteral("updateStatus"));
        QVERIFY(status->isVisible());

        if (qEnvironmentVariableIsSet("QUORVEL_SNAPSHOT_DIR"))
            m_window->grabWindow().save(qEnvironmentVariable("QUORVEL_SNAPSHOT_DIR") + QStringLiteral("/update-window.png"));

        // Dismissing after an install must hide the window again.
        checker->dismiss();
        QTRY_VERIFY(!m_window->isVisible());
    }

    void cleanupTestCase()
    {
        // Hands the checker an empty Setup in place of the one that pointed at this object's
        // installer and temporary folders.
        UpdateChecker::instance()->configure({});
    }
};

// prepareToolkit runs before the QGuiApplication exists, and initToolkit runs after. The test
// object is built only once both have run.
int main(int argc, char **argv)
{
    AppStartup::prepareToolkit();
    QGuiApplication app(argc, argv);
    AppStartup::initToolkit();
    TestUpdateWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_update_window.moc"
