/*
 * Runs a program with the start-up timing category turned on, gathers its merged output into
 * lines, and turns each "timing <step> <ns> <kb>" line into a mark timed from just before the
 * start. It then reduces repeated runs to medians and quartiles and prints them as tab-separated
 * figure and note lines on stdout. A run goes start(), then waitForLine() or drain(), then cpuMs()
 * while the process still lives, then stop(). Every reading call goes through readLines(), which
 * keeps a partial last line in m_pending until its newline arrives. The destructor calls stop(),
 * so an object going out of scope terminates its process.
 */
#include "BenchProcess.h"

#include <QFile>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

std::int64_t monotonicNs()
{
    // The clock the programs print in their timing lines (CLOCK_MONOTONIC).
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Captures the step, the timestamp in ns and the resident kB, e.g. "timing qml-load 123456789
// 20480".
const QRegularExpression kTiming(QStringLiteral("\\btiming (\\S+) (\\d+) (\\d+)"));

// Figures to a sensible precision: 3412, 159.8, 1.23.
QString number(double value)
{
    const double magnitude = std::abs(value);
    // 3412.3 prints as "3412", 159.84 as "159.8" and 1.234 as "1.23".
    return QString::number(value, 'f', magnitude >= 100 ? 0 : magnitude >= 10 ? 1 : 2);
}

QString field(const QString &text)
{
    // Tabs separate the report's fields, so a tab inside a field would add a column; an empty
    // field is printed as "-".
    QString clean = text;
    clean.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return clean.isEmpty() ? QStringLiteral("-") : clean;
}

} // namespace

BenchProcess::~BenchProcess()
{
    stop();
}

bool BenchProcess::start(const QString &program, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Extra rules follow after a semicolon, e.g.
    // "quorvel.startup.timing.debug=true;quorvel.api.debug=true".
    QString rules = QStringLiteral("quorvel.startup.timing.debug=true");
    if (!m_extraRules.isEmpty())
        rules += QLatin1Char(';') + m_extraRules;
    env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    m_process.setProcessEnvironment(env);
    // Merged, because bare_main writes its timing lines to stderr.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Taken before start(), so msSinceStart includes process creation and library loading.
    m_startNs = monotonicNs();
    m_process.start(program, arguments);
    return m_process.waitForStarted(10000);
}

bool BenchProcess::readLines(const QRegularExpression *pattern)
{
    m_pending += m_process.readAll();
    bool matched = false;
    for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
        const QString line = QString::fromUtf8(m_pending.left(end));
        // Drops the line and its newline; bytes with no newline yet stay for the next read.
        m_pending.remove(0, end + 1);
        m_lines.append(line);
        if (const auto timing = kTiming.match(line); timing.hasMatch()) {
            // A stamp 250,000,000 ns after m_startNs gives 250.0 ms.
            const double ms = (timing.captured(2).toLongLong() - m_startNs) / 1e6;
            m_marks.append({timing.captured(1), ms, timing.captured(3).toLong()});
        }
        // Lines are still recorded after a match, so timing lines that arrive in the same read
        // reach m_marks.
        if (pattern && pattern->match(line).hasMatch())
            matched = true;
    }
    return matched;
}

bool BenchProcess::waitForLine(const QRegularExpression &pattern, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (readLines(&pattern))
            return true;
        // Once the process has ended, no more output will come, so one last read decides instead
        // of waiting out the timeout.
        if (m_process.state() == QProcess::NotRunning)
            return readLines(&pattern);
        // Waits at most 200 ms at a time and never past the deadline, but at least 1 ms, because a
        // negative wait would mean no limit.
        m_process.waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(200, timeoutMs - timer.elapsed()))));
    }
    return readLines(&pattern);
}

void BenchProcess::drain(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(int(std::max<qint64>(1, ms - timer.elapsed())));
        readLines(nullptr);
    }
}

void BenchProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the process to end first, and kills it only if it has not exited within 5 s.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Output written just before exit is still buffered, and it reaches lines and marks here.
    readLines(nullptr);
}

double BenchProcess::cpuMs() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // Fields after the command name (which may hold spaces): utime and stime are the 12th and 13th.
    const QByteArray line = stat.readAll();
    // Cutting at the last ')' skips the command name even if it holds ')'; the +2 also skips the
    // space, so fields[0] is the process state.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    // Converts clock ticks to ms: 150 ticks at 100 per second give 1500 ms.
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

std::optional<BenchProcess::Mark> BenchProcess::mark(const QString &step) const
{
    // Returns the first mark with that name.
    for (const Mark &m : m_marks) {
        if (m.step == step)
            return m;
    }
    return std::nullopt;
}

double BenchStats::quantile(QList<double> values, double q)
{
    if (values.isEmpty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    // Interpolates between the two nearest ranks: for 10, 20, 30, 40 and q = 0.25, pos is 0.75,
    // giving 10 + 10 × 0.75 = 17.5; the median is 25.
    const double pos = q * double(values.size() - 1);
    const auto lo = qsizetype(std::floor(pos));
    const auto hi = qsizetype(std::ceil(pos));
    return values[lo] + (values[hi] - values[lo]) * (pos - double(lo));
}

double BenchStats::median(QList<double> values)
{
    return quantile(std::move(values), 0.5);
}

QString BenchStats::spread(const QList<double> &values)
{
    // A single value has no spread, so "-" is printed.
    if (values.size() < 2)
        return QStringLiteral("-");
    return number(quantile(values, 0.25)) + QStringLiteral("..") + number(quantile(values, 0.75));
}

void BenchReport::figure(const QString &id, const QString &what, const QString &unit, double ours,
                         const QString &oursSpread, std::optional<double> baseline,
                         const QString &baselineSpread, const QString &goal)
{
    // A missing baseline prints as "-", the report's empty field.
    const QString base = baseline ? number(*baseline) : QStringLiteral("-");
    const QString line = QStringList{QStringLiteral("figure"), field(id), field(what), field(unit),
                                     number(ours), field(oursSpread), base,
                                     field(baselineSpread), field(goal)}
                             .join(QLatin1Char('\t'));
    std::printf("%s\n", line.toUtf8().constData());
    // Flushes after each line so report lines are written out even when stdout is a buffered pipe.
    std::fflush(stdout);
}

void BenchReport::note(const QString &id, const QString &text)
{
    std::printf("note\t%s\t%s\n", field(id).toUtf8().constData(), field(text).toUtf8().constData());
    std::fflush(stdout);
}
