#pragma once

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QSet>

// An accessibility interface of our own for one Qt Quick item, in place of the
// one Qt Quick makes, where screen readers must be told more (or less) than Qt
// Quick says of the item. Leaf items only: no children are reported.
class ItemAccessible : public QAccessibleObject
{
public:
    explicit ItemAccessible(QQuickItem *item)
        : QAccessibleObject(item)
    {
    }

    QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }

    QWindow *window() const override;
    // The nearest ancestor that the accessibility tree has, as Qt Quick picks it.
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;

    // From now on `item` is read through an `Interface` made from it.
    template <class Interface>
    static void install(QQuickItem *item)
    {
        static QSet<QObject *> items;
        if (!item || items.contains(item))
            return;
        // Installed after Qt Quick's factory (there is a window by now), so asked first.
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            return object && items.contains(object) ? new Interface(static_cast<QQuickItem *>(object)) : nullptr;
        });
        items.insert(item);
        QObject::connect(item, &QObject::destroyed, [item] { items.remove(item); });
        // An interface made before this call would stay cached: replace it.
        if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(item);
            made && !dynamic_cast<Interface *>(made)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
};
