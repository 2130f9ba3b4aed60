#pragma once

#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The kind of a text and the base style of each kind. QML reads the kinds as
// TextStyleEnum.normal / .title / .caption (constant properties, because QML
// only looks up enum values that start with a capital).
class TextStyleEnum : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int normal READ normalKind CONSTANT)
    Q_PROPERTY(int title READ titleKind CONSTANT)
    Q_PROPERTY(int caption READ captionKind CONSTANT)

public:
    enum Kind { normal, title, caption };
    Q_ENUM(Kind)

    static TextStyleEnum *create(class QQmlEngine *, class QJSEngine *);

    int normalKind() const { return normal; }
    int titleKind() const { return title; }
    int captionKind() const { return caption; }

    // The font of a text of `kind`; a given size (pixels) or weight (100-900)
    // replaces the kind's own. Anything else passed for them counts as absent.
    Q_INVOKABLE static QFont font(int kind, const QVariant &fontSize = {}, const QVariant &fontWeight = {});

private:
    TextStyleEnum() = default;
};
