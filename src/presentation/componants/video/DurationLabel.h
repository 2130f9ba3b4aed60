#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The clock text of a duration: MM:SS, HH:MM:SS or DDD:HH:MM:SS, the form chosen
// by a reference duration (usually the media's length) so that position and
// length read alike.
QString durationLabel(qint64 microseconds, qint64 referenceMicroseconds);

// The same for QML, in the player's seconds.
class DurationLabel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString of(double seconds, double referenceSeconds);
};
