#include "BusyAccessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>
#include <QSet>

namespace {

QSet<QObject *> &attachedIndicators()
{
    static QSet<QObject *> indicators;
    return indicators;
}

class BusyIndicatorAccessible : public QAccessibleObject
{
public:
    explicit BusyIndicatorAccessible(QQuickItem *indicator)
        : QAccessibleObject(indicator)
    {
    }

    QQuickItem *indicator() const { return static_cast<QQuickItem *>(object()); }

    QWindow *window() const override { return indicator()->window(); }
    QAccessibleInterface *parent() const override
    {
        QQuickWindow *win = indicator()->window();
        for (QQuickItem *p = indicator()->parentItem(); p && (!win || p != win->contentItem()); p = p->parentItem()) {
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(p))
                return iface;
        }
        return win ? QAccessible::queryAccessibleInterface(win) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? indicator()->property("accessibleName").toString() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const QQuickItem *i = indicator();
        if (!i->window())
            return {};
        const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        return QRect(i->window()->mapToGlobal(r.topLeft().toPoint()), r.size().toSize());
    }
    QAccessible::Role role() const override { return QAccessible::Indicator; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.busy = indicator()->property("running").toBool();
        s.invisible = !indicator()->isVisible();
        return s;
    }
};

QAccessibleInterface *busyIndicatorFactory(const QString &, QObject *object)
{
    if (object && attachedIndicators().contains(object))
        return new BusyIndicatorAccessible(static_cast<QQuickItem *>(object));
    return nullptr;
}

} // namespace

void BusyAccessibility::attach(QQuickItem *indicator)
{
    if (!indicator || attachedIndicators().contains(indicator))
        return;
    // Installed after Qt Quick's factory (there is a window by now), so asked first.
    QAccessible::installFactory(busyIndicatorFactory);
    attachedIndicators().insert(indicator);
    QObject::connect(indicator, &QObject::destroyed, [indicator] { attachedIndicators().remove(indicator); });
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(indicator);
        made && !dynamic_cast<BusyIndicatorAccessible *>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}
