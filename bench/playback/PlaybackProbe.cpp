/*
 * Measures the client's playing page inside this process, and the same work done by a separate mpv
 * process. Everything is done by polling: waitFor pumps the Qt event loop in short slices until a
 * condition holds or its timeout passes. The client side finds QML items by object name and reads
 * the controller, the player and the video item's framesDrawn count. The mpv side sends JSON
 * commands over a local socket and waits for mpv's playback-restart event. startMpv must run
 * before the baseline methods, and failed measurements return -1.
 */
#include "PlaybackProbe.h"

#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include "core/routes/Navigator.h"
#include "data/sources/vimeo/VimeoService.h"
#include "player/Player.h"
#include "presentation/screens/videos/VideoPlayerTwoController.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QTest>
#include <cmath>
#include <cstdio>

PlaybackProbe::PlaybackProbe(StandinProcess &service, QQmlApplicationEngine &engine)
    : m_service(service)
    , m_engine(engine)
{
}

QQuickItem *PlaybackProbe::find(const QString &name) const
{
    return TestEnvironment::findItem(m_engine, name);
}

// Checks the condition first, so one that is already true returns at once without pumping events.
// Each pass handles events for up to 5 ms and sleeps 1 ms, so timings resolve to a few
// milliseconds, and the timeout is tested only between checks.
bool PlaybackProbe::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qSleep(1);
    }
    return true;
}

// Null when the playing page's view is not in the scene or its controller property is not set.
VideoPlayerTwoController *PlaybackProbe::controller() const
{
    QQuickItem *view = find(QStringLiteral("videoPlayerTwo"));
    return view ? view->property("controller").value<VideoPlayerTwoController *>() : nullptr;
}

// Timed from the push itself, so building the route, loading the page, the quality request and
// decoding all count. Returns -1 when no frame is drawn within 60 s.
double PlaybackProbe::clientStart(const QString &pageLink)
{
    QElapsedTimer timer;
    timer.start();
    Navigator::instance()->pushNamed(QStringLiteral("playVideo"),
                                     QVariantMap{{QStringLiteral("url"), pageLink}, {QStringLiteral("name"), QStringLiteral("Bench")}});
    const bool drawn = waitFor([this] {
        QQuickItem *video = find(QStringLiteral("videoOutput"));
        return video && video->property("framesDrawn").toInt() > 0;
    }, 60000);
    return drawn ? timer.nsecsElapsed() / 1e6 : -1;
}

// Seeks first and waits until the player is playing at or past the position. That wait is only
// printed; the switch timer starts after it.
double PlaybackProbe::clientSwitch(int toIndex, double seconds)
{
    VideoPlayerTwoController *c = controller();
    QQuickItem *video = find(QStringLiteral("videoOutput"));
    if (!c || !video)
        return -1;
    Player *player = c->player();
    QElapsedTimer prepared;
    prepared.start();
    QCoro::waitFor(player->seek(seconds));
    if (!waitFor([&] { return player->position() >= seconds && player->playing(); }, 30000)) {
        std::fprintf(stderr, "the player did not play at %.0f s after a seek there\n", seconds);
        return -1;
    }
    std::fprintf(stderr, "seek to %.0f s and playing there: %lld ms\n", seconds, prepared.elapsed());
    QElapsedTimer timer;
    timer.start();
    c->switchQuality(toIndex);
    // The first frame drawn once the new rendition is back at the saved position.
    int framesAtTarget = -1;
    const bool drawn = waitFor([&] {
        const QString wanted = c->qualities().at(toIndex).toMap().value(QStringLiteral("link")).toString();
        // The switch is complete once the playlist is exactly the chosen rendition's link and the
        // position is back at the whole second; for seconds 60.4, any position from 60 on is
        // accepted. The frame count at that moment is recorded, and the next frame drawn after it
        // ends the timing.
        if (player->playlist() != QStringList{wanted} || player->position() < std::floor(seconds))
            return false;
        if (framesAtTarget < 0)
            framesAtTarget = video->property("framesDrawn").toInt();
        return video->property("framesDrawn").toInt() > framesAtTarget;
    }, 60000);
    return drawn ? timer.nsecsElapsed() / 1e6 : -1;
}

bool PlaybackProbe::leave()
{
    // QPointers become null when their objects are destroyed. Leaving therefore counts as done
    // only when the controller and the player are gone and no item named playingVideo remains.
    QPointer<VideoPlayerTwoController> c = controller();
    QPointer<Player> player = c ? c->player() : nullptr;
    Navigator::instance()->pop();
    return waitFor([&] { return !c && !player && !find(QStringLiteral("playingVideo")); }, 20000);
}

// Asks the video host for the renditions of the page's video, blocking until the reply. Links and
// quality numbers are appended in the same order, so an index into one fits the other.
QStringList PlaybackProbe::qualityLinks(const QString &pageLink, QList<int> *qualities)
{
    VimeoService service;
    const VimeoQualities result = QCoro::waitFor(
        service.getPrivateVimeoVideoQualityUrls(VimeoService::vimeoIdFromUrl(pageLink), VimeoService::authorizationHeaders()));
    QStringList links;
    for (const auto &q : result.qualities) {
        links << q.link;
        qualities->append(q.quality);
    }
    return links;
}

QStringList PlaybackProbe::mpvArguments(const QString &socketPath) const
{
    return {QStringLiteral("--no-config"), QStringLiteral("--really-quiet"), QStringLiteral("--idle=yes"),
            QStringLiteral("--force-window=yes"), QStringLiteral("--ao=null"), QStringLiteral("--vo=gpu"),
            // Under Xvfb the only OpenGL is Mesa's software one, which mpv refuses unless told;
            // the client's render context runs on the same one.
            QStringLiteral("--gpu-sw=yes"),
            QStringLiteral("--keep-open=yes"), QStringLiteral("--input-ipc-server=") + socketPath};
}

bool PlaybackProbe::connectMpv(QLocalSocket &socket, const QString &socketPath)
{
    // Retries the connection about every 100 ms, since mpv's socket may not exist yet just after
    // the process starts. The result comes from the socket state, not from waitFor's return.
    waitFor([&] {
        socket.connectToServer(socketPath);
        return socket.waitForConnected(100);
    }, 20000);
    return socket.state() == QLocalSocket::ConnectedState;
}

bool PlaybackProbe::startMpv()
{
    // The path carries this process's id, so two bench processes do not share a socket. Any file
    // left from an earlier run is removed first.
    m_socketPath = QDir::temp().filePath(QStringLiteral("bench-mpv-%1.sock").arg(QCoreApplication::applicationPid()));
    QFile::remove(m_socketPath);
    // Warm and idle with its window up.
    m_mpv.setProgram(QStringLiteral("mpv"));
    m_mpv.setArguments(mpvArguments(m_socketPath));
    m_mpv.start();
    return m_mpv.waitForStarted(10000) && connectMpv(m_socket, m_socketPath);
}

void PlaybackProbe::stopMpv()
{
    m_socket.disconnectFromServer();
    m_mpv.terminate();
    m_mpv.waitForFinished(5000);
    QFile::remove(m_socketPath);
}

double PlaybackProbe::mpvLoad(QLocalSocket &socket, const QString &link, double startSeconds)
{
    // Drops what an earlier file left, then loads and waits for its first picture.
    socket.readAll();
    QJsonArray command{QStringLiteral("loadfile"), link, QStringLiteral("replace")};
    // start= is added only for a positive position; 60 gives start=60.
    if (startSeconds > 0)
        command.append(QStringLiteral("start=%1").arg(startSeconds));
    QElapsedTimer timer;
    timer.start();
    socket.write(QJsonDocument(QJsonObject{{QStringLiteral("command"), command}}).toJson(QJsonDocument::Compact) + "\n");
    socket.flush();
    QByteArray pending;
    // Collects everything mpv sends after the command, which can include other events. Only the
    // playback-restart event ends the wait. The timer covers the span from writing the command to
    // that event.
    const bool restarted = waitFor([&] {
        socket.waitForReadyRead(1);
        pending += socket.readAll();
        return pending.contains("\"playback-restart\"");
    }, 60000);
    return restarted ? timer.nsecsElapsed() / 1e6 : -1;
}

QString PlaybackProbe::linkOf(const QString &pageLink, int quality)
{
    QList<int> qualities;
    const QStringList links = qualityLinks(pageLink, &qualities);
    const qsizetype at = qualities.indexOf(quality);
    return at < 0 ? QString() : links.at(at);
}

// Times the host request, a fresh mpv process, its socket connection and the load together. The
// new process uses m_socketPath with .new appended, so startMpv must have set that path first.
double PlaybackProbe::baselineStart(const QString &pageLink, int quality)
{
    QElapsedTimer timer;
    timer.start();
    const QString link = linkOf(pageLink, quality);
    if (link.isEmpty())
        return -1;
    const QString socketPath = m_socketPath + QStringLiteral(".new");
    QFile::remove(socketPath);
    QProcess mpv;
    mpv.start(QStringLiteral("mpv"), mpvArguments(socketPath));
    QLocalSocket socket;
    const bool loaded = mpv.waitForStarted(10000) && connectMpv(socket, socketPath) && mpvLoad(socket, link, 0) >= 0;
    const double elapsed = timer.nsecsElapsed() / 1e6;
    socket.disconnectFromServer();
    mpv.terminate();
    mpv.waitForFinished(5000);
    QFile::remove(socketPath);
    return loaded ? elapsed : -1;
}

// The same host request, then a load into the kept mpv over m_socket, so starting a process and
// connecting to it are not counted.
double PlaybackProbe::baselineWarmStart(const QString &pageLink, int quality)
{
    QElapsedTimer timer;
    timer.start();
    const QString link = linkOf(pageLink, quality);
    if (link.isEmpty() || mpvLoad(m_socket, link, 0) < 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

double PlaybackProbe::baselineSwitch(const QString &pageLink, int quality, double seconds)
{
    const QString link = linkOf(pageLink, quality);
    return link.isEmpty() ? -1 : mpvLoad(m_socket, link, seconds);
}

// VmRSS is given in kB; a line reading VmRSS: 204800 kB gives 200 MB.
double PlaybackProbe::residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Each matching line becomes its name and size in MB; RssAnon: 102400 kB gives RssAnon 100.0 MB.
// simplified() collapses the padding so that the value is the second field.
QString PlaybackProbe::residentBreakdown()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    QStringList parts;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:") || line.startsWith("RssFile:") || line.startsWith("RssShmem:")) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            parts << QStringLiteral("%1 %2 MB").arg(QString::fromLatin1(fields.at(0).chopped(1)))
                         .arg(fields.at(1).toDouble() / 1024.0, 0, 'f', 1);
        }
    return parts.join(QStringLiteral(", "));
}

// Each thread of this process has its own directory under /proc/self/task.
int PlaybackProbe::threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}
