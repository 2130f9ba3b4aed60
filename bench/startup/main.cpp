// P1: process start -> first frame drawn, the client's splash against a bare Qt
// Quick window, interleaved run by run, medians and spreads. Also where the
// client's start-up time goes, step by step, from its timing lines.
//
//   bench-startup --client PATH --bare PATH [--runs N] [--warmup N]
//
// The client needs its configuration (QUORVEL_CONFIG) with a reachable service.

#include "BenchProcess.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>

#include <cstdio>

namespace {

// Matches the first-frame timing line in the form bare_main prints it, "... timing first-frame
// <ns> <kb>"; the word boundary keeps it from matching inside a longer word.
const QRegularExpression kFirstFrame(QStringLiteral("\\btiming first-frame "));

// The client's marks in the order it passes them, with what each step covers.
const QList<std::pair<QString, QString>> kSteps = {
    {QStringLiteral("main"), QStringLiteral("process start -> main (loading libraries)")},
    {QStringLiteral("toolkit"), QStringLiteral("toolkit: application object, style")},
    {QStringLiteral("fonts"), QStringLiteral("toolkit: bundled fonts")},
    {QStringLiteral("qml-engine"), QStringLiteral("QML engine created")},
    {QStringLiteral("config"), QStringLiteral("configuration read")},
    {QStringLiteral("update-checker"), QStringLiteral("update checker")},
    {QStringLiteral("media-engine"), QStringLiteral("media engine")},
    {QStringLiteral("credential-store"), QStringLiteral("credential store (token read)")},
    {QStringLiteral("settings-box"), QStringLiteral("settings box")},
    {QStringLiteral("version"), QStringLiteral("version read")},
    {QStringLiteral("qml-load"), QStringLiteral("QML loading: frame and splash")},
    {QStringLiteral("first-frame"), QStringLiteral("first frame: window, scene graph, drawing")},
};

// Results of every run of one program; the warm-up runs of both programs go into one shared,
// discarded instance.
struct Runs {
    QList<double> totals;
    // Filled only by runs that reached the first frame, like totals, so the two lists stay the
    // same length.
    QList<double> cpu; // processor time used up to the first frame
    // Marks at 40, 95 and 310 ms give 40 for main, 55 for toolkit and 215 for the next step; a
    // step a program never marks (the bare window has no "fonts" or "config") has no entry.
    QHash<QString, QList<double>> stepMs; // duration of each step, by its closing mark
    // Runs that failed to start or printed no first frame within 30 s; their output is printed
    // instead of figures.
    int failed = 0;
};

// One run: start, wait for the first frame, stop. Steps are the gaps between marks.
void runOnce(const QString &program, Runs *into)
{
    BenchProcess process;
    if (!process.start(program) || !process.waitForLine(kFirstFrame, 30000)) {
        process.stop();
        ++into->failed;
        std::fprintf(stderr, "%s: no first frame; its output:\n%s\n", qPrintable(program),
                     qPrintable(process.output().join(QLatin1Char('\n'))));
        return;
    }
    // Read before stop(): once the process has ended, cpuMs() finds no process to read and returns
    // 0.
    into->cpu.append(process.cpuMs());
    process.stop();
    // The mark exists here, because readLines records each timing line before it tests the pattern
    // that waitForLine just matched.
    into->totals.append(process.mark(QStringLiteral("first-frame"))->msSinceStart);
    // Starts at 0, the moment just before the process was started, so the first gap covers process
    // start to "main".
    double previous = 0;
    for (const auto &mark : process.marks()) {
        into->stepMs[mark.step].append(mark.msSinceStart - previous);
        previous = mark.msSinceStart;
    }
}

QString cell(const Runs &runs, const QString &step)
{
    const auto values = runs.stepMs.value(step);
    if (values.isEmpty())
        return QStringLiteral("      -");
    // Median over runs, at least five characters wide with one decimal: 12.345 becomes " 12.3 ms".
    return QStringLiteral("%1 ms").arg(BenchStats::median(values), 5, 'f', 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("client"), QStringLiteral("The client program."), QStringLiteral("path")},
                       {QStringLiteral("bare"), QStringLiteral("The bare window program."), QStringLiteral("path")},
                       {QStringLiteral("runs"), QStringLiteral("Measured runs of each."), QStringLiteral("n"), QStringLiteral("12")},
                       {QStringLiteral("warmup"), QStringLiteral("Runs of each discarded first."), QStringLiteral("n"), QStringLiteral("2")}});
    parser.addHelpOption();
    parser.process(app);
    const QString client = parser.value(QStringLiteral("client"));
    const QString bare = parser.value(QStringLiteral("bare"));
    // A value that is not a number reads as 0, so "--runs abc" ends in the usage message below.
    const int runs = parser.value(QStringLiteral("runs")).toInt();
    const int warmup = parser.value(QStringLiteral("warmup")).toInt();
    if (client.isEmpty() || bare.isEmpty() || runs < 1) {
        std::fprintf(stderr, "usage: bench-startup --client PATH --bare PATH [--runs N] [--warmup N]\n");
        return 2;
    }

    Runs discarded, ours, baseline;
    for (int i = 0; i < warmup + runs; ++i) {
        // The first `warmup` rounds feed discarded for both programs; the rounds after that feed
        // ours and baseline.
        Runs *clientRuns = i < warmup ? &discarded : &ours;
        Runs *bareRuns = i < warmup ? &discarded : &baseline;
        // Alternate which goes first, so neither always follows the other.
        if (i % 2 == 0) {
            runOnce(client, clientRuns);
            runOnce(bare, bareRuns);
        } else {
            runOnce(bare, bareRuns);
            runOnce(client, clientRuns);
        }
    }
    // If every run of one program failed, there is nothing to take a median of, so no figures are
    // written.
    if (ours.totals.isEmpty() || baseline.totals.isEmpty()) {
        std::fprintf(stderr, "bench-startup: no complete run\n");
        return 1;
    }

    const QString id = QStringLiteral("P1");
    // The count in the title is the client's successful runs; the bare program's count may differ
    // if some of its runs failed.
    BenchReport::figure(id,
                        QStringLiteral("start-up: process start -> first splash frame (%1 runs each)").arg(ours.totals.size()),
                        QStringLiteral("ms"), BenchStats::median(ours.totals), BenchStats::spread(ours.totals),
                        BenchStats::median(baseline.totals), BenchStats::spread(baseline.totals),
                        QStringLiteral("ratio<=1.25"));
    BenchReport::figure(id, QStringLiteral("start-up: processor time used to the first splash frame"),
                        QStringLiteral("ms"), BenchStats::median(ours.cpu), BenchStats::spread(ours.cpu),
                        BenchStats::median(baseline.cpu), BenchStats::spread(baseline.cpu), QStringLiteral("-"));
    BenchReport::note(id, QStringLiteral("runs interleaved with the bare window, %1 warm-up run(s) of each discarded; "
                                         "spread is p25..p75; failed runs: %2 client, %3 bare")
                              .arg(warmup).arg(ours.failed).arg(baseline.failed));
    BenchReport::note(id, QStringLiteral("caches warm after the warm-up: fontconfig, the system's file cache; "
                                         "the client's QML is compiled into the program, no QML disk cache is read; "
                                         "the credential store holds no token, the service is on loopback"));
    BenchReport::note(id, QStringLiteral("where the time goes (median of each step)        client      bare"));
    // One row per step in the client's order: the description left-aligned in 45 characters, then
    // the client's and the bare program's medians, each right-aligned in 9.
    for (const auto &[step, what] : kSteps) {
        BenchReport::note(id, QStringLiteral("  %1 %2   %3")
                                  .arg(what, -45).arg(cell(ours, step), 9).arg(cell(baseline, step), 9));
    }
    return 0;
}
