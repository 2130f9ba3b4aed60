/*
 * Writes start-up timing lines for benchmarks, only when the "quorvel.startup.timing" category has
 * debug output enabled. mark prints the step, monotonic nanoseconds and the resident size from
 * residentKb. watchFirstFrame hooks each window the engine creates so that its first swapped frame
 * is marked "first-frame".
 */
#include "app/StartupTrace.h"

#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <atomic>
#include <chrono>
#include <memory>
#include <cstdio>
#include <unistd.h>

// The QtWarningMsg threshold keeps debug output off until logging rules enable it.
Q_LOGGING_CATEGORY(lcStartupTiming, "quorvel.startup.timing", QtWarningMsg)

namespace {

// Reads the second field of /proc/self/statm (resident pages) and scales it by the page size: 5000
// pages of 4096 bytes give 20000 kB. It gives 0 when the file is missing or unparsable, or off
// Linux.
long residentKb()
{
#ifdef Q_OS_LINUX
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        long size = 0;
        if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2)
            pages = 0;
        std::fclose(statm);
    }
    return pages * (sysconf(_SC_PAGESIZE) / 1024);
#else
    return 0;
#endif
}

} // namespace

void StartupTrace::mark(const char *step)
{
    // The check comes first, so the clock and the statm file are read only when enabled.
    if (!lcStartupTiming().isDebugEnabled())
        return;
    // steady_clock is CLOCK_MONOTONIC, the clock the benchmark reads before it starts the process.
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    qCDebug(lcStartupTiming, "timing %s %lld %ld", step, static_cast<long long>(now.count()), residentKb());
}

void StartupTrace::watchFirstFrame(QQmlApplicationEngine &engine)
{
    if (!lcStartupTiming().isDebugEnabled())
        return;
    // Objects that are not windows are ignored.
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            return;
        // frameSwapped comes from the render thread; only its first emission counts.
        auto seen = std::make_shared<std::atomic_bool>(false);
        // DirectConnection runs the lambda on the render thread, hence the atomic flag.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [seen] {
            if (!seen->exchange(true))
                mark("first-frame");
        }, Qt::DirectConnection);
    });
}
