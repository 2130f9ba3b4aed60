// The REST client against the real stand-in service on loopback: every kind of
// failure and how it is reported, the bearer header's carry-over, bodies, forms,
// the loading overlay and what reaches the log.
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include "core/config/AppConfig.h"
#include "core/routes/Navigator.h"
#include "core/utils/Alerts.h"
#include "core/utils/MyLoading.h"
#include "core/utils/Session.h"
#include "data/sources/api/ApiService.h"
#include "presentation/feedback/FeedbackReporter.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// One captured log message; the category is an empty string when the message context carries none.
struct LogLine {
    QtMsgType type;
    QString category;
    QString text;
};
// Every message captured since init() last cleared it. capture() fills it, and diagnosticLines()
// and allLogText() read it in arrival order.
QList<LogLine> g_log;
// The handler that was active before capture() was installed. Captured messages are passed on to
// it so that normal output still appears.
QtMessageHandler g_previous = nullptr;

// Records every message in g_log. It then forwards non-debug messages to the previous handler;
// debug messages are forwarded too when QUORVEL_TEST_VERBOSE is set.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_log.append({type, QString::fromLatin1(context.category ? context.category : ""), message});
    // The variable is static, so the environment is read only once, on the first message, and
    // changing it later in the run has no effect.
    static const bool verbose = qEnvironmentVariableIsSet("QUORVEL_TEST_VERBOSE");
    // Nothing is forwarded while g_previous is null, but the message has already been recorded.
    if ((type != QtDebugMsg || verbose) && g_previous)
        g_previous(type, context, message);
}

// The diagnostic lines of the REST client (its info lines), in order.
QStringList diagnosticLines()
{
    // Keeps only info-level messages in the quorvel.api category, in order. Warnings, debug lines
    // and other categories never reach the expected-line comparisons.
    QStringList lines;
    for (const LogLine &line : g_log)
        if (line.category == QLatin1String("quorvel.api") && line.type == QtInfoMsg)
            lines << line.text;
    return lines;
}

// Returns the text of every captured message, whatever its category or level. The masking tests
// search it for secrets that must be absent and for masks that must be present.
QStringList allLogText()
{
    QStringList lines;
    for (const LogLine &line : g_log)
        lines << line.text;
    return lines;
}

// Posts {"n":1} to path and sets *done once the post has finished, whether it failed or not. The
// caller must keep the bool alive until the task completes, because the coroutine writes through
// the pointer.
QCoro::Task<> runPost(QString path, bool *done)
{
    // Built outside the co_await: GCC 12 cannot take QStringLiteral inside one.
    ApiBody body{{QStringLiteral("n"), 1}};
    // twoPostsShareOneOverlay checks the overlay right after runPost returns. That check only
    // works because postData raises the overlay before this first suspension.
    co_await ApiService::instance().postData(path, body);
    *done = true;
}

// Expected diagnostic lines that several tests share. A timeout, whether on connect or on receive,
// ends with the first two lines.
const QString kTimeoutLine1 = QStringLiteral("case 1");
const QString kTimeoutLine2 = QStringLiteral("Server is not reachable. Please verify your internet connection and try again");
// The last line of case 4, which covers refused connections, no configured service, send stalls
// and oversized replies. None of these shows a snack.
const QString kCase4Line2 = QStringLiteral("Problem connecting to the server. Please try again.");

} // namespace

// Each private slot is a test. initTestCase runs once, and init and cleanup wrap every test
// because the singletons they reset outlive the tests.
class TestApiService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void failureRows_data();
    void failureRows();
    void failureOfNoParticularKindShowsNothing();
    void resultsCarryTheFailureAndShowNothing_data();
    void resultsCarryTheFailureAndShowNothing();
    void refusedConnection();
    void noServiceConfigured();
    void sendStallIsASendTimeout();
    void connectTimeout();
    void unauthorisedSignsOut();

    void bearerHeaderCarriesOver();
    void emptyQueryEntriesRemoved();
    void tricklingReplyIsNotCut();
    void nonJsonSuccessBody();
    void twoPostsShareOneOverlay();
    void jsonKeysInOrderAndSecretsMasked();
    void multipartFormInOrderWithFiles();
    void unreadableFormFile();

private:
    // Resolves a relative path against the service's API base. A path with no leading slash is
    // appended after the base's last slash.
    QUrl url(const QString &path) const { return m_service.apiBase().resolved(QUrl(path)); }
    // Gives the path as the service records it, for example "carry" becomes "/api/v1/carry". The
    // tests use it as a fault's "path" key and as the key for requests().
    static QString full(const QString &path) { return QStringLiteral("/api/v1/") + path; }

    // Started once in initTestCase. Its faults and its recorded requests are cleared before every
    // test.
    StandinProcess m_service;
    // Every (state, message) pair from Alerts::snackRequested since init, filled by the lambda
    // connected in initTestCase.
    QList<std::pair<int, QString>> m_snacks;
    // Holds the upload files that tests create. The files are removed together with the directory.
    QTemporaryDir m_files;
};

void TestApiService::initTestCase()
{
    TestEnvironment::init();
    QVERIFY(m_service.start());
    // qInstallMessageHandler returns the handler it replaces, and capture() forwards to it.
    g_previous = qInstallMessageHandler(capture);
    // The test object is the context, so the connection lasts for the whole run and m_snacks sees
    // every snack.
    connect(Alerts::instance(), &Alerts::snackRequested, this,
            [this](int state, const QString &message) { m_snacks.append({state, message}); });
}

// Resets what earlier tests may have changed. The config points back at the service, since several
// tests install their own AppConfig. Then the timeouts, faults, recorded requests, overlay, snacks
// and log are reset.
void TestApiService::init()
{
    TestEnvironment::useService(m_service);
    // The tests treat the three limits as connect, send and receive. connectTimeout shortens the
    // first, sendStallIsASendTimeout the second, and failureRows and tricklingReplyIsNotCut the
    // third.
    ApiService::instance().setTimeouts({10s, 10s, 10s});
    QVERIFY(m_service.clearFaults());
    QVERIFY(m_service.clearRequests());
    MyLoading::dismis();
    m_snacks.clear();
    g_log.clear();
}

void TestApiService::cleanup()
{
    // Every test must leave the overlay down. A failure here is reported against the test that
    // just ran.
    QVERIFY(!MyLoading::instance()->isLoadingShown());
}

void TestApiService::failureRows_data()
{
    // The columns are: the HTTP verb, the fault the service applies, the expected snack (empty for
    // none), the expected diagnostic lines and the receive limit in milliseconds.
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<QString>("snack");          // "" when none is shown
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("receiveMs");

    // Every reported failure starts with this line. textOf and case 4 failures stop after it or
    // after two more lines.
    const QString a = QStringLiteral("---------------autherrr");
    const QStringList case1{a, kTimeoutLine1, kTimeoutLine2};
    // A reply with an error status is logged as case 2. Its last line appears again at the end of
    // the 401 test.
    const QStringList case2{a, QStringLiteral("case 2"), QStringLiteral("Server reachable. Error in resposne"),
                            QStringLiteral("hello im errroe")};
    const QStringList case3{a, QStringLiteral("Network error"), QStringLiteral("case 3")};
    const QStringList case4{a, QStringLiteral("case 4"), kCase4Line2};

    // The service never replies, so the 1500 ms receive limit ends the request. It is reported as
    // case 1 with a timeout snack.
    QTest::newRow("no reply (POST)") << QByteArray("POST") << QJsonObject{{"action", "stall"}}
                                     << "Connetion timeout" << case1 << 1500;
    // Part of a body arrives and then nothing more, which counts as a receive timeout just like no
    // reply at all.
    QTest::newRow("reply stops half-way (GET)") << QByteArray("GET") << QJsonObject{{"action", "stall-body"}}
                                                << "Connetion timeout" << case1 << 1500;
    // The JSON "message" string of an error reply becomes the snack text as it stands.
    QTest::newRow("422 with message (PUT)")
        << QByteArray("PUT")
        << QJsonObject{{"action", "reply"}, {"status", 422}, {"body", R"({"message":"The email has already been taken."})"}}
        << "The email has already been taken." << case2 << 1500;
    // With no JSON body, the snack falls back to "Request failed (HTTP n)", where n is the status.
    QTest::newRow("500 without JSON (GET)")
        << QByteArray("GET")
        << QJsonObject{{"action", "reply"}, {"status", 500}, {"body", "<h1>oops</h1>"}, {"content_type", "text/html"}}
        << "Request failed (HTTP 500)" << case2 << 1500;
    // A "message" that is not a string is ignored, so this row takes the same status-text fallback
    // as the HTML 500.
    QTest::newRow("404 with a non-text message (POST)")
        << QByteArray("POST") << QJsonObject{{"action", "reply"}, {"status", 404}, {"body", R"({"message":42})"}}
        << "Request failed (HTTP 404)" << case2 << 1500;
    // A dropped connection is the only case 3, with a "No Network" snack.
    QTest::newRow("connection dropped (POST)") << QByteArray("POST") << QJsonObject{{"action", "drop"}, {"count", 5}}
                                               << "No Network" << case3 << 1500;
    // The service compresses it; the limit is on the bytes after decompression.
    QString big(int(ApiService::maxReplyBytes) + 1024, QLatin1Char('a'));
    // The body is maxReplyBytes plus 1024 characters inside {"data":"..."}. Such a reply fails as
    // case 4 with no snack, and its 30000 ms receive limit keeps a timeout from ending it first.
    QTest::newRow("reply over 32 MiB (GET)")
        << QByteArray("GET")
        << QJsonObject{{"action", "reply"}, {"status", 200}, {"body", QStringLiteral("{\"data\":\"%1\"}").arg(big)}}
        << QString() << case4 << 30000;
}

void TestApiService::failureRows()
{
    QFETCH(QByteArray, method);
    QFETCH(QJsonObject, fault);
    QFETCH(QString, snack);
    QFETCH(QStringList, lines);
    QFETCH(int, receiveMs);

    // Only the receive limit differs between rows. Connect and send stay at 10 s.
    ApiService::instance().setTimeouts({10s, 10s, std::chrono::milliseconds(receiveMs)});
    // The path is added here so that every row's fault applies to the same endpoint, "fault".
    fault.insert(QStringLiteral("path"), full(QStringLiteral("fault")));
    QVERIFY(m_service.addFault(fault));

    ApiService &api = ApiService::instance();
    std::optional<ApiReply> reply;
    // GET and PUT pass the token "tok"; POST takes no token here. The method string selects which
    // wrapper runs.
    if (method == "GET")
        reply = QCoro::waitFor(api.getData(QStringLiteral("tok"), QStringLiteral("fault")));
    else if (method == "POST")
        reply = QCoro::waitFor(api.postData(QStringLiteral("fault"), ApiBody{{QStringLiteral("a"), 1}}));
    else
        reply = QCoro::waitFor(api.putData(ApiBody{{QStringLiteral("a"), 1}}, QStringLiteral("tok"), QStringLiteral("fault")));

    // These wrappers report the failure themselves and hand back an empty optional.
    QVERIFY(!reply);
    QCOMPARE(diagnosticLines(), lines);
    if (snack.isEmpty()) {
        QVERIFY(m_snacks.isEmpty());
    } else {
        QCOMPARE(m_snacks.size(), 1);
        // The one snack must carry the failed state and the exact text from the row.
        QCOMPARE(m_snacks.first().first, int(SnakState::failed));
        QCOMPARE(m_snacks.first().second, snack);
    }
    QVERIFY(!MyLoading::instance()->isLoadingShown());
    QCOMPARE(Navigator::instance()->routeNames(), QStringList()); // only a 401 navigates
}

// A failure the HTTP client cannot name, without a broken socket behind it:
// only the first diagnostic line, no snack, and the overlay taken down.
void TestApiService::failureOfNoParticularKindShowsNothing()
{
    // The overlay is raised first so the test can see that report() takes it down.
    MyLoading::show();
    // The failure is built by hand, so no request is made and only the reporter runs.
    ApiFailure failure;
    failure.kind = ApiFailure::Kind::UnknownFailure;
    failure.detail = QStringLiteral("ProtocolFailure");
    FeedbackReporter::report(failure);
    QCOMPARE(diagnosticLines(), QStringList{QStringLiteral("---------------autherrr")});
    QVERIFY(m_snacks.isEmpty());
    QVERIFY(!MyLoading::instance()->isLoadingShown());
    // textOf gives no text for this kind, which matches the absence of a snack.
    QCOMPARE(FeedbackReporter::textOf(failure), QString());
}

// The result operations hand the failure to the caller; only a reporter shows it.
void TestApiService::resultsCarryTheFailureAndShowNothing_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<ApiFailure::Kind>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // The same faults as in failureRows, sent through get/post/put. These return an ApiResult and
    // report nothing.
    QTest::newRow("422 with message (PUT)")
        << QByteArray("PUT")
        << QJsonObject{{"action", "reply"}, {"status", 422}, {"body", R"({"message":"The email has already been taken."})"}}
        << ApiFailure::Kind::ErrorReply << 422 << "The email has already been taken.";
    // A 401 seen through the result operations leaves the session and the routes alone, as the
    // checks below show.
    QTest::newRow("401 (GET)") << QByteArray("GET")
                               << QJsonObject{{"action", "reply"}, {"status", 401}, {"body", R"({"message":"Unauthenticated."})"}}
                               << ApiFailure::Kind::ErrorReply << 401 << "Unauthenticated.";
    QTest::newRow("500 without JSON (GET)")
        << QByteArray("GET")
        << QJsonObject{{"action", "reply"}, {"status", 500}, {"body", "<h1>oops</h1>"}, {"content_type", "text/html"}}
        << ApiFailure::Kind::ErrorReply << 500 << QString();
    // A socket failure carries status 0 and an empty message, since no reply was received.
    QTest::newRow("connection dropped (POST)") << QByteArray("POST") << QJsonObject{{"action", "drop"}, {"count", 5}}
                                               << ApiFailure::Kind::SocketFailure << 0 << QString();
}

void TestApiService::resultsCarryTheFailureAndShowNothing()
{
    QFETCH(QByteArray, method);
    QFETCH(QJsonObject, fault);
    QFETCH(ApiFailure::Kind, kind);
    QFETCH(int, status);
    QFETCH(QString, message);

    // The route stack is emptied so that the final empty-routes check shows that no navigation
    // happened.
    Navigator::instance()->reset();
    // A token is set so the test can show that the 401 row does not clear it.
    Session::instance()->setSessionToken(QStringLiteral("kept"));
    fault.insert(QStringLiteral("path"), full(QStringLiteral("fault")));
    QVERIFY(m_service.addFault(fault));
    // The failed signal must not be emitted by these operations.
    QSignalSpy failed(&ApiService::instance(), &ApiService::failed);

    ApiService &api = ApiService::instance();
    // Unlike getData and the other wrappers, these calls return the failure instead of an empty
    // optional.
    const ApiResult<ApiReply> result =
        method == "GET"  ? QCoro::waitFor(api.get(QStringLiteral("kept"), QStringLiteral("fault")))
        : method == "POST" ? QCoro::waitFor(api.post(QStringLiteral("fault"), ApiBody{{QStringLiteral("a"), 1}}))
                           : QCoro::waitFor(api.put(ApiBody{{QStringLiteral("a"), 1}}, QStringLiteral("kept"), QStringLiteral("fault")));

    QVERIFY(!result.ok());
    QCOMPARE(result.failure().kind, kind);
    QCOMPARE(result.failure().status, status);
    QCOMPARE(result.failure().message, message);
    QVERIFY(m_snacks.isEmpty());
    QVERIFY(diagnosticLines().isEmpty());
    QCOMPARE(failed.count(), 0);
    QVERIFY(!MyLoading::instance()->isLoadingShown()); // a write's overlay still goes down
    QCOMPARE(Session::instance()->sessionToken(), QStringLiteral("kept")); // a 401 ends nothing until reported
    QCOMPARE(Navigator::instance()->routeNames(), QStringList());
    // The token is cleared so later tests do not send it.
    Session::instance()->setSessionToken(QString());
}

void TestApiService::refusedConnection()
{
    // Listening and then closing picks a port with no listener, so the connection is refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    // Only apiBase is changed on a copy of the current config. init() points it back at the
    // service before the next test.
    AppConfig config = AppConfig::current();
    config.apiBase = QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/").arg(port));
    AppConfig::setCurrent(config);

    // A refused connection gives case 4 and no snack, unlike a connect timeout.
    QVERIFY(!QCoro::waitFor(ApiService::instance().postData(QStringLiteral("auth/login"))));
    QCOMPARE(diagnosticLines(), (QStringList{QStringLiteral("---------------autherrr"), QStringLiteral("case 4"), kCase4Line2}));
    QVERIFY(m_snacks.isEmpty());
}

void TestApiService::noServiceConfigured()
{
    // A default AppConfig has no service address, so the request fails before any connection is
    // made.
    AppConfig::setCurrent(AppConfig{});
    QVERIFY(!QCoro::waitFor(ApiService::instance().getData(QString(), QStringLiteral("videos"))));
    QCOMPARE(diagnosticLines(), (QStringList{QStringLiteral("---------------autherrr"), QStringLiteral("case 4"), kCase4Line2}));
    QVERIFY(m_snacks.isEmpty());
    // Some message in any category must contain the phrase; more than one is allowed.
    QVERIFY(allLogText().filter(QStringLiteral("no service configured")).size() >= 1);
}

// A peer that never reads: the upload stops once the socket buffers are full.
void TestApiService::sendStallIsASendTimeout()
{
    // The listener stops accepting, so connections sit in its queue and nothing ever reads the
    // upload.
    QTcpServer sink;
    QVERIFY(sink.listen(QHostAddress::LocalHost));
    sink.pauseAccepting();
    AppConfig config = AppConfig::current();
    config.apiBase = QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/").arg(sink.serverPort()));
    AppConfig::setCurrent(config);
    // Only the send limit is shortened, to 1500 ms. The stall must come from writing, not from
    // connecting or waiting for a reply.
    ApiService::instance().setTimeouts({10s, 1500ms, 10s});

    // The 64 MiB file in m_files is far more than the socket buffers hold, so writing stops
    // partway.
    QFile file(m_files.filePath(QStringLiteral("large.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(64 * 1024 * 1024)); // sparse: costs no disk
    file.close();

    // The third argument selects a multipart form, and the file part is streamed from disk.
    const auto reply = QCoro::waitFor(ApiService::instance().postData(
        QStringLiteral("upload"), ApiBody{{QStringLiteral("file"), QVariant::fromValue(ApiFile{file.fileName(), QStringLiteral("large.bin")})}},
        true));
    QVERIFY(!reply);
    // A send timeout is reported as case 4 with no snack, whereas a connect timeout below gets
    // case 1 and a snack.
    QCOMPARE(diagnosticLines(), (QStringList{QStringLiteral("---------------autherrr"), QStringLiteral("case 4"), kCase4Line2}));
    QVERIFY(m_snacks.isEmpty());
}

// A listener whose queue is full lets no connection complete.
void TestApiService::connectTimeout()
{
    QTcpServer full;
    // A backlog of 0 with accepting paused means the four fillers below take every queue slot. The
    // client's connection then cannot complete within the 1500 ms connect limit.
    full.setListenBacklogSize(0);
    QVERIFY(full.listen(QHostAddress::LocalHost));
    full.pauseAccepting();
    QList<QTcpSocket *> fillers;
    for (int i = 0; i < 4; ++i) {
        // Each filler is parented to the test object and deleted explicitly at the end, which
        // frees the queue slots.
        auto *socket = new QTcpSocket(this);
        socket->connectToHost(QHostAddress::LocalHost, full.serverPort());
        fillers << socket;
    }
    QTest::qWait(200); // let the fillers take the queue
    AppConfig config = AppConfig::current();
    config.apiBase = QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/").arg(full.serverPort()));
    AppConfig::setCurrent(config);
    ApiService::instance().setTimeouts({1500ms, 10s, 10s});

    QVERIFY(!QCoro::waitFor(ApiService::instance().getData(QString(), QStringLiteral("videos"))));
    // A connect timeout is logged like a receive timeout: case 1 and a timeout snack.
    QCOMPARE(diagnosticLines(), (QStringList{QStringLiteral("---------------autherrr"), kTimeoutLine1, kTimeoutLine2}));
    QCOMPARE(m_snacks.size(), 1);
    QCOMPARE(m_snacks.first().second, QStringLiteral("Connetion timeout"));
    qDeleteAll(fillers);
}

void TestApiService::unauthorisedSignsOut()
{
    // Two routes are pushed so the test can see the 401 replace the whole stack.
    Navigator::instance()->reset();
    Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
    Navigator::instance()->pushNamed(QStringLiteral("vidoeCategory"));
    Session::instance()->setSessionToken(QStringLiteral("refused-token"));
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("auth/me"))}, {"action", "reply"}, {"status", 401},
                                {"body", R"({"message":"Unauthenticated."})"}}));

    // Records the order of the snack and the route change across both signals. m_snacks still gets
    // the snack through its own connection.
    QStringList events;
    auto snackSeen = connect(Alerts::instance(), &Alerts::snackRequested, this, [&] { events << QStringLiteral("snack"); });
    auto routesSeen = connect(Navigator::instance(), &Navigator::routesChanged, this, [&] { events << QStringLiteral("routes"); });

    QVERIFY(!QCoro::waitFor(ApiService::instance().getData(QStringLiteral("refused-token"), QStringLiteral("auth/me"))));
    // Both lambdas capture the local events list by reference, so they are disconnected before it
    // goes out of scope.
    disconnect(snackSeen);
    disconnect(routesSeen);

    QCOMPARE(m_snacks.size(), 1);
    QCOMPARE(m_snacks.first().second, QStringLiteral("Unauthenticated."));
    // The snack is shown before the routes change.
    QCOMPARE(events, (QStringList{QStringLiteral("snack"), QStringLiteral("routes")}));
    // After a reported 401, the stack holds only "auth" and the session token is cleared.
    QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
    QCOMPARE(Session::instance()->sessionToken(), QString());
    // The 401 is logged as an error reply, ending with the same last line as case 2.
    QCOMPARE(diagnosticLines().last(), QStringLiteral("hello im errroe"));
    Navigator::instance()->reset();
}

void TestApiService::bearerHeaderCarriesOver()
{
    // count 3 lets the service answer all three requests below with 200.
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("carry"))}, {"action", "reply"}, {"status", 200},
                                {"body", "{}"}, {"count", 3}}));
    ApiService &api = ApiService::instance();
    // PUT sets the bearer token. POST passes none and sends PUT's token again. GET passes an empty
    // token and sends a bare "Bearer".
    QVERIFY(QCoro::waitFor(api.putData(ApiBody{}, QStringLiteral("T-put"), QStringLiteral("carry"))));
    QVERIFY(QCoro::waitFor(api.postData(QStringLiteral("carry"))));
    QVERIFY(QCoro::waitFor(api.getData(QString(), QStringLiteral("carry"))));

    const QJsonArray seen = m_service.requests(full(QStringLiteral("carry")));
    QCOMPARE(seen.size(), 3);
    // Reads the Authorization header that the service recorded for request i, in order of arrival.
    const auto authorization = [&](int i) {
        return seen.at(i).toObject().value(QStringLiteral("headers")).toObject().value(QStringLiteral("Authorization"));
    };
    QCOMPARE(authorization(0).toString(), QStringLiteral("Bearer T-put"));
    QCOMPARE(authorization(1).toString(), QStringLiteral("Bearer T-put"));
    // "Bearer " with nothing after it; the space is optional white space on the wire.
    QVERIFY(authorization(2).isString());
    QCOMPARE(authorization(2).toString().trimmed(), QStringLiteral("Bearer"));
    const QJsonObject headers = seen.at(0).toObject().value(QStringLiteral("headers")).toObject();
    // Every request asks for JSON replies.
    QCOMPARE(headers.value(QStringLiteral("Accept")).toString(), QStringLiteral("application/json"));
}

void TestApiService::emptyQueryEntriesRemoved()
{
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("videos"))}, {"action", "reply"}, {"status", 200}, {"body", "{}"}}));
    // Two entries have values and three have none: a null QString, an empty string and an invalid
    // QVariant.
    QVariantMap query{{QStringLiteral("page"), 2},
                      {QStringLiteral("search"), QString()},
                      {QStringLiteral("empty"), QStringLiteral("")},
                      {QStringLiteral("none"), QVariant()},
                      {QStringLiteral("cate_id"), QStringLiteral("7")}};
    // The query is passed by pointer, and getData removes the empty entries from the caller's map
    // as well as from the URL.
    QVERIFY(QCoro::waitFor(ApiService::instance().getData(QString(), QStringLiteral("videos"), &query)));
    // QVariantMap keeps its keys sorted, which is why cate_id comes before page.
    QCOMPARE(query.keys(), (QStringList{QStringLiteral("cate_id"), QStringLiteral("page")}));
    const QJsonObject sent = m_service.requests(full(QStringLiteral("videos"))).at(0).toObject().value(QStringLiteral("query")).toObject();
    // The integer 2 is sent as the text "2", since query values reach the service as strings.
    QCOMPARE(sent, (QJsonObject{{"page", "2"}, {"cate_id", "7"}}));
}

void TestApiService::tricklingReplyIsNotCut()
{
    // The 1000 ms receive limit applies to each gap between incoming data, not to the whole reply.
    ApiService::instance().setTimeouts({10s, 10s, 1000ms});
    const QString body = QStringLiteral(R"({"data":[1,2,3],"message":"ok"})");
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("slow"))}, {"action", "trickle"}, {"status", 200},
                                {"body", body}, {"delay_ms", 100}}));
    // About 3 s in all, far beyond the 1 s limit, but never 1 s without data.
    const auto reply = QCoro::waitFor(ApiService::instance().getData(QString(), QStringLiteral("slow")));
    QVERIFY(reply);
    QCOMPARE(reply->status, 200);
    QCOMPARE(reply->data.toObject().value(QStringLiteral("data")).toArray(), (QJsonArray{1, 2, 3}));
    QVERIFY(m_snacks.isEmpty());
}

// A 200 with a non-JSON body still succeeds. The data is undefined and nothing is logged or shown,
// unlike the failed 500 HTML reply.
void TestApiService::nonJsonSuccessBody()
{
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("page"))}, {"action", "reply"}, {"status", 200},
                                {"body", "<html>maintenance</html>"}, {"content_type", "text/html"}}));
    const auto reply = QCoro::waitFor(ApiService::instance().getData(QString(), QStringLiteral("page")));
    QVERIFY(reply);
    QCOMPARE(reply->status, 200);
    QVERIFY(reply->data.isUndefined());
    QVERIFY(diagnosticLines().isEmpty());
    QVERIFY(m_snacks.isEmpty());
}

void TestApiService::twoPostsShareOneOverlay()
{
    // The slow post waits 1500 ms for its reply, and the fast one is answered at once.
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("slow"))}, {"action", "delay"}, {"delay_ms", 1500}}));
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("fast"))}, {"action", "reply"}, {"status", 200}, {"body", "{}"}}));
    int raised = 0;
    // Counts only changes to shown, so the count tells how many times the overlay was raised.
    auto counter = connect(MyLoading::instance(), &MyLoading::isLoadingShownChanged, this, [&] {
        if (MyLoading::instance()->isLoadingShown())
            ++raised;
    });
    bool slowDone = false, fastDone = false;
    QCoro::Task<> slow = runPost(QStringLiteral("slow"), &slowDone);
    QVERIFY(MyLoading::instance()->isLoadingShown());
    QCoro::Task<> fast = runPost(QStringLiteral("fast"), &fastDone);
    // QTRY_VERIFY_WITH_TIMEOUT processes events while waiting, which lets both coroutines advance.
    QTRY_VERIFY_WITH_TIMEOUT(fastDone, 10000);
    QVERIFY(!slowDone);
    // The overlay is one shared flag, not a count, so the fast post's end takes it down while the
    // slow post is still pending.
    QVERIFY(!MyLoading::instance()->isLoadingShown()); // the first to end takes it down
    QTRY_VERIFY_WITH_TIMEOUT(slowDone, 10000);
    // The second post found the overlay already up and did not raise it again, and the slow post's
    // end did not raise it either.
    QCOMPARE(raised, 1);
    // The lambda captures the local counter by reference, so it is disconnected before returning.
    disconnect(counter);
}

void TestApiService::jsonKeysInOrderAndSecretsMasked()
{
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("auth/password"))}, {"action", "reply"}, {"status", 200},
                                {"body", R"({"data":{"token":"REPLY-SECRET-77","name":"Mona"}})"}}));
    // The keys are deliberately out of alphabetical order so that the exact body string below
    // shows ApiBody's insertion order being kept.
    const ApiBody body{{QStringLiteral("old_password"), QStringLiteral("Old-Secret-1")},
                       {QStringLiteral("password"), QStringLiteral("New-Secret-2")},
                       {QStringLiteral("password_confirmation"), QStringLiteral("New-Secret-2")},
                       {QStringLiteral("code"), QStringLiteral("918273")},
                       {QStringLiteral("email"), QStringLiteral("mona@example.org")},
                       {QStringLiteral("fcm"), QVariant()},
                       {QStringLiteral("age"), 31}};
    // false selects a JSON body rather than a form, and the fourth argument is the bearer token.
    const auto reply = QCoro::waitFor(ApiService::instance().postData(QStringLiteral("auth/password"), body, false,
                                                                     QStringLiteral("BEARER-SECRET-9")));
    QVERIFY(reply);
    QCOMPARE(reply->data.toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("Mona"));

    const QJsonObject seen = m_service.requests(full(QStringLiteral("auth/password"))).at(0).toObject();
    // The invalid QVariant is sent as JSON null, and the integer stays a number.
    QCOMPARE(seen.value(QStringLiteral("body")).toString(),
             QStringLiteral(R"({"old_password":"Old-Secret-1","password":"New-Secret-2","password_confirmation":"New-Secret-2",)"
                            R"("code":"918273","email":"mona@example.org","fcm":null,"age":31})"));
    // Either spelling of the header name is accepted.
    QVERIFY(seen.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Content-type")).toString().startsWith(QStringLiteral("application/json"))
            || seen.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Content-Type")).toString().startsWith(QStringLiteral("application/json")));

    const QString log = allLogText().join(QLatin1Char('\n'));
    // No secret may appear in any captured message: the old and new passwords, the code, the
    // bearer token or the token in the reply.
    for (const char *secret : {"Old-Secret-1", "New-Secret-2", "918273", "BEARER-SECRET-9", "REPLY-SECRET-77"})
        QVERIFY2(!log.contains(QLatin1String(secret)), secret);
    // The request and the reply were logged, masked rather than left out.
    QVERIFY(log.contains(QStringLiteral("\"password\":\"***\"")));
    // The email is logged as it stands, so masking applies to some keys and not to every value.
    QVERIFY(log.contains(QStringLiteral("mona@example.org")));
    QVERIFY(log.contains(QStringLiteral("Authorization: ***")));
    QVERIFY(log.contains(QStringLiteral("\"token\":\"***\"")));
}

void TestApiService::multipartFormInOrderWithFiles()
{
    QFile picture(m_files.filePath(QStringLiteral("id-card.png")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    // 200 × 1024 = 204800 bytes, which the service reports back as the file part's size.
    const QByteArray pixels(200 * 1024, 'x');
    picture.write(pixels);
    picture.close();
    QVERIFY(m_service.addFault({{"path", full(QStringLiteral("auth/register"))}, {"action", "reply"}, {"status", 200}, {"body", "{}"}}));

    // The field order is kept in the parts, and the file part keeps the name given here rather
    // than the name on disk.
    const ApiBody body{{QStringLiteral("name"), QStringLiteral("Mona")},
                       {QStringLiteral("national_id_image"), QVariant::fromValue(ApiFile{picture.fileName(), QStringLiteral("id.png")})},
                       {QStringLiteral("password"), QStringLiteral("Form-Secret-3")},
                       {QStringLiteral("phone"), QStringLiteral("0100")}};
    QVERIFY(QCoro::waitFor(ApiService::instance().postData(QStringLiteral("auth/register"), body, true)));

    const QJsonObject seen = m_service.requests(full(QStringLiteral("auth/register"))).at(0).toObject();
    const QJsonArray parts = seen.value(QStringLiteral("parts")).toArray();
    QCOMPARE(parts.size(), 4);
    QStringList names;
    for (const auto &part : parts)
        names << part.toObject().value(QStringLiteral("name")).toString();
    QCOMPARE(names, (QStringList{"name", "national_id_image", "password", "phone"}));
    const QJsonObject file = parts.at(1).toObject();
    QCOMPARE(file.value(QStringLiteral("filename")).toString(), QStringLiteral("id.png"));
    QCOMPARE(file.value(QStringLiteral("size")).toInteger(), pixels.size());
    QCOMPARE(parts.at(0).toObject().value(QStringLiteral("value")).toString(), QStringLiteral("Mona"));
    QCOMPARE(parts.at(2).toObject().value(QStringLiteral("value")).toString(), QStringLiteral("Form-Secret-3"));
    // Only one of the two spellings is present, and a missing header gives an empty string, so
    // joining them yields the one value.
    const QString contentType = seen.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Content-type")).toString()
        + seen.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Content-Type")).toString();
    // When the check fails, QVERIFY2 prints the actual content type.
    QVERIFY2(contentType.startsWith(QStringLiteral("multipart/form-data; boundary=")), qPrintable(contentType));

    const QString log = allLogText().join(QLatin1Char('\n'));
    QVERIFY(!log.contains(QStringLiteral("Form-Secret-3")));
    // Form fields are logged as "form <name>: <value>", with the password masked.
    QVERIFY(log.contains(QStringLiteral("form password: ***")));
}

void TestApiService::unreadableFormFile()
{
    // missing.png is never created, so the file cannot be opened.
    const ApiBody body{{QStringLiteral("receipt"), QVariant::fromValue(ApiFile{m_files.filePath(QStringLiteral("missing.png")), QStringLiteral("r.png")})}};
    // The post fails before any request is sent; the final check shows that the service recorded
    // nothing for the path.
    QVERIFY(!QCoro::waitFor(ApiService::instance().postData(QStringLiteral("auth/register"), body, true)));
    QCOMPARE(m_snacks.size(), 1);
    // The snack text is compared exactly with the string the client shows when a form file cannot
    // be read.
    QCOMPARE(m_snacks.first().second, QStringLiteral("لا يمكن الوصول للسيرفير"));
    QVERIFY(m_service.requests(full(QStringLiteral("auth/register"))).isEmpty());
}

// The test runs without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestApiService)
#include "tst_apiservice.moc"
