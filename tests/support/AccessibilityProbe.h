#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QQuickItem;
class QQuickWindow;

// Reads the client's screens as a screen reader and a keyboard-only member do:
// through Qt's accessibility interfaces (what the platform bridge hands on) and
// by pressing Tab. Every screen test of keyboard use and naming builds on it.
namespace AccessibilityProbe {

// Turns Qt's accessibility on, as a connecting assistive tool does. Call it
// before the screens are built, so controls set their roles as they would then.
void activate();

// One control as assistive tools see it.
struct Control
{
    QQuickItem *item = nullptr;
    QString objectName;
    QString name;
    QString description;
    // The value text; for an edit, what the text interface hands out.
    QString value;
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::State state;
    // Wholly inside the window, so a sighted member sees where the focus is.
    bool inView = false;
};

Control describe(QQuickItem *item);
// The control with the keyboard focus (an empty Control when none).
Control focused(QQuickWindow *window);
// Presses Tab (Shift+Tab when backwards) `count` times; the control focused after each press.
QList<Control> walk(QQuickWindow *window, int count, bool backwards = false);
// Presses Tab until the focus is back on the control it started from (at most
// `limit` presses): one round of the focus chain, ending with the start control.
QList<Control> round(QQuickWindow *window, int limit = 60);
QStringList names(const QList<Control> &controls);

// Every node of the window's accessibility tree that `match` accepts (ignored
// and invisible nodes excluded, as the platform bridge leaves them out).
QList<QAccessibleInterface *> findAll(QQuickWindow *window,
                                      const std::function<bool(QAccessibleInterface *)> &match);
// Texts a screen reader would speak that are not words: characters of the
// icon font's private-use area.
bool hasPrivateUseCharacters(const QString &text);

} // namespace AccessibilityProbe
