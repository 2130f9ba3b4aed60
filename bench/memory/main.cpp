// P2: resident and proportional set size of the client at the home layout
// (signed in, categories tab shown), against the bare Qt Quick window; and
// where the client's own memory goes.
//
//   bench-memory --client PATH --bare PATH [--runs N] [--warmup N]
//
// Needs the client's configuration (QUORVEL_CONFIG) and the service's address
// and demo member in QUORVEL_BENCH_API, QUORVEL_BENCH_DEMO_EMAIL and
// QUORVEL_BENCH_DEMO_PASSWORD.

#include "BenchProcess.h"
#include "SignIn.h"
#include "Smaps.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <functional>

namespace {

// The splash stays 3 s after its decision; the home layout then loads its tab.
constexpr int kSplashMs = 3000;
// Upper bound on waiting for the categories reply once the splash time has passed. A run that
// misses it is still sampled, but it counts as a run without categories.
constexpr int kTabLoadMs = 4000;
// Left to settle before memory is read (animations, pictures decoded, caches filled).
constexpr int kSettleMs = 2000;

// One measured run: whole-process totals, per-kind totals, and the resident size the process
// reported at each named timing mark, keyed by step name.
struct Sample {
    Smaps::Totals totals;
    QMap<QString, Smaps::Totals> kinds;
    QMap<QString, long> markKb; // resident size at each timing mark
    bool categoriesSeen = false;
};

// Samples of the runs that completed, plus how many did not; the failed count goes into the final
// note.
struct Runs {
    QList<Sample> samples;
    int failed = 0;
};

// Reads memory while the process is still running, so callers must call it before stop().
Sample sampleOf(BenchProcess &process, const QString &program)
{
    Sample s;
    s.totals = Smaps::rollup(process.pid());
    s.kinds = Smaps::byKind(process.pid(), program);
    for (const auto &mark : process.marks())
        s.markKb[mark.step] = mark.residentKb;
    return s;
}

// Turns on the client's API debug logging so its reply lines appear on its output. The run counts
// as started only once the user-data reply shows within 30 s. After that it waits out the splash,
// waits for the categories reply, lets the client settle, then samples and stops.
void runClient(const QString &program, Runs *into)
{
    BenchProcess process;
    process.setExtraLoggingRules(QStringLiteral("quorvel.api.debug=true"));
    const bool started = process.start(program)
        && process.waitForLine(QRegularExpression(QStringLiteral("<-- .*auth/user-data")), 30000);
    if (!started) {
        ++into->failed;
        std::fprintf(stderr, "client: no user-data reply; its output:\n%s\n",
                     qPrintable(process.output().join(QLatin1Char('\n'))));
        return;
    }
    process.drain(kSplashMs);
    const bool categories = process.waitForLine(QRegularExpression(QStringLiteral("<-- .*video-categories")), kTabLoadMs);
    process.drain(kSettleMs);
    Sample s = sampleOf(process, program);
    s.categoriesSeen = categories;
    process.stop();
    into->samples.append(s);
}

// The bare window has no sign-in, so its starting point is its first-frame timing line. It then
// settles for the same kSettleMs as the client before sampling. Unlike runClient, it prints
// nothing on failure.
void runBare(const QString &program, Runs *into)
{
    BenchProcess process;
    if (!process.start(program)
        || !process.waitForLine(QRegularExpression(QStringLiteral("\\btiming first-frame ")), 30000)) {
        ++into->failed;
        return;
    }
    process.drain(kSettleMs);
    into->samples.append(sampleOf(process, program));
    process.stop();
}

// Converts one field of each sample's rollup totals from kB to MB by dividing by 1024, in sample
// order; the member pointer picks rss or pss.
QList<double> mb(const QList<Sample> &samples, long Smaps::Totals::*field)
{
    QList<double> values;
    for (const Sample &s : samples)
        values.append(double(s.totals.*field) / 1024.0);
    return values;
}

// Like mb but for any kB value computed from a sample, reduced to its median; for example 10240,
// 11264 and 12288 kB become 10, 11 and 12 MB before the median is taken.
double medianMb(const QList<Sample> &samples, const std::function<long(const Sample &)> &kb)
{
    QList<double> values;
    for (const Sample &s : samples)
        values.append(double(kb(s)) / 1024.0);
    return BenchStats::median(values);
}

// Resident size gained between two marks (or the final sample when `to` is empty).
double phaseMb(const QList<Sample> &samples, const QString &from, const QString &to)
{
    // An empty from means growth from zero, so the first phase reports the resident size at the
    // mark itself. An empty to takes the final rollup Rss. A mark missing from a sample reads as 0
    // kB through value().
    return medianMb(samples, [&](const Sample &s) {
        const long end = to.isEmpty() ? s.totals.rss : s.markKb.value(to);
        return from.isEmpty() ? end : end - s.markKb.value(from);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("client"), QStringLiteral("The client program."), QStringLiteral("path")},
                       {QStringLiteral("bare"), QStringLiteral("The bare window program."), QStringLiteral("path")},
                       {QStringLiteral("runs"), QStringLiteral("Measured runs of each."), QStringLiteral("n"), QStringLiteral("3")},
                       {QStringLiteral("warmup"), QStringLiteral("Runs of each discarded first."), QStringLiteral("n"), QStringLiteral("1")}});
    parser.process(app);
    const QString client = parser.value(QStringLiteral("client"));
    const QString bare = parser.value(QStringLiteral("bare"));
    const int runs = parser.value(QStringLiteral("runs")).toInt();
    const int warmup = parser.value(QStringLiteral("warmup")).toInt();
    // A runs value below 1 is rejected, and that includes a non-numeric value, which toInt turns
    // into 0.
    if (client.isEmpty() || bare.isEmpty() || runs < 1) {
        std::fprintf(stderr, "usage: bench-memory --client PATH --bare PATH [--runs N] [--warmup N]\n");
        return 2;
    }

    const QString token = SignIn::fetchToken(qEnvironmentVariable("QUORVEL_BENCH_API"),
                                             qEnvironmentVariable("QUORVEL_BENCH_DEMO_EMAIL"),
                                             qEnvironmentVariable("QUORVEL_BENCH_DEMO_PASSWORD"));
    // Signs in and stores the token before any client run; with no token, nothing runs and the
    // exit status is 1.
    if (token.isEmpty() || !SignIn::storeToken(token))
        return 1;

    Runs discarded, ours, baseline;
    // Client and bare runs alternate, one pair per iteration, so both see similar system
    // conditions. The first warmup pairs go to one shared discarded pile, whatever their outcome.
    for (int i = 0; i < warmup + runs; ++i) {
        runClient(client, i < warmup ? &discarded : &ours);
        runBare(bare, i < warmup ? &discarded : &baseline);
    }
    // Removes the stored token once all runs are done, whether or not some of them failed.
    SignIn::forgetToken();
    // Both sides need at least one sample, because the per-kind table below reads first() of each.
    if (ours.samples.isEmpty() || baseline.samples.isEmpty()) {
        std::fprintf(stderr, "bench-memory: no complete run\n");
        return 1;
    }

    const QString id = QStringLiteral("P2");
    const auto oursRss = mb(ours.samples, &Smaps::Totals::rss);
    const auto bareRss = mb(baseline.samples, &Smaps::Totals::rss);
    const auto oursPss = mb(ours.samples, &Smaps::Totals::pss);
    const auto barePss = mb(baseline.samples, &Smaps::Totals::pss);
    BenchReport::figure(id, QStringLiteral("memory: resident size at the home layout"), QStringLiteral("MB"),
                        BenchStats::median(oursRss), BenchStats::spread(oursRss),
                        BenchStats::median(bareRss), BenchStats::spread(bareRss), QStringLiteral("ratio<=1.3"));
    BenchReport::figure(id, QStringLiteral("memory: proportional size at the home layout"), QStringLiteral("MB"),
                        BenchStats::median(oursPss), BenchStats::spread(oursPss),
                        BenchStats::median(barePss), BenchStats::spread(barePss), QStringLiteral("-"));

    // Counts the client runs whose categories reply arrived in time, so the note shows how many
    // were sampled with the tab loaded.
    int withCategories = 0;
    for (const Sample &s : ours.samples)
        withCategories += s.categoriesSeen ? 1 : 0;
    BenchReport::note(id, QStringLiteral("%1 run(s) of each after %2 warm-up run(s) discarded; read %3 ms after the "
                                         "home layout's tab loaded (categories fetched in %4 of %5 runs), "
                                         "the bare window %3 ms after its first frame; failed runs: %6 client, %7 bare")
                              .arg(ours.samples.size()).arg(warmup).arg(kSettleMs).arg(withCategories)
                              .arg(ours.samples.size()).arg(ours.failed).arg(baseline.failed));

    BenchReport::note(id, QStringLiteral("resident size gained, by start-up step (median MB)         client     bare"));
    // Each row holds a label, the client's start and end marks, then the bare window's start and
    // end marks. An empty start means from zero and an empty end means the final sample. A row
    // with both bare marks empty has no bare counterpart and prints a dash. The bare window has no
    // fonts step, so its QML step starts at toolkit.
    const QList<std::tuple<QString, QString, QString, QString, QString>> phases = {
        {QStringLiteral("libraries loaded, before main"), {}, QStringLiteral("main"), {}, QStringLiteral("main")},
        {QStringLiteral("toolkit: application object, style"), QStringLiteral("main"), QStringLiteral("toolkit"), QStringLiteral("main"), QStringLiteral("toolkit")},
        {QStringLiteral("bundled fonts"), QStringLiteral("toolkit"), QStringLiteral("fonts"), {}, {}},
        {QStringLiteral("QML engine, stores, frame and splash loaded"), QStringLiteral("fonts"), QStringLiteral("qml-load"), QStringLiteral("toolkit"), QStringLiteral("qml-load")},
        {QStringLiteral("first frame: scene graph, GL, textures"), QStringLiteral("qml-load"), QStringLiteral("first-frame"), QStringLiteral("qml-load"), QStringLiteral("first-frame")},
        {QStringLiteral("after the first frame: home layout, tab, pictures"), QStringLiteral("first-frame"), {}, QStringLiteral("first-frame"), {}},
    };
    for (const auto &[what, from, to, bareFrom, bareTo] : phases) {
        const bool bareHasIt = !bareFrom.isEmpty() || !bareTo.isEmpty();
        // An arg width of -55 pads the label to 55 characters, left-aligned; the numbers are
        // right-aligned in 8 characters with one decimal.
        BenchReport::note(id, QStringLiteral("  %1 %2 %3").arg(what, -55)
                                  .arg(phaseMb(ours.samples, from, to), 8, 'f', 1)
                                  .arg(bareHasIt ? QString::number(phaseMb(baseline.samples, bareFrom, bareTo), 'f', 1)
                                                 : QStringLiteral("-"), 8));
    }

    BenchReport::note(id, QStringLiteral("resident / proportional size by kind of mapping (median MB)   client (rss/pss)   bare (rss/pss)"));
    // The kinds listed are the union of those in the first sample of each side, client kinds
    // first. A kind absent from some sample counts as 0 there through value().
    QStringList kinds = ours.samples.first().kinds.keys();
    for (const QString &k : baseline.samples.first().kinds.keys())
        if (!kinds.contains(k))
            kinds.append(k);
    for (const QString &k : kinds) {
        const auto rss = [&k](const Sample &s) { return s.kinds.value(k).rss; };
        const auto pss = [&k](const Sample &s) { return s.kinds.value(k).pss; };
        BenchReport::note(id, QStringLiteral("  %1 %2 / %3   %4 / %5").arg(k, -55)
                                  .arg(medianMb(ours.samples, rss), 7, 'f', 1).arg(medianMb(ours.samples, pss), 6, 'f', 1)
                                  .arg(medianMb(baseline.samples, rss), 7, 'f', 1).arg(medianMb(baseline.samples, pss), 6, 'f', 1));
    }
    return 0;
}
