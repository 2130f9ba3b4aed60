// The video host reader: the id pattern, the reading of the "files" list from
// fixture replies, and the one plain GET against the stand-in's video host
// (headers, failures, the inactivity time-out, nothing shown to the member).
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include "app/AppStartup.h"
#include "core/utils/Alerts.h"
#include "core/utils/MyLoading.h"
#include "data/sources/vimeo/VimeoQualityReader.h"
#include "data/sources/vimeo/VimeoService.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {

using Rows = QList<std::pair<int, QString>>;

// Flattens quality entries into (quality, link) pairs in list order, duplicates included, so
// QCOMPARE can match the table rows.
Rows rowsOf(const QList<VideoQalityUrl> &list)
{
    Rows rows;
    for (const auto &q : list)
        rows.append({q.quality, q.link});
    return rows;
}

// Messages of the "quorvel.vimeo" category, filled by capture and cleared by init before each
// test.
QStringList g_log;
QtMessageHandler g_previous = nullptr;

// Records messages of the "quorvel.vimeo" category and forwards everything but debug messages to
// the handler installed before, so debug output is swallowed while warnings still reach the
// console.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A null category pointer is read as empty so the comparison never dereferences it.
    if (QByteArray(context.category ? context.category : "") == "quorvel.vimeo")
        g_log.append(message);
    if (type != QtDebugMsg && g_previous)
        g_previous(type, context, message);
}

} // namespace

class TestVimeo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void idFromLink_data();
    void idFromLink();
    void readFiles_data();
    void readFiles();
    void decodeInDeclaredCharset_data();
    void decodeInDeclaredCharset();

    void demoVideoInHostOrderWithOneHeader();
    void hostFailuresAreLoggedWithoutToken_data();
    void hostFailuresAreLoggedWithoutToken();
    void stalledHostTimesOut();

private:
    // Builds its own VimeoService per call, so the time-out set here affects no other test.
    VimeoQualities fetch(const QString &id, int timeoutMs = 30000);
    // Reads one url from page 1 of the free videos straight from the service, without the
    // repository.
    QString freeVideoLink(int index);

    StandinProcess m_service;
    // Snack alerts raised since init; every test expects zero, since host failures are not shown
    // to the member.
    int m_snacks = 0;
};

void TestVimeo::initTestCase()
{
    TestEnvironment::init();
    QVERIFY(m_service.start());
    // g_previous keeps the prior handler so capture can forward to it.
    g_previous = qInstallMessageHandler(capture);
    connect(Alerts::instance(), &Alerts::snackRequested, this, [this] { ++m_snacks; });
}

// Runs before each test so request counts, faults, logged lines and snacks belong to that test
// alone.
void TestVimeo::init()
{
    TestEnvironment::useService(m_service);
    QVERIFY(m_service.clearFaults());
    QVERIFY(m_service.clearRequests());
    g_log.clear();
    m_snacks = 0;
}

VimeoQualities TestVimeo::fetch(const QString &id, int timeoutMs)
{
    VimeoService service;
    service.setInactivityTimeoutMs(timeoutMs);
    // demoVideoInHostOrderWithOneHeader checks that these headers reach the host as a single
    // Bearer header.
    return QCoro::waitFor(service.getPrivateVimeoVideoQualityUrls(id, VimeoService::authorizationHeaders()));
}

QString TestVimeo::freeVideoLink(int index)
{
    const QJsonDocument page = m_service.call("GET", QStringLiteral("/api/v1/free-videos?page=1"));
    return page.object().value(QStringLiteral("data")).toArray().at(index).toObject().value(QStringLiteral("url")).toString();
}

// The id is the digits right after the host's domain, any subdomain allowed: queries and hash
// segments after it are ignored, any path segment in between gives no id, the dot is literal,
// matching is case-sensitive, and the first match wins. No id gives an empty string.
void TestVimeo::idFromLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("id");
    QTest::newRow("page link") << "https://vimeo.com/76979871" << "76979871";
    QTest::newRow("unlisted hash after the id") << "https://vimeo.com/76979871/4f2a9c1b0e" << "76979871";
    QTest::newRow("no scheme, query after") << "vimeo.com/123?autoplay=1" << "123";
    QTest::newRow("player subdomain still matches the domain") << "https://player.vimeo.com/42" << "42";
    QTest::newRow("channel path between") << "https://vimeo.com/channels/staffpicks/76979871" << "";
    QTest::newRow("embed path between") << "https://player.vimeo.com/video/76979871" << "";
    QTest::newRow("dot is literal") << "https://vimeoXcom/76979871" << "";
    QTest::newRow("case-sensitive") << "https://VIMEO.COM/76979871" << "";
    QTest::newRow("first match wins") << "vimeo.com/1 and vimeo.com/2" << "1";
    QTest::newRow("no digits") << "https://vimeo.com/about" << "";
    QTest::newRow("empty") << "" << "";
}

void TestVimeo::idFromLink()
{
    QFETCH(QString, link);
    QFETCH(QString, id);
    QCOMPARE(VimeoService::vimeoIdFromUrl(link), id);
}

// A rendition of digits then "p" becomes its number ("540p60" reads as 540). "adaptive", missing,
// null, "0p" and bare "p" are skipped and need no link. A usable rendition without a text link, or
// any wrongly typed or missing structure, fails the read.
void TestVimeo::readFiles_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("fails");
    // Builds one file object as JSON text from a rendition and a link.
    const auto file = [](const char *rendition, const char *link) {
        return QStringLiteral(R"({"rendition": "%1", "link": "%2"})").arg(QLatin1String(rendition), QLatin1String(link));
    };
    QTest::newRow("reply order kept")
        << "{\"files\": [" + file("240p", "a") + "," + file("1080p", "b") + "," + file("720p", "c") + "]}"
        << Rows{{240, "a"}, {1080, "b"}, {720, "c"}} << false;
    QTest::newRow("duplicates kept")
        << "{\"files\": [" + file("360p", "a") + "," + file("360p", "a") + "]}" << Rows{{360, "a"}, {360, "a"}} << false;
    QTest::newRow("adaptive, absent, null, 0p and bare p skipped")
        << "{\"files\": [" + file("adaptive", "h") + R"(, {"link": "x"}, {"rendition": null, "link": "y"},)" + file("0p", "z")
               + "," + file("p", "w") + "," + file("540p60", "k") + "]}"
        << Rows{{540, "k"}} << false;
    QTest::newRow("only adaptive gives an empty list") << "{\"files\": [" + file("adaptive", "h") + "]}" << Rows{} << false;
    QTest::newRow("empty files list") << R"({"files": []})" << Rows{} << false;
    QTest::newRow("usable rendition without link fails all")
        << "{\"files\": [" + file("240p", "a") + R"(, {"rendition": "720p"}]})" << Rows{} << true;
    QTest::newRow("skipped rendition needs no link") << "{\"files\": [" + file("240p", "a") + R"(, {"rendition": "adaptive"}]})"
                                                     << Rows{{240, "a"}} << false;
    QTest::newRow("numeric rendition") << R"({"files": [{"rendition": 720, "link": "a"}]})" << Rows{} << true;
    QTest::newRow("numeric link") << R"({"files": [{"rendition": "720p", "link": 7}]})" << Rows{} << true;
    QTest::newRow("file not an object") << R"({"files": ["720p"]})" << Rows{} << true;
    QTest::newRow("files not a list") << R"({"files": {"rendition": "720p"}})" << Rows{} << true;
    QTest::newRow("error reply without files") << R"({"error": "The requested video couldn't be found."})" << Rows{} << true;
    QTest::newRow("top level is a list") << R"([{"files": []}])" << Rows{} << true;
    QTest::newRow("not JSON") << "<html>Bad gateway</html>" << Rows{} << true;
}

void TestVimeo::readFiles()
{
    QFETCH(QString, body);
    QFETCH(Rows, rows);
    QFETCH(bool, fails);
    const VimeoQualities result = VimeoQualityReader::read(body);
    // A failed read carries no qualities, even when earlier files were usable, as the 240p row
    // shows.
    QCOMPARE(!result.ok(), fails);
    QCOMPARE(rowsOf(result.qualities), rows);
}

// The charset parameter of the Content-Type, quoted or not, picks the decoding; none or an unknown
// name means Latin-1. So UTF-8 bytes read with no charset turn the one é into two characters,
// U+00C3 and U+00A9.
void TestVimeo::decodeInDeclaredCharset_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("link");
    const QByteArray latin1 = "{\"files\": [{\"rendition\": \"720p\", \"link\": \"http://h/caf\xe9.mp4\"}]}";
    const QByteArray utf8 = "{\"files\": [{\"rendition\": \"720p\", \"link\": \"http://h/caf\xc3\xa9.mp4\"}]}";
    const QString cafe = QStringLiteral("http://h/caf\u00e9.mp4");
    QTest::newRow("Latin-1 declared") << latin1 << QByteArray("application/json; charset=ISO-8859-1") << cafe;
    QTest::newRow("UTF-8 declared, quoted") << utf8 << QByteArray("application/vnd.vimeo.video+json; charset=\"utf-8\"") << cafe;
    QTest::newRow("none declared reads Latin-1") << utf8 << QByteArray("application/json") << QStringLiteral("http://h/caf\u00c3\u00a9.mp4");
    QTest::newRow("unknown charset reads Latin-1") << latin1 << QByteArray("application/json; charset=x-unknown") << cafe;
}

void TestVimeo::decodeInDeclaredCharset()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, link);
    const VimeoQualities result = VimeoQualityReader::read(VimeoQualityReader::decodeBody(body, contentType));
    QVERIFY(result.ok());
    QCOMPARE(result.qualities.size(), 1);
    QCOMPARE(result.qualities.first().link, link);
}

// The first free video's id is fetched from the service's video host: qualities keep host order
// minus unusable entries, and no snack or loading overlay may appear.
void TestVimeo::demoVideoInHostOrderWithOneHeader()
{
    const QString id = VimeoService::vimeoIdFromUrl(freeVideoLink(0));
    QVERIFY(!id.isEmpty());
    const VimeoQualities result = fetch(id);
    QVERIFY2(result.ok(), qPrintable(result.failure));
    QList<int> qualities;
    for (const auto &q : result.qualities) {
        qualities << q.quality;
        // RemovePath leaves scheme, host and port, so every link must point at the service itself.
        QVERIFY(q.link.startsWith(m_service.apiBase().adjusted(QUrl::RemovePath).toString()));
    }
    // The host lists 360, adaptive, 720, an unlabelled file and 240.
    QCOMPARE(qualities, (QList<int>{360, 720, 240}));

    const QJsonArray sent = m_service.requests(QStringLiteral("/video-host/videos/") + id);
    // Exactly one request reaches the host, so there is no retry or second lookup.
    QCOMPARE(sent.size(), 1);
    const QJsonObject headers = sent.first().toObject().value(QStringLiteral("headers")).toObject();
    QCOMPARE(headers.value(QStringLiteral("Authorization")).toString(), QStringLiteral("Bearer ") + m_service.videoToken());
    // Nothing of the REST client: only what the HTTP stack itself adds besides the one header.
    const QStringList transport{"Authorization", "Host", "Connection", "Accept-Encoding", "Accept-Language", "User-Agent"};
    // Any other header fails the test, naming the header.
    for (const QString &name : headers.keys())
        QVERIFY2(transport.contains(name), qPrintable(name));
    QCOMPARE(m_snacks, 0);
    QVERIFY(!MyLoading::instance()->isLoadingShown());
}

// which picks the failure: an id the host does not know, free video 7 whose host entry has a
// usable rendition without link, a link with no readable id, or an armed 502 HTML reply. failure
// is a fragment the reported failure must contain.
void TestVimeo::hostFailuresAreLoggedWithoutToken_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("failure");
    QTest::newRow("unknown video") << "unknown" << "no \"files\" list";
    QTest::newRow("usable rendition without link") << "broken" << "\"link\" of file 0 (360p)";
    QTest::newRow("no id in the link") << "none" << "no \"files\" list";
    QTest::newRow("body not JSON") << "html" << "not JSON";
}

void TestVimeo::hostFailuresAreLoggedWithoutToken()
{
    QFETCH(QString, which);
    QFETCH(QString, failure);
    // Default id for the "unknown" and "html" rows.
    QString id = QStringLiteral("1");
    if (which == QLatin1String("broken"))
        id = VimeoService::vimeoIdFromUrl(freeVideoLink(7));
    else if (which == QLatin1String("none"))
        id = VimeoService::vimeoIdFromUrl(QStringLiteral("https://vimeo.com/channels/staff/76979871"));
    else if (which == QLatin1String("html"))
        QVERIFY(m_service.addFault({{"path", "/video-host/videos/1"}, {"action", "reply"}, {"status", 502},
                                    {"body", "<html>Bad gateway</html>"}, {"content_type", "text/html"}}));

    const VimeoQualities result = fetch(id);
    QVERIFY(!result.ok());
    QVERIFY2(result.failure.contains(failure), qPrintable(result.failure));
    QVERIFY(result.qualities.isEmpty());

    // The failure must be logged as one line with exactly this framing.
    const QString errorLine = QStringLiteral("===== VIMEO API ERROR: ") + result.failure + QStringLiteral(" ==========");
    QVERIFY2(g_log.contains(errorLine), qPrintable(g_log.join(QLatin1Char('\n'))));
    const bool corsHint = g_log.contains(QStringLiteral("(INFO) To play vimeo video in WEB, Please enable CORS in your browser"));
    // The browser hint appears exactly when the failure mentions XMLHttpRequest.
    QCOMPARE(corsHint, result.failure.contains(QLatin1String("XMLHttpRequest")));
    // No logged line may contain the video token, error paths included.
    for (const QString &line : g_log)
        QVERIFY(!line.contains(m_service.videoToken()));
    QCOMPARE(m_snacks, 0);
}

// The host holds its reply for 20 s against a 400 ms inactivity time-out; the failure must say the
// host "sent nothing" and the call must return well under 15 s.
void TestVimeo::stalledHostTimesOut()
{
    QVERIFY(m_service.addFault({{"path", "/video-host/videos/5"}, {"action", "stall"}, {"delay_ms", 20000}}));
    QElapsedTimer timer;
    timer.start();
    const VimeoQualities result = fetch(QStringLiteral("5"), 400);
    QVERIFY(!result.ok());
    QVERIFY2(result.failure.contains(QLatin1String("sent nothing")), qPrintable(result.failure));
    // Well before the host's 20 s; no timed goal, only that the time-out, not the host, ended it.
    QVERIFY(timer.elapsed() < 15000);
}

QUORVEL_TEST_MAIN(TestVimeo)
#include "tst_vimeo.moc"
