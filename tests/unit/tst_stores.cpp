// The credential store (real gnome-keyring in the test session) and the settings box.
#include "data/sources/local/Box.h"
#include "data/sources/local/CacheHelper.h"
#include "data/sources/local/HiveHelper.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// True when any file below the folder contains the text.
bool anyFileContains(const QString &folder, const QByteArray &text)
{
    // QDir::Hidden adds dot files to the search. A file that cannot be opened is passed over
    // rather than counted as a match.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

QString appData()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

// TestStores uses the real credential store through CacheHelper. Each resetForTests followed by
// init acts as a new run: the cached token is dropped and read again from the store.
class TestStores : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::init(); }

    void tokenSurvivesRestartOnlyInTheCredentialStore()
    {
        CacheHelper::resetForTests();
        QCoro::waitFor(CacheHelper::init());
        // This test needs a working store. Here saveData must report success, unlike the run
        // without a bus.
        QVERIFY(CacheHelper::isProtectedStoreAvailable());
        QVERIFY(QCoro::waitFor(CacheHelper::saveData(QStringLiteral("tok-3c1f9a"))));

        CacheHelper::resetForTests(); // a new run
        QCoro::waitFor(CacheHelper::init());
        QCOMPARE(CacheHelper::loadData(), std::optional<QString>(QStringLiteral("tok-3c1f9a")));
        // Both the data and the config folders are searched, so the token can live only in the
        // credential store and not in any file of the app.
        QVERIFY(!anyFileContains(appData(), "tok-3c1f9a"));
        QVERIFY(!anyFileContains(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation), "tok-3c1f9a"));

        // After removeData, a fresh init must find nothing, so the deletion reached the store
        // itself and not just the memory.
        QVERIFY(QCoro::waitFor(CacheHelper::removeData()));
        CacheHelper::resetForTests();
        QCoro::waitFor(CacheHelper::init());
        QCOMPARE(CacheHelper::loadData(), std::nullopt);
    }

    void plainTokenFromOlderInstallIsAcceptedAndMoved()
    {
        {
            // The QSettings object is scoped so it writes the INI file when destroyed, before init
            // reads it.
            QSettings legacy(CacheHelper::legacyFilePath(), QSettings::IniFormat);
            legacy.setValue(QStringLiteral("token"), QStringLiteral("legacy-77e2"));
        }
        CacheHelper::resetForTests();
        QCoro::waitFor(CacheHelper::init());
        // The plain token is accepted on the first start, and afterwards no file in the data
        // folder holds it. A second restart still finds it, so it was moved into the credential
        // store.
        QCOMPARE(CacheHelper::loadData(), std::optional<QString>(QStringLiteral("legacy-77e2")));
        QVERIFY(!anyFileContains(appData(), "legacy-77e2"));

        CacheHelper::resetForTests();
        QCoro::waitFor(CacheHelper::init());
        QCOMPARE(CacheHelper::loadData(), std::optional<QString>(QStringLiteral("legacy-77e2")));
        QCoro::waitFor(CacheHelper::removeData());
    }

    void boxKeepsValuesAcrossReopen()
    {
        QTemporaryDir dir;
        {
            // The first Box is scoped and destroyed before the reopen, so the values must come
            // back from the file. get with a default returns that default, 7, for a key that was
            // never stored.
            Box box(dir.filePath(QStringLiteral("settings.json")));
            QVERIFY(box.put(QStringLiteral("isDark"), false));
            QVERIFY(box.put(QStringLiteral("color"), QStringLiteral("ffb99250")));
        }
        Box reopened(dir.filePath(QStringLiteral("settings.json")));
        QCOMPARE(reopened.get(QStringLiteral("isDark")), QVariant(false));
        QCOMPARE(reopened.get(QStringLiteral("color")).toString(), QStringLiteral("ffb99250"));
        QCOMPARE(reopened.get(QStringLiteral("missing"), 7), QVariant(7));
    }

    // The corrupt file is kept aside (settings.json.corrupt) for recovery by hand.
    void corruptBoxCountsAsEmptyAndIsReplacedOnWrite_data()
    {
        // The rows cover JSON that breaks off, valid JSON that is not an object, bytes that are
        // not text, and an empty file.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated json") << QByteArray("{\"isDark\": fal");
        QTest::newRow("not an object") << QByteArray("[1,2,3]");
        // The length 12 is given explicitly so the leading zero byte is kept and does not end the
        // data.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe garbage", 12);
        QTest::newRow("empty file") << QByteArray();
    }

    void corruptBoxCountsAsEmptyAndIsReplacedOnWrite()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        // A corrupt file opens as an empty box, and the first put writes a fresh file that reopens
        // cleanly. The old bytes must reappear, unchanged, in the .corrupt copy beside it.
        Box box(path);
        QVERIFY(!box.contains(QStringLiteral("isDark")));
        QVERIFY(box.put(QStringLiteral("color"), QStringLiteral("ff0d4adb")));
        Box reopened(path);
        QCOMPARE(reopened.get(QStringLiteral("color")).toString(), QStringLiteral("ff0d4adb"));
        QFile aside(path + QStringLiteral(".corrupt"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
    }

    void hiveOpensTheSettingsBoxInTheDataFolder()
    {
        // HiveHelper::init places settings.json directly in the app data folder, whereas initAt
        // takes a folder of the caller's choice.
        QCoro::waitFor(HiveHelper::init());
        QCOMPARE(HiveHelper::settingBox().filePath(), appData() + QStringLiteral("/settings.json"));
    }
};

QTEST_GUILESS_MAIN(TestStores)
#include "tst_stores.moc"
