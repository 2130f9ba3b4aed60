// Prints playback figures, each run side by side with mpv alone on the same
// loopback stand-in: P3 tile press to first frame, P4 quality switch at 60 s to
// the first frame there, resident size while playing 720p, and 50 openings of the
// playing page (resident size and threads before and after).
// Run under a display (xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX").
#include "PlaybackProbe.h"

#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "player/MediaEngine.h"
#include "player/Player.h"
#include "presentation/screens/videos/VideoPlayerTwoController.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> values)
{
    values.removeAll(-1);
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void line(const char *name, double client, double baseline, const char *goal)
{
    std::printf("%-34s client %8.1f ms   mpv alone %8.1f ms   ratio %5.2f   (goal %s)\n", name, client, baseline,
                baseline > 0 ? client / baseline : -1.0, goal);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("MPV_AO", "null");
    AppStartup::prepareToolkit();
    QGuiApplication app(argc, argv);
    AppStartup::initToolkit();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    TestEnvironment::init();
    StandinProcess service;
    if (!service.start() || !MediaEngine::initialize()) {
        std::fprintf(stderr, "the stand-in or the media engine did not start\n");
        return 1;
    }
    TestEnvironment::useService(service);
    const QJsonArray videos = service.call("GET", QStringLiteral("/api/v1/free-videos?page=1")).object().value(QStringLiteral("data")).toArray();
    // The third free lesson is the stand-in's long clip (100 s).
    const QString pageLink = videos.at(2).toObject().value(QStringLiteral("url")).toString();

    QQmlApplicationEngine engine;
    if (!TestEnvironment::loadFrame(engine, QStringLiteral("grid")) || !QTest::qWaitForWindowExposed(TestEnvironment::window(engine)))
        return 1;
    PlaybackProbe probe(service, engine);
    if (!probe.startMpv()) {
        std::fprintf(stderr, "mpv did not start (is it installed?)\n");
        return 1;
    }

    // A warm-up of each, so the clips exist and the caches are alike.
    probe.baselineStart(pageLink, 240);
    probe.clientStart(pageLink);
    probe.leave();

    QList<double> clientStarts, mpvStarts, clientSwitches, mpvSwitches;
    for (int i = 0; i < rounds; ++i) {
        mpvStarts << probe.baselineStart(pageLink, 240);
        mpvSwitches << probe.baselineSwitch(pageLink, 720, 60);
        clientStarts << probe.clientStart(pageLink);
        clientSwitches << probe.clientSwitch(2, 60);
        if (i + 1 < rounds)
            probe.leave();
    }
    probe.stopMpv();
    std::printf("median of %d rounds\n", rounds);
    line("P3 tile pressed -> first frame", median(clientStarts), median(mpvStarts), "<= 1.3");
    line("P4 switch at 60 s -> first frame", median(clientSwitches), median(mpvSwitches), "<= 1.3");

    // Resident size while the 720p rendition plays.
    QTest::qWait(5000);
    VideoPlayerTwoController *controller = probe.controller();
    const bool playing720 = controller && controller->player() && controller->player()->playing();
    std::printf("%-34s %8.1f MB%s   (goal <= 250 MB)\n", "resident while playing 720p", PlaybackProbe::residentMegabytes(),
                playing720 ? "" : " (not playing!)");
    probe.leave();

    // Opening and closing the page 50 times.
    QTest::qWait(3000);
    const double rssBefore = PlaybackProbe::residentMegabytes();
    const int threadsBefore = PlaybackProbe::threadCount();
    int failures = 0;
    for (int i = 0; i < 50; ++i) {
        failures += probe.clientStart(pageLink) < 0 ? 1 : 0;
        failures += probe.leave() ? 0 : 1;
    }
    QTest::qWait(5000);
    std::printf("%-34s resident %6.1f -> %6.1f MB   threads %d -> %d   failures %d\n", "50 openings of the playing page",
                rssBefore, PlaybackProbe::residentMegabytes(), threadsBefore, PlaybackProbe::threadCount(), failures);
    return 0;
}
