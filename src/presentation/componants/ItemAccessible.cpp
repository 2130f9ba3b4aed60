/*
 * Supplies the window, parent and on-screen rectangle for every ItemAccessible interface, all
 * worked out from the wrapped Qt Quick item and its window.
 */
#include "ItemAccessible.h"

#include <QQuickWindow>

QWindow *ItemAccessible::window() const
{
    return item()->window();
}

QAccessibleInterface *ItemAccessible::parent() const
{
    QQuickWindow *win = item()->window();
    // The walk stops at the window's content item; above that, the window's own interface is the
    // parent.
    for (QQuickItem *p = item()->parentItem(); p && (!win || p != win->contentItem()); p = p->parentItem()) {
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(p))
            return iface;
    }
    return win ? QAccessible::queryAccessibleInterface(win) : nullptr;
}

QRect ItemAccessible::rect() const
{
    const QQuickItem *i = item();
    if (!i->window())
        return {};
    const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
    return QRect(i->window()->mapToGlobal(r.topLeft().toPoint()), r.size().toSize());
}
