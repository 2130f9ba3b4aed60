// The update checker against the stand-in's signed feed, with a fake installer
// that records what it was handed.
#include "data/sources/local/HiveHelper.h"
#include "presentation/update/UpdateChecker.h"
#include "support/FakeInstaller.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestUpdateChecker : public QObject
{
    Q_OBJECT

    StandinProcess m_service;
    // m_box lasts as long as the test object, so a skipped version written to its settings file
    // can be read back by a later HiveHelper::initAt.
    QTemporaryDir m_box;

    // Members are destroyed in reverse order, so checker goes first while the installer it points
    // to and the downloads folder still exist.
    struct Rig {
        FakeInstaller installer;
        QTemporaryDir downloads;
        UpdateChecker checker{nullptr};
    };

    // The Rig lives on the heap, so the address of its installer that is stored in setup stays
    // valid for as long as the Rig exists.
    std::unique_ptr<Rig> rig(const QString &key)
    {
        auto r = std::make_unique<Rig>();
        UpdateChecker::Setup setup;
        QUrl feed = m_service.apiBase();
        feed.setPath(QStringLiteral("/appcast.xml"));
        setup.feedUrl = feed;
        setup.publicKey = key;
        setup.currentVersion = QStringLiteral("1.0.0");
        setup.installer = &r->installer;
        // The "updates" subfolder is not created here. Tests later check that it holds no leftover
        // files.
        setup.downloadFolder = r->downloads.filePath(QStringLiteral("updates"));
        r->checker.configure(setup);
        return r;
    }

    static bool check(UpdateChecker &checker)
    {
        // wait returns true only if checkFinished arrives within 30 s.
        QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
        checker.checkNow();
        return finished.wait(30000);
    }

    static bool installed(UpdateChecker &checker)
    {
        checker.install();
        // qWaitFor polls until the install either succeeds or fails, so both outcomes return true
        // and the caller checks which one happened. It returns false only after 60 s with neither.
        return QTest::qWaitFor([&] { return checker.state() == UpdateChecker::UpdateInstalled || checker.state() == UpdateChecker::UpdateFailed; }, 60000);
    }

    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase()
    {
        TestEnvironment::init();
        QVERIFY(m_service.start());
        // An empty key would fail every good-update case, since the checker verifies the signature
        // with it.
        QVERIFY(!m_service.updateKey().isEmpty());
    }

    void init()
    {
        HiveHelper::initAt(m_box.path());
        HiveHelper::settingBox().put(UpdateChecker::skippedVersionKey(), QString());
        QVERIFY(m_service.setAppcast(QStringLiteral("good"), QStringLiteral("1.1.0")));
    }

    void aGoodUpdateIsDownloadedVerifiedAndHandedOver()
    {
        auto r = rig(m_service.updateKey());
        QVERIFY(check(r->checker));
        QCOMPARE(r->checker.state(), int(UpdateChecker::UpdateAvailable));
        QVERIFY(r->checker.windowShown());
        QCOMPARE(r->checker.version(), QStringLiteral("1.1.0"));
        QVERIFY(r->checker.notes().contains(QLatin1String("What is new")));
        // The notes keep the feed's text but no markup, so no '<' is left.
        QVERIFY(!r->checker.notes().contains(QLatin1Char('<')));

        QSignalSpy progress(&r->checker, &UpdateChecker::progressChanged);
        QVERIFY(installed(r->checker));
        QCOMPARE(r->checker.state(), int(UpdateChecker::UpdateInstalled));
        QVERIFY(progress.count() >= 1);
        // After a good install the whole file was received. The installer was handed exactly one
        // file, of totalBytes, from inside the downloads folder, and the updates folder was
        // emptied afterwards.
        QCOMPARE(r->checker.receivedBytes(), r->checker.totalBytes());
        QCOMPARE(r->installer.handed.size(), 1);
        QCOMPARE(r->installer.handed[0].bytes.size(), r->checker.totalBytes());
        QVERIFY(r->installer.handed[0].path.startsWith(r->downloads.path()));
        QVERIFY(r->checker.message().contains(QLatin1String("1.1.0")));
        QVERIFY(filesIn(r->downloads.filePath(QStringLiteral("updates"))).isEmpty());
    }

    void aFaultyUpdateNeverReachesTheInstaller_data()
    {
        // Each row names the feed variant m_service serves, whether the checker gets the key,
        // whether an offer is shown, and the exact sentence expected. The first four rows are
        // offered but must fail at install. The last two fail during the check itself.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("sentence"); // the window's, or the check's when nothing is offered

        QTest::newRow("bad signature") << "bad-signature" << true << true
                                       << "The update's signature does not match the publisher's key, so it was not installed.";
        QTest::newRow("wrong length") << "wrong-length" << true << true
                                      << "The downloaded update is larger than announced, so it was not installed.";
        QTest::newRow("truncated download") << "truncated" << true << true
                                            << "The download of the update broke off, so it was not installed.";
        QTest::newRow("no key configured") << "good" << false << true
                                           << "No key to check updates with is configured, so the update was not installed.";
        QTest::newRow("feed not XML") << "not-xml" << true << false << "The update feed is not well-formed XML.";
        QTest::newRow("50 MB feed") << "huge" << true << false << "The update feed is too large.";
    }

    void aFaultyUpdateNeverReachesTheInstaller()
    {
        QFETCH(QString, variant);
        QFETCH(bool, withKey);
        QFETCH(bool, offered);
        QFETCH(QString, sentence);

        QVERIFY(m_service.setAppcast(variant));
        // Old request records are cleared so that the later request check sees only this test's
        // fetches.
        QVERIFY(m_service.clearRequests());
        // An empty key is how a checker with no configured key is set up.
        auto r = rig(withKey ? m_service.updateKey() : QString());
        QVERIFY(check(r->checker));
        QCOMPARE(r->checker.windowShown(), offered);
        if (!offered) {
            QCOMPARE(r->checker.state(), int(UpdateChecker::UpdateIdle));
            QCOMPARE(r->checker.lastCheckProblem(), sentence);
            return;
        }
        // Failure must leave the installer untouched and the updates folder empty, whatever the
        // cause.
        QVERIFY(installed(r->checker));
        QCOMPARE(r->checker.state(), int(UpdateChecker::UpdateFailed));
        QCOMPARE(r->checker.message(), sentence);
        QVERIFY(r->installer.handed.isEmpty());
        QVERIFY(filesIn(r->downloads.filePath(QStringLiteral("updates"))).isEmpty());
        if (!withKey) // nothing is fetched that could not be checked
            QVERIFY(m_service.requests(QStringLiteral("/updates/quorvel_1.1.0_amd64.deb")).isEmpty());
        QVERIFY(r->checker.windowShown()); // the window stays to say why
    }

    void aSkippedVersionIsRememberedUntilANewerOne()
    {
        {
            // skipThisVersion hides the window and stores 1.1.0 in the settings box. The scope
            // ends this checker before the next run starts.
            auto r = rig(m_service.updateKey());
            QVERIFY(check(r->checker));
            QVERIFY(r->checker.windowShown());
            r->checker.skipThisVersion();
            QVERIFY(!r->checker.windowShown());
        }
        QCOMPARE(HiveHelper::settingBox().get(UpdateChecker::skippedVersionKey()).toString(), QStringLiteral("1.1.0"));
        HiveHelper::initAt(m_box.path()); // the next run reads the box from its file
        auto r = rig(m_service.updateKey());
        // After the box is read again from its file, a check that finds the same 1.1.0 shows
        // nothing and stays idle.
        QVERIFY(check(r->checker));
        QVERIFY(!r->checker.windowShown());
        QCOMPARE(r->checker.state(), int(UpdateChecker::UpdateIdle));

        // 1.2.0 is newer than the skipped 1.1.0, so the same checker offers it.
        QVERIFY(m_service.setAppcast(QStringLiteral("good"), QStringLiteral("1.2.0")));
        QVERIFY(check(r->checker));
        QVERIFY(r->checker.windowShown());
        QCOMPARE(r->checker.version(), QStringLiteral("1.2.0"));
    }

    void remindMeLaterOffersAgainAtTheNextPeriodicCheck()
    {
        auto r = rig(m_service.updateKey());
        // A 300 ms period lets several periodic checks happen within the test's waits.
        r->checker.setCheckIntervalMs(300);
        QSignalSpy finished(&r->checker, &UpdateChecker::checkFinished);
        r->checker.start();
        QTRY_VERIFY_WITH_TIMEOUT(r->checker.windowShown(), 30000);
        // remindLater hides the window without storing a skip, so a later periodic check offers
        // 1.1.0 again. The rise in finished checks shows the new offer came from such a check.
        r->checker.remindLater();
        QVERIFY(!r->checker.windowShown());
        const int checksBefore = finished.count();
        QTRY_VERIFY_WITH_TIMEOUT(r->checker.windowShown(), 30000);
        QVERIFY(finished.count() > checksBefore);
        QCOMPARE(r->checker.version(), QStringLiteral("1.1.0"));

        // While an offer is on screen, periodic checks leave it alone.
        const int shownAt = finished.count();
        // One second spans about three 300 ms periods, yet no check may finish while the offer is
        // on screen.
        QTest::qWait(1000);
        QCOMPARE(finished.count(), shownAt);
    }
};

QTEST_MAIN(TestUpdateChecker)
#include "tst_update_checker.moc"
