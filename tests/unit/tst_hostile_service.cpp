// The REST client against a hostile or broken service on loopback: redirects that
// would carry the token and the body elsewhere, compressed replies that inflate
// without end, connections that drop after the request went out, tokens that
// expire, and credentials written into the service's address.
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include "core/config/AppConfig.h"
#include "core/routes/Navigator.h"
#include "core/utils/Alerts.h"
#include "core/utils/MyLoading.h"
#include "core/utils/Session.h"
#include "data/sources/api/ApiService.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/resource.h>
#include <zlib.h>

using namespace std::chrono_literals;

namespace {

// Every message logged during a test, searched for text that has to appear or must not appear.
QStringList g_log;
// Only info messages of the API service's logging category, in order; tests compare this list with
// kCase3 or kCase4.
QStringList g_diagnostics;
// The handler that was active before capture, so non-debug output still reaches it.
QtMessageHandler g_previous = nullptr;

// Debug messages are kept for searching but not passed on; everything else is forwarded as well as
// kept.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_log << message;
    if (type == QtInfoMsg && context.category && QLatin1String(context.category) == QLatin1String("quorvel.api"))
        g_diagnostics << message;
    if (type != QtDebugMsg && g_previous)
        g_previous(type, context, message);
}

// The diagnostic sequences the tests expect: kCase3 for a dropped connection, which also brings a
// "No Network" snack, and kCase4 for a refused redirect or an oversized reply, which brings no
// snack.
const QStringList kCase3{QStringLiteral("---------------autherrr"), QStringLiteral("Network error"), QStringLiteral("case 3")};
const QStringList kCase4{QStringLiteral("---------------autherrr"), QStringLiteral("case 4"),
                         QStringLiteral("Problem connecting to the server. Please try again.")};

// A gzip stream of `size` zero bytes: about a thousandth of that on the wire.
QByteArray gzipOfZeros(qint64 size)
{
    // Zero-initialised so zalloc, zfree and opaque are null and zlib uses its own allocator.
    z_stream z{};
    // Window bits of 15 + 16 make zlib write a gzip header and trailer instead of a zlib stream;
    // level 9 keeps the output small.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // One 1 MiB block of zeros is fed again and again, so the full input never sits in memory.
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    // The condition is left >= 0 so that a size of 0 still runs once and emits a finished, empty
    // gzip stream.
    for (qint64 left = size; left >= 0;) {
        const qint64 piece = qMin<qint64>(left, zeros.size());
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        z.avail_in = uInt(piece);
        left -= piece;
        // Only the last piece finishes the stream; for 2 GiB that is the 2048th piece of 1 MiB.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // deflate is called until it leaves room in the 64 KiB buffer, meaning it has consumed
        // this piece and written all it can for now.
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        // Needed because left stays 0 after the last piece, and the loop condition alone would
        // never end.
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&z);
    return out;
}

// ru_maxrss is a high-water mark that never falls, so a difference shows how far the peak rose;
// dividing by 1024 treats it as KiB, as Linux reports it.
long peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

class TestHostileService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void compressedReplyIsCutAtTheLimitAsItInflates();
    void redirects_data();
    void redirects();
    void droppedConnectionIsNotSentAgain_data();
    void droppedConnectionIsNotSentAgain();
    void expiredTokenSignsOut();
    void credentialsInTheAddressStayOutOfTheLog();

private:
    // For example full("bomb") gives "/api/v1/bomb", the form in which faults are added and
    // recorded requests are looked up.
    static QString full(const QString &path) { return QStringLiteral("/api/v1/") + path; }

    // The service process on loopback: faults are added per path and the requests it received can
    // be read back.
    StandinProcess m_service;
    // Every snack text requested from Alerts during the current test.
    QList<QString> m_snacks;
    // Holds the picture uploaded by the form row.
    QTemporaryDir m_files;
};

void TestHostileService::initTestCase()
{
    TestEnvironment::init();
    QVERIFY(m_service.start());
    // Installed after the service has started, so what the tests capture is the client's own
    // output.
    g_previous = qInstallMessageHandler(capture);
    connect(Alerts::instance(), &Alerts::snackRequested, this, [this](int, const QString &message) { m_snacks << message; });
}

void TestHostileService::init()
{
    // Each test points the client back at the main service, since expiredTokenSignsOut switches it
    // to another process.
    TestEnvironment::useService(m_service);
    // Ten seconds for each timeout, so a slow reply is not mistaken for the failures under test.
    ApiService::instance().setTimeouts({10s, 10s, 10s});
    // Clears the faults and recorded requests left by the previous test or data row.
    QVERIFY(m_service.clearFaults());
    QVERIFY(m_service.clearRequests());
    // Hides any leftover loading overlay, which cleanup then expects to stay hidden.
    MyLoading::dismis();
    m_snacks.clear();
    g_log.clear();
    g_diagnostics.clear();
}

void TestHostileService::cleanup()
{
    // Every request, failed or not, has to take its loading indicator down again.
    QVERIFY(!MyLoading::instance()->isLoadingShown());
}

// First of the tests: the peak memory of the process is still that of its start.
void TestHostileService::compressedReplyIsCutAtTheLimitAsItInflates()
{
    const qint64 inflated = qint64(2) << 30; // 2 GiB of zeros in about 2 MB
    const QByteArray bomb = gzipOfZeros(inflated);
    // Proves the body really is compressed, so what is tested is inflation rather than a large
    // transfer.
    QVERIFY(bomb.size() < 4 * 1024 * 1024);
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("bomb"))},
                                {"action", "reply"},
                                {"status", 200},
                                {"content_type", "application/octet-stream"},
                                {"headers", QJsonObject{{"Content-Encoding", "gzip"}}},
                                {"body_base64", QString::fromLatin1(bomb.toBase64())}}));
    // Measured just before the request, so growth of the peak during it comes from handling the
    // reply.
    const long before = peakResidentMiB();
    QVERIFY(!QCoro::waitFor(ApiService::instance().getData(QStringLiteral("tok"), QStringLiteral("bomb"))));
    const long grown = peakResidentMiB() - before;
    qInfo("peak memory grew by %ld MiB for a reply inflating to %lld MiB", grown, inflated >> 20);
    QCOMPARE(g_diagnostics, kCase4);
    QVERIFY(m_snacks.isEmpty());
    QVERIFY(g_log.filter(QStringLiteral("reply body over")).size() >= 1);
    // The 32 MiB kept, the buffers around it and a margin; far from the 2 GiB.
    QVERIFY2(grown < 256, qPrintable(QString::number(grown)));
}

void TestHostileService::redirects_data()
{
    QTest::addColumn<QString>("location");  // %other: a second listener's port; %self: the service's
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("followed");

    // A count of 1 lets the fault answer once; the loop row keeps pointing back at itself 50
    // times. Only the GET to a path on the same service is expected to be followed.
    QTest::newRow("307 to another port") << "http://127.0.0.1:%other/api/v1/steal" << 1 << false;
    QTest::newRow("308 to another host name") << "http://localhost:%self/api/v1/free-videos?page=1" << 1 << false;
    QTest::newRow("302 to https") << "https://127.0.0.1:%self/api/v1/free-videos?page=1" << 1 << false;
    QTest::newRow("to ftp") << "ftp://127.0.0.1:%other/passwords" << 1 << false;
    QTest::newRow("to a file") << "file:///etc/passwd" << 1 << false;
    QTest::newRow("loop") << "/api/v1/redirected" << 50 << false;
    QTest::newRow("307 within the service") << "/api/v1/landed" << 1 << true;
    // Its body would be sent a second time, which a member's action never is.
    QTest::newRow("307 of a POST within the service") << "/api/v1/landed" << 1 << false;
}

void TestHostileService::redirects()
{
    QFETCH(QString, location);
    QFETCH(int, count);
    QFETCH(bool, followed);
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost));
    // The placeholders are filled at run time because both ports are chosen by the system.
    location.replace(QStringLiteral("%other"), QString::number(other.serverPort()))
        .replace(QStringLiteral("%self"), QString::number(m_service.apiBase().port()));
    // The status comes from the row name: "302..." gives 302, "308..." gives 308, and every other
    // row, "to ftp", "to a file" and "loop" included, gets 307.
    const int status = QByteArray(QTest::currentDataTag()).startsWith("302") ? 302
                       : QByteArray(QTest::currentDataTag()).startsWith("308") ? 308 : 307;
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("redirected"))},
                                {"action", "reply"},
                                {"status", status},
                                {"count", count},
                                {"headers", QJsonObject{{"Location", location}}},
                                {"body", "{}"}}));
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("landed"))}, {"action", "reply"}, {"status", 200}, {"body", R"({"data": []})"}}));

    // A sign-in: the password and the token are what must not travel elsewhere.
    // The redirect that is followed is that of a GET, whose token goes along.
    const auto reply = followed
        ? QCoro::waitFor(ApiService::instance().getData(QStringLiteral("member-token"), QStringLiteral("redirected")))
        : QCoro::waitFor(ApiService::instance().postData(
              QStringLiteral("redirected"),
              ApiBody{{QStringLiteral("email"), QStringLiteral("m@example.com")}, {QStringLiteral("password"), QStringLiteral("secret-pass")}},
              false, QStringLiteral("member-token")));
    // Gives a stray connection time to reach the other listener before it is checked.
    QTest::qWait(100);
    QVERIFY2(!other.hasPendingConnections(), "something went to the other listener");
    if (followed) {
        // On failure prints the log lines marked "!!!".
        QVERIFY2(reply, qPrintable(g_log.filter(QStringLiteral("!!!")).join(QLatin1Char('\n'))));
        QVERIFY(reply->data.toObject().value(QStringLiteral("data")).isArray());
        QVERIFY(g_diagnostics.isEmpty());
        // The service recorded exactly one request to the landing path, and it carried the
        // member's bearer token.
        const QJsonArray landed = m_service.requests(full(QStringLiteral("landed")));
        QCOMPARE(landed.size(), 1);
        QCOMPARE(landed.at(0).toObject().value(QStringLiteral("headers")).toObject().value(QStringLiteral("Authorization")).toString(),
                 QStringLiteral("Bearer member-token"));
        return;
    }
    QVERIFY(!reply);
    QCOMPARE(g_diagnostics, kCase4);
    QVERIFY(m_snacks.isEmpty());
    // Relative locations have no address to look for, so only absolute ones are checked.
    if (location.startsWith(QLatin1String("http")) || location.startsWith(QLatin1String("ftp")) || location.startsWith(QLatin1String("file"))) {
        // The refused address is in the log, for whoever looks into it.
        QVERIFY2(g_log.filter(location.section(QLatin1Char('/'), 0, 2)).size() >= 1, qPrintable(g_log.join(QLatin1Char('\n'))));
    }
    // The password sent in the body must not appear in any message.
    QVERIFY(g_log.filter(QStringLiteral("secret-pass")).isEmpty());
}

void TestHostileService::droppedConnectionIsNotSentAgain_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("form");
    QTest::newRow("POST JSON") << QByteArray("POST") << false;
    QTest::newRow("POST form with a file") << QByteArray("POST") << true;
    QTest::newRow("POST without a body") << QByteArray("POST-EMPTY") << false;
    QTest::newRow("PUT") << QByteArray("PUT") << false;
}

void TestHostileService::droppedConnectionIsNotSentAgain()
{
    QFETCH(QByteArray, method);
    QFETCH(bool, form);
    // Only the first request is dropped: a second try would be answered.
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("order"))}, {"action", "drop"}, {"count", 1}}));
    // Answers any second attempt at the same path successfully, so a resend would turn the
    // expected failure into a reply.
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("order"))}, {"action", "reply"}, {"status", 200}, {"body", "{}"}}));
    ApiService &api = ApiService::instance();
    std::optional<ApiReply> reply;
    if (method == "PUT") {
        reply = QCoro::waitFor(api.putData(ApiBody{{QStringLiteral("n"), 1}}, QStringLiteral("tok"), QStringLiteral("order")));
    } else if (method == "POST-EMPTY") {
        reply = QCoro::waitFor(api.postData(QStringLiteral("order")));
    } else if (form) {
        QFile picture(m_files.filePath(QStringLiteral("id.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        // The eight-byte PNG signature and 300 KiB of filler, giving a multipart body far larger
        // than the JSON rows.
        picture.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300 * 1024, 'x'));
        picture.close();
        reply = QCoro::waitFor(api.postData(
            QStringLiteral("order"),
            ApiBody{{QStringLiteral("name"), QStringLiteral("N")},
                    {QStringLiteral("identification_card"), QVariant::fromValue(ApiFile{picture.fileName(), QStringLiteral("id.png")})}},
            true));
    } else {
        reply = QCoro::waitFor(api.postData(QStringLiteral("order"), ApiBody{{QStringLiteral("n"), 1}}));
    }
    QVERIFY(!reply);
    // Exactly one request reached the service, so the dropped one was not sent again.
    QCOMPARE(m_service.requests(full(QStringLiteral("order"))).size(), 1);
    QCOMPARE(m_snacks, QList<QString>{QStringLiteral("No Network")});
    QCOMPARE(g_diagnostics, kCase3);
}

void TestHostileService::expiredTokenSignsOut()
{
    StandinProcess shortLived;
    // The three-second wait below is meant to outlast the lifetime passed here.
    QVERIFY(shortLived.start({QStringLiteral("--token-lifetime"), QStringLiteral("2")}));
    TestEnvironment::useService(shortLived);
    const QJsonObject login = QJsonObject{{"email", "demo@example.com"}, {"password", "demo12345"}};
    int status = 0;
    // Signs in directly against the service, not through the client, and fills status with the
    // HTTP code.
    const QString token = shortLived.call("POST", full(QStringLiteral("auth/login")), QJsonDocument(login).toJson(), {}, &status)
                              .object().value(QStringLiteral("token")).toString();
    QCOMPARE(status, 200);
    // The fresh token is accepted first, so the later failure comes from its expiry alone.
    QVERIFY(QCoro::waitFor(ApiService::instance().getData(token, QStringLiteral("auth/user-data"))));

    // A home screen and a stored session give the sign-out something to undo.
    Navigator::instance()->reset();
    Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
    Session::instance()->setSessionToken(token);
    QTest::qWait(3000); // unused for longer than its lifetime
    QVERIFY(!QCoro::waitFor(ApiService::instance().getData(token, QStringLiteral("auth/user-data"))));
    QCOMPARE(m_snacks, QList<QString>{QStringLiteral("Unauthenticated.")});
    // The route stack is replaced by the sign-in route alone, and the stored token is cleared.
    QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
    QCOMPARE(Session::instance()->sessionToken(), QString());
    // Leaves the navigator empty for whatever runs after this test.
    Navigator::instance()->reset();
}

void TestHostileService::credentialsInTheAddressStayOutOfTheLog()
{
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("free-videos"))}, {"action", "reply"}, {"status", 200}, {"body", "{}"}}));
    // Works on a copy and sets it back as the current configuration, so requests are built from a
    // base that carries a user name and password.
    AppConfig config = AppConfig::current();
    QUrl base = config.apiBase;
    base.setUserName(QStringLiteral("operator"));
    base.setPassword(QStringLiteral("hunter2-secret"));
    config.apiBase = base;
    AppConfig::setCurrent(config);
    // No token: the request still has to succeed with the credentials in the address.
    QVERIFY(QCoro::waitFor(ApiService::instance().getData(QString(), QStringLiteral("free-videos"))));
    // Something has to have been logged, so the two filters below are not empty merely because
    // nothing was written.
    QVERIFY(!g_log.isEmpty());
    QVERIFY2(g_log.filter(QStringLiteral("hunter2")).isEmpty(), qPrintable(g_log.join(QLatin1Char('\n'))));
    QVERIFY(g_log.filter(QStringLiteral("operator")).isEmpty());
}

QTEST_GUILESS_MAIN(TestHostileService)
#include "tst_hostile_service.moc"
