#pragma once

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <functional>
#include <QString>
#include <QStringList>

class QQmlApplicationEngine;
class QQuickItem;
class StandinProcess;
class VideoPlayerTwoController;

// Drives the client's playing page in a real window and measures it, and runs
// the same work with mpv alone for comparison.
class PlaybackProbe
{
public:
    PlaybackProbe(StandinProcess &service, QQmlApplicationEngine &engine);

    // Milliseconds from pushing the page (a tile press) to its first video frame drawn.
    double clientStart(const QString &pageLink);
    // Milliseconds from choosing a rendition at `seconds` to the first frame drawn at that position.
    double clientSwitch(int toIndex, double seconds);
    // Leaves the playing page and waits until its player is gone.
    bool leave();

    // mpv alone, warm and idle with its window, driven over its IPC socket.
    bool startMpv();
    void stopMpv();
    // Milliseconds for the same video-host request plus a new mpv, started for
    // it, opening the link and drawing the first frame: like the client's page,
    // which makes a new engine for each lesson.
    double baselineStart(const QString &pageLink, int quality);
    // The same, but loaded into the warm, idle mpv (an engine kept between lessons).
    double baselineWarmStart(const QString &pageLink, int quality);
    // Milliseconds for mpv alone to load `quality` of the video and draw its first frame at `seconds`.
    double baselineSwitch(const QString &pageLink, int quality, double seconds);

    VideoPlayerTwoController *controller() const;

    static double residentMegabytes();
    static int threadCount();
    // Resident memory by kind: anonymous (heaps, textures of the software GL), file-backed (code), shared.
    static QString residentBreakdown();

private:
    QStringList qualityLinks(const QString &pageLink, QList<int> *qualities);
    // The link of `quality` in the video host's reply, or empty.
    QString linkOf(const QString &pageLink, int quality);
    QStringList mpvArguments(const QString &socketPath) const;
    bool connectMpv(QLocalSocket &socket, const QString &socketPath);
    double mpvLoad(QLocalSocket &socket, const QString &link, double startSeconds);
    QQuickItem *find(const QString &name) const;
    bool waitFor(const std::function<bool()> &condition, int timeoutMs);

    StandinProcess &m_service;
    QQmlApplicationEngine &m_engine;
    QProcess m_mpv;
    QLocalSocket m_socket;
    QString m_socketPath;
};
