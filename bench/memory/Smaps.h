#pragma once

#include <QMap>
#include <QString>

// Memory of a running process as /proc reports it, in kB.
namespace Smaps {

struct Totals {
    long rss = 0;
    long pss = 0;
};

// Rss and Pss from /proc/PID/smaps_rollup.
Totals rollup(qint64 pid);

// Rss and Pss of every mapping in /proc/PID/smaps, summed by kind: anonymous
// memory, the program file itself, Qt libraries, graphics, font files, others.
QMap<QString, Totals> byKind(qint64 pid, const QString &programPath);

} // namespace Smaps
