#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The kind of a snack. QML reads the kinds as SnakState.success / .failed
// (constant properties: QML looks up only enum values that start with a capital).
class SnakState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int success READ successKind CONSTANT)
    Q_PROPERTY(int failed READ failedKind CONSTANT)

public:
    enum Value { success, failed };
    Q_ENUM(Value)

    static SnakState *create(class QQmlEngine *, class QJSEngine *) { return new SnakState; }

    int successKind() const { return success; }
    int failedKind() const { return failed; }

private:
    SnakState() = default;
};
