#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A busy indicator tells screen readers that it is busy: Qt Quick reports a
// running indicator without that state, so it gets an interface of its own.
class BusyAccessibility : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // From now on `indicator` is read as a busy indicator named by its
    // `accessibleName` property, busy while its `running` property is true.
    Q_INVOKABLE void attach(QQuickItem *indicator);
};
