/*
 * Formats a count of seconds as zero-padded minutes and seconds, treating negative input as zero.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Seconds as "mm:ss" (minutes may exceed two digits).
class MinAndSec : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static QString minSec(int seconds)
    {
        const int s = seconds < 0 ? 0 : seconds;
        // 125 gives "02:05" and 6000 gives "100:00", since padding only sets a minimum width.
        return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    }
};
