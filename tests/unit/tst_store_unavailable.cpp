// Without any credential store the token is kept for this run only, never in a file.
#include "data/sources/local/CacheHelper.h"
#include "data/sources/local/KeychainStore.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QDirIterator>
#include <QStandardPaths>
#include <QTest>

// TestStoreUnavailable runs with a session bus address that leads nowhere, so CacheHelper finds no
// protected store and must hold the token in memory instead.
class TestStoreUnavailable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::init();
        // The 3 s limit keeps the keychain attempt from delaying the test for long when nothing
        // ever answers.
        KeychainStore::setTimeoutMs(3000);
    }

    void tokenLivesInMemoryOnly()
    {
        QCoro::waitFor(CacheHelper::init());
        QVERIFY(!CacheHelper::isProtectedStoreAvailable());
        // saveData reports false because the protected store was not reached. loadData still
        // returns the token from memory for this run.
        QVERIFY(!QCoro::waitFor(CacheHelper::saveData(QStringLiteral("mem-only-51d0"))));
        QCOMPARE(CacheHelper::loadData(), std::optional<QString>(QStringLiteral("mem-only-51d0")));

        // Every file under the app data folder is opened and read, to prove no file took the token
        // as a fallback.
        QDirIterator it(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("mem-only-51d0"), qPrintable(file.fileName()));
        }
        QVERIFY(QCoro::waitFor(CacheHelper::removeData()));
        QCOMPARE(CacheHelper::loadData(), std::nullopt);
    }
};

// A custom main is used so that the bus address is set before the application object exists and
// before any D-Bus connection is attempted.
int main(int argc, char **argv)
{
    // No session bus: the Secret Service cannot be reached.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-bus");
    QCoreApplication app(argc, argv);
    TestStoreUnavailable test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_store_unavailable.moc"
