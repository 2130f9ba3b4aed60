/*
 * Reads Qt Quick controls through their QAccessibleInterface and moves the focus with synthetic
 * Tab presses. describe fills a Control from an item's accessible texts, role, state and scene
 * rectangle. focused, walk and round build on it by describing the active focus item after each
 * press. findAll searches the accessibility tree depth first from the window's interface.
 */
#include "support/AccessibilityProbe.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace AccessibilityProbe {

void activate()
{
    QAccessible::setActive(true);
}

Control describe(QQuickItem *item)
{
    Control c;
    c.item = item;
    // A null item, or one without an accessible interface, yields a Control holding only the
    // fields set so far; inView stays false.
    if (!item)
        return c;
    c.objectName = item->objectName();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    if (!iface)
        return c;
    c.name = iface->text(QAccessible::Name);
    c.description = iface->text(QAccessible::Description);
    c.value = iface->text(QAccessible::Value);
    // When the control has a text interface, its whole text from 0 to characterCount replaces the
    // Value text, for example an edit's typed contents.
    if (QAccessibleTextInterface *text = iface->textInterface())
        c.value = text->text(0, text->characterCount());
    c.role = iface->role();
    c.state = iface->state();
    if (QQuickWindow *window = item->window()) {
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // The item's rectangle in scene coordinates must lie entirely within 0,0 to the window's
        // width and height; a control partly scrolled off counts as out of view.
        c.inView = QRectF(0, 0, window->width(), window->height()).contains(rect);
    }
    return c;
}

Control focused(QQuickWindow *window)
{
    return describe(window->activeFocusItem());
}

QList<Control> walk(QQuickWindow *window, int count, bool backwards)
{
    QList<Control> controls;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(window, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        // Processing events after each key lets the focus change take effect before it is read.
        QCoreApplication::processEvents();
        controls.append(focused(window));
    }
    return controls;
}

QList<Control> round(QQuickWindow *window, int limit)
{
    QList<Control> controls;
    QQuickItem *start = window->activeFocusItem();
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QCoreApplication::processEvents();
        controls.append(focused(window));
        // When the round closes, the start item is the last entry; if the focus never returns, the
        // loop ends after limit presses.
        if (window->activeFocusItem() == start)
            break;
    }
    return controls;
}

QStringList names(const QList<Control> &controls)
{
    QStringList list;
    for (const Control &c : controls)
        list.append(c.name);
    return list;
}

namespace {

void collect(QAccessibleInterface *node, const std::function<bool(QAccessibleInterface *)> &match,
             QList<QAccessibleInterface *> &found, int depth)
{
    // The descent stops past depth 200. An invisible node is dropped together with its whole
    // subtree, visible children included.
    if (!node || !node->isValid() || depth > 200)
        return;
    if (node->state().invisible)
        return;
    if (match(node))
        found.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), match, found, depth + 1);
}

} // namespace

QList<QAccessibleInterface *> findAll(QQuickWindow *window,
                                      const std::function<bool(QAccessibleInterface *)> &match)
{
    QList<QAccessibleInterface *> found;
    collect(QAccessible::queryAccessibleInterface(window), match, found, 0);
    return found;
}

bool hasPrivateUseCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF)
            return true;
    }
    return false;
}

} // namespace AccessibilityProbe
