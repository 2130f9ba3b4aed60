#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

// Screen readers get a hidden password's name and bullets, never its text.
// Qt Quick's own interface for a password input drops the name and hands out
// the plain text, so a password input is given an interface of its own.
class PasswordAccessibility : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // From now on assistive tools read `input` (a TextInput or TextField)
    // through the masking interface: its name from its `accessibleName`
    // property, its description from `accessibleDescription`, and bullets for
    // its text while its echo mode hides it.
    Q_INVOKABLE void attach(QQuickItem *input);
};
