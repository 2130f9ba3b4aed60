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
#include <QString>
#include <cstdio>

namespace {

// The defaults print as a dash in the table: a negative median and a dash range mean that no run
// finished.
struct Spread {
    double median = -1;
    QString range = QStringLiteral("-");
};

// Median and p25..p75 of the runs that finished (a failed run is -1).
Spread spread(QList<double> values)
{
    values.removeAll(-1);
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end());
    // Percentiles are picked by index without interpolation. With 5 values, 25, 50 and 75 percent
    // pick indexes 1, 2 and 3; with 4 values, 50 percent picks index 2, the upper middle.
    const auto at = [&](int percent) { return values.at(values.size() * percent / 100); };
    return {at(50), QStringLiteral("%1..%2").arg(at(25), 0, 'f', 0).arg(at(75), 0, 'f', 0)};
}

// One line of the benchmark table (see bench/run.sh).
void figure(const char *id, const char *what, const char *unit, const Spread &ours, const Spread &baseline, const char *goal)
{
    // Negative values, the marker for a failed run, print as a dash.
    const auto number = [](double v) { return v < 0 ? QStringLiteral("-") : QString::number(v, 'f', 1); };
    std::printf("figure\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", id, what, unit, qPrintable(number(ours.median)),
                qPrintable(ours.range), qPrintable(number(baseline.median)), qPrintable(baseline.range), goal);
    // Flushed after each line so earlier lines reach a pipe even if the run later fails or stops.
    std::fflush(stdout);
}

void note(const char *id, const QString &text)
{
    std::printf("note\t%s\t%s\n", id, qPrintable(text));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("MPV_AO", "null");
    AppStartup::prepareToolkit();
    QGuiApplication app(argc, argv);
    AppStartup::initToolkit();
    // The optional first argument sets the number of measured rounds, at least 1 and 5 by default;
    // a non-numeric value gives atoi's 0 and therefore 1.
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
    // Lets the grid settle before its memory is recorded for the playmem note.
    QTest::qWait(2000);
    const double rssAtGrid = PlaybackProbe::residentMegabytes();
    const QString breakdownAtGrid = PlaybackProbe::residentBreakdown();
    PlaybackProbe probe(service, engine);
    if (!probe.startMpv()) {
        std::fprintf(stderr, "mpv did not start (is it installed?)\n");
        return 1;
    }

    // A warm-up of each, so the clips exist and the caches are alike.
    probe.baselineStart(pageLink, 240);
    probe.baselineWarmStart(pageLink, 240);
    probe.clientStart(pageLink);
    probe.leave();

    QList<double> clientStarts, mpvStarts, warmMpvStarts, clientSwitches, mpvSwitches;
    // Each round runs the three mpv measurements and then the client's two. The client's switch
    // acts on the page that its start just opened, so the page is left only between rounds. The
    // last round's page stays open for the memory figure.
    for (int i = 0; i < rounds; ++i) {
        mpvStarts << probe.baselineStart(pageLink, 240);
        warmMpvStarts << probe.baselineWarmStart(pageLink, 240);
        mpvSwitches << probe.baselineSwitch(pageLink, 720, 60);
        clientStarts << probe.clientStart(pageLink);
        // Switches to index 2 of the controller's quality list; it is compared with mpv loading
        // quality 720 at the same 60 s.
        clientSwitches << probe.clientSwitch(2, 60);
        std::fprintf(stderr, "round %d: mpv %.0f (warm %.0f) / %.0f ms, client %.0f / %.0f ms\n", i + 1, mpvStarts.last(),
                     warmMpvStarts.last(), mpvSwitches.last(), clientStarts.last(), clientSwitches.last());
        if (i + 1 < rounds)
            probe.leave();
    }
    probe.stopMpv();
    figure("P3", "playback: tile pressed -> first video frame", "ms", spread(clientStarts), spread(mpvStarts), "ratio<=1.3");
    figure("P4", "playback: 720p switch at 60 s -> first frame there", "ms", spread(clientSwitches), spread(mpvSwitches),
           "ratio<=1.3");
    const Spread warm = spread(warmMpvStarts);
    note("P3", QStringLiteral("%1 rounds after one warm-up of each (discarded), interleaved; stand-in on loopback, media "
                              "warm in the page cache; baseline: the same video-host request, then a new mpv process "
                              "(its own window) opening the 240p link to its first picture, as the client makes a new "
                              "engine for each lesson; into an mpv kept warm and idle instead: %2 ms [%3]")
                   .arg(rounds).arg(warm.median, 0, 'f', 1).arg(warm.range));
    note("P4", QStringLiteral("baseline: mpv alone loading the 720p link with start=60 to its first picture"));

    // Resident size while the 720p rendition plays.
    QTest::qWait(5000);
    // Reads the page left open by the last round, after another 5 s of playback.
    VideoPlayerTwoController *controller = probe.controller();
    const bool playing720 = controller && controller->player() && controller->player()->playing();
    // Only the client side is measured, so the empty baseline prints as a dash. The braces build a
    // Spread whose median is the value and whose range stays a dash.
    figure("playmem", "playback: resident size while playing 720p", "MB", {PlaybackProbe::residentMegabytes()}, {},
           "<=250");
    note("playmem", QStringLiteral("while playing: %1; at the grid before any lesson: %2 MB (%3); software OpenGL keeps "
                                   "the video's textures in memory")
                        .arg(PlaybackProbe::residentBreakdown()).arg(rssAtGrid, 0, 'f', 1).arg(breakdownAtGrid));
    if (!playing720)
        note("playmem", QStringLiteral("the 720p rendition was not playing when measured"));
    probe.leave();

    // Opening and closing the page 50 times: resident size and threads before and after.
    QTest::qWait(3000);
    const double rssBefore = PlaybackProbe::residentMegabytes();
    const int threadsBefore = PlaybackProbe::threadCount();
    int failures = 0;
    // A failed opening and a failed leaving each add one, so failures can reach 100. Every 10
    // openings, the running size and thread count go to stderr.
    for (int i = 0; i < 50; ++i) {
        failures += probe.clientStart(pageLink) < 0 ? 1 : 0;
        failures += probe.leave() ? 0 : 1;
        if ((i + 1) % 10 == 0)
            std::fprintf(stderr, "after %d openings: %.1f MB resident, %d threads\n", i + 1,
                         PlaybackProbe::residentMegabytes(), PlaybackProbe::threadCount());
    }
    QTest::qWait(5000);
    const double rssAfter = PlaybackProbe::residentMegabytes();
    const int threadsAfter = PlaybackProbe::threadCount();
    // After goes in the client column and before in the baseline column; the goal is a ratio of
    // the two.
    figure("open50", "playing page opened and left 50 times: resident after/before", "MB", {rssAfter}, {rssBefore},
           "ratio<=1.05");
    figure("open50", "playing page opened and left 50 times: threads after/before", "threads", {double(threadsAfter)},
           {double(threadsBefore)}, "ratio<=1");
    // Growth per opening in KB: 300 MB before and 305 MB after gives 5 * 1024 / 50, about 102 KB.
    note("open50", QStringLiteral("each opening waits for the first frame, each leaving for the player to be gone; "
                                  "measured 5 s after the last; %1 growth per opening; %2 openings failed")
                       .arg(QStringLiteral("%1 KB").arg((rssAfter - rssBefore) * 1024 / 50, 0, 'f', 0))
                       .arg(failures));
    // Exits with 1 if any opening or leaving failed, even though all figures have been printed.
    return failures == 0 ? 0 : 1;
}
