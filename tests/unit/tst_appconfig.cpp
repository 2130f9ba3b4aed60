// Reading the client's configuration file: which service addresses it accepts.
#include "core/config/AppConfig.h"

#include <QTemporaryDir>
#include <QtTest>

class TestAppConfig : public QObject
{
    Q_OBJECT

private slots:
    // The token and passwords go to apiBase: in clear only to this computer.
    void serviceAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://service.example/api/v1/" << true;
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080/api/v1/" << true;
        QTest::newRow("http to another loopback address") << "http://127.0.0.2:8080/api/v1/" << true;
        // The host name is compared without regard to case.
        QTest::newRow("http to localhost") << "http://LocalHost:8080/api/v1/" << true;
        QTest::newRow("http to ::1") << "http://[::1]:8080/api/v1/" << true;
        QTest::newRow("http to a host name") << "http://service.example/api/v1/" << false;
        QTest::newRow("http to a private address") << "http://192.168.1.10/api/v1/" << false;
        QTest::newRow("http to a name that starts like loopback") << "http://127.0.0.1.example/api/v1/" << false;
        QTest::newRow("http to localhost's look-alike") << "http://localhost.example/api/v1/" << false;
        // ftp is refused even to a loopback address: only https anywhere, or http to this
        // computer, is accepted.
        QTest::newRow("ftp") << "ftp://127.0.0.1/api/v1/" << false;
    }

    void serviceAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Besides the address under test, the file always carries a valid https second base. The
        // last check shows that a refused apiBase does not discard the rest of the file.
        file.write(QStringLiteral("{\"apiBase\": \"%1\", \"vimeoApiBase\": \"https://api.vimeo.com/\"}").arg(address).toUtf8());
        file.close();

        const AppConfig config = AppConfig::load(path);
        // A refused address leaves apiBase empty and fills problem; an accepted one leaves problem
        // empty.
        QCOMPARE(config.apiBase.isEmpty(), !accepted);
        QCOMPARE(config.problem.isEmpty(), accepted);
        if (!accepted) {
            // The problem text names the key with its quotes, so the user can find the wrong entry
            // in the file.
            QVERIFY2(config.problem.contains(QStringLiteral("\"apiBase\"")), qPrintable(config.problem));
            QVERIFY(config.updateFeedUrl().isEmpty()); // nothing at all is fetched from it
        }
        QCOMPARE(config.vimeoApiBase, QUrl(QStringLiteral("https://api.vimeo.com/")));
    }
};

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_appconfig.moc"
