/*
 * Formats a duration as zero-padded clock parts, and the reference duration decides how many parts
 * are shown. The QML helper first turns the player's seconds into rounded microseconds, reading
 * negative or unknown values as zero.
 */
#include "DurationLabel.h"

#include <cmath>

namespace {

constexpr qint64 kSecond = 1'000'000;
constexpr qint64 kHour = 3600 * kSecond;
constexpr qint64 kDay = 24 * kHour;

QString part(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

qint64 toMicroseconds(double seconds)
{
    // Negative or unknown values (before the engine reports) read as zero.
    if (!(seconds > 0))
        return 0;
    return std::llround(seconds * 1e6);
}

} // namespace

QString durationLabel(qint64 microseconds, qint64 referenceMicroseconds)
{
    const qint64 d = qMax<qint64>(microseconds, 0);
    const qint64 seconds = d / kSecond;
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 days = hours / 24;
    const QString ss = part(seconds - minutes * 60, 2);
    // The reference, not the value, picks the form: 90 minutes against a 30-minute reference reads
    // 90:00.
    if (referenceMicroseconds <= kHour)
        return part(minutes, 2) + u':' + ss;
    const QString mm = part(minutes - hours * 60, 2);
    if (referenceMicroseconds <= kDay)
        return part(hours, 2) + u':' + mm + u':' + ss;
    // Days take three digits; e.g. 2 days 3 hours 4 minutes 5 seconds reads 002:03:04:05.
    return part(days, 3) + u':' + part(hours - days * 24, 2) + u':' + mm + u':' + ss;
}

QString DurationLabel::of(double seconds, double referenceSeconds)
{
    return durationLabel(toMicroseconds(seconds), toMicroseconds(referenceSeconds));
}
