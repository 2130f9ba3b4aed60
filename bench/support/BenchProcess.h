#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <cstdint>
#include <optional>

// One run of a program under measurement: started with the start-up timing
// category on, its output read line by line, its "timing" lines kept.
class BenchProcess
{
public:
    struct Mark {
        QString step;
        double msSinceStart = 0; // from just before the process was started
        long residentKb = 0;
    };

    BenchProcess() = default;
    ~BenchProcess();
    BenchProcess(const BenchProcess &) = delete;
    BenchProcess &operator=(const BenchProcess &) = delete;

    // Logging rules beyond the timing category (e.g. "quorvel.api.debug=true").
    void setExtraLoggingRules(const QString &rules) { m_extraRules = rules; }
    bool start(const QString &program, const QStringList &arguments = {});
    // Reads output until a line matches; false on time-out or exit.
    bool waitForLine(const QRegularExpression &pattern, int timeoutMs);
    // Reads output for this long (or until the process ends).
    void drain(int ms);
    void stop();

    qint64 pid() const { return m_process.processId(); }
    // Processor time the process (all its threads) has used so far, in ms; less
    // moved by other load on the machine than the wall-clock figures.
    double cpuMs() const;
    std::optional<Mark> mark(const QString &step) const;
    const QList<Mark> &marks() const { return m_marks; }
    const QStringList &output() const { return m_lines; }

private:
    bool readLines(const QRegularExpression *pattern);

    QProcess m_process;
    QString m_extraRules;
    std::int64_t m_startNs = 0;
    QList<Mark> m_marks;
    QStringList m_lines;
    QByteArray m_pending;
};

// Figures over repeated runs.
namespace BenchStats {
double median(QList<double> values);
double quantile(QList<double> values, double q);
// "p25..p75" of the values, for the spread column.
QString spread(const QList<double> &values);
} // namespace BenchStats

// The line format bench/run.sh gathers (tab-separated, one line each):
//   figure <id> <what> <unit> <ours> <ours spread> <baseline> <baseline spread> <goal>
//   note <id> <free text>
// "-" stands for an empty field; goal is "ratio<=X", "<=X" (in the unit) or "-".
namespace BenchReport {
void figure(const QString &id, const QString &what, const QString &unit, double ours,
            const QString &oursSpread, std::optional<double> baseline,
            const QString &baselineSpread, const QString &goal);
void note(const QString &id, const QString &text);
} // namespace BenchReport
