/*
 * Reads a process's memory from /proc, in kB as /proc prints it. rollup takes the Rss and Pss
 * totals from smaps_rollup. byKind walks smaps one mapping at a time, labels each mapping's path
 * with a readable kind and adds its Rss and Pss into that kind's totals. Both return empty results
 * when the file cannot be opened, for example after the process has exited.
 */
#include "Smaps.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Checks run in order and the first match wins, so a Qt library under a fonts directory counts as
// Qt. [heap] and [anon...] are taken as anonymous before the general bracket rule sends [stack],
// [vdso] and the like to stack and kernel pages. An empty path, from a header with no file, also
// counts as anonymous. The program path must already be canonical for the equality test to match.
QString kindOf(const QString &path, const QString &program)
{
    if (path.isEmpty() || path == QLatin1String("[heap]") || path.startsWith(QLatin1String("[anon")))
        return QStringLiteral("anonymous (heaps: QML engine, objects, pictures, glyphs)");
    if (path == program)
        return QStringLiteral("the program file (code, compiled QML, resources)");
    if (path.contains(QLatin1String("libQt6")))
        return QStringLiteral("Qt libraries and plugins");
    if (path.contains(QLatin1String("/dri/")) || path.contains(QLatin1String("libLLVM"))
        || path.contains(QLatin1String("libGL")) || path.contains(QLatin1String("libgallium"))
        || path.startsWith(QLatin1String("/dev/dri")) || path.contains(QLatin1String("mesa")))
        return QStringLiteral("graphics (Mesa, LLVM)");
    if (path.contains(QLatin1String("/fonts/")) || path.endsWith(QLatin1String(".ttf"))
        || path.endsWith(QLatin1String(".otf")) || path.contains(QLatin1String("fontconfig")))
        return QStringLiteral("font files");
    if (path.startsWith(QLatin1Char('[')))
        return QStringLiteral("stack and kernel pages");
    if (path.contains(QLatin1String(".so")))
        return QStringLiteral("other libraries");
    return QStringLiteral("other mapped files");
}

QString procFile(qint64 pid, const char *name)
{
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name));
}

} // namespace

Smaps::Totals Smaps::rollup(qint64 pid)
{
    Totals totals;
    QFile file(procFile(pid, "smaps_rollup"));
    if (!file.open(QIODevice::ReadOnly))
        return totals;
    // MultilineOption lets ^ match at every line start, so the whole file is scanned in one pass.
    // A later line with the same field overwrites an earlier one.
    const QRegularExpression field(QStringLiteral("^(Rss|Pss):\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    auto it = field.globalMatch(QString::fromLatin1(file.readAll()));
    while (it.hasNext()) {
        const auto m = it.next();
        (m.captured(1) == QLatin1String("Rss") ? totals.rss : totals.pss) = m.captured(2).toLong();
    }
    return totals;
}

QMap<QString, Smaps::Totals> Smaps::byKind(qint64 pid, const QString &programPath)
{
    QMap<QString, Totals> kinds;
    QFile file(procFile(pid, "smaps"));
    if (!file.open(QIODevice::ReadOnly))
        return kinds;
    // Canonicalised because smaps shows the resolved path of the mapped file, so a relative or
    // symlinked programPath would never equal it.
    const QString program = QFileInfo(programPath).canonicalFilePath();
    // A mapping's header: address range, permissions, offset, device, inode, path.
    const QRegularExpression header(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ \\S+ \\S+ \\S+ \\S+\\s*(.*)$"));
    const QRegularExpression value(QStringLiteral("^(Rss|Pss):\\s+(\\d+) kB"));
    // The kind of the mapping whose header was read last; the Rss and Pss lines that follow a
    // header belong to it. Value lines before the first header are skipped while this is still
    // empty.
    QString kind;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw);
        if (const auto h = header.match(line); h.hasMatch()) {
            kind = kindOf(h.captured(1).trimmed(), program);
            continue;
        }
        if (const auto v = value.match(line); v.hasMatch() && !kind.isEmpty()) {
            Totals &t = kinds[kind];
            (v.captured(1) == QLatin1String("Rss") ? t.rss : t.pss) += v.captured(2).toLong();
        }
    }
    return kinds;
}
