/*
 * Keeps the process-wide navigator as a singleton that is never deleted and mirrors the route
 * stack as a list of names. Changing methods update m_routes first, emit routesChanged, then emit
 * a request signal with the page and properties from RouteGenerator::getRoute for the view to act
 * on. create hands QML the same instance with C++ ownership, so the QML engine does not delete it.
 */
#include "core/routes/Navigator.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcNavigator, "quorvel.navigator")

Navigator *Navigator::instance()
{
    static Navigator *navigator = new Navigator;
    return navigator;
}

Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void Navigator::pushNamed(const QString &name, const QVariant &arguments)
{
    const PageRoute route = RouteGenerator::getRoute(name, arguments);
    qCDebug(lcNavigator) << "push" << name;
    m_routes.append(name);
    emit routesChanged();
    emit pushRequested(route.page, route.properties);
}

void Navigator::pushReplacementNamed(const QString &name, const QVariant &arguments)
{
    const PageRoute route = RouteGenerator::getRoute(name, arguments);
    qCDebug(lcNavigator) << "replace with" << name;
    // Replacing on an empty stack amounts to a push.
    if (!m_routes.isEmpty())
        m_routes.removeLast();
    m_routes.append(name);
    emit routesChanged();
    emit replaceRequested(route.page, route.properties);
}

void Navigator::pushNamedAndRemoveAll(const QString &name, const QVariant &arguments)
{
    const PageRoute route = RouteGenerator::getRoute(name, arguments);
    qCDebug(lcNavigator) << "reset to" << name;
    m_routes = {name};
    // Dialogs are told to close before the stack is reset.
    emit closeDialogsRequested();
    emit routesChanged();
    emit resetRequested(route.page, route.properties);
}

void Navigator::popUntil(const QString &name)
{
    // The nearest match from the top wins: for [home, list, player], popUntil("home") gives index
    // 0, count 2, leaving [home].
    const qsizetype index = m_routes.lastIndexOf(name);
    if (index < 0)
        return;
    const int count = int(m_routes.size() - 1 - index);
    // When the route is already on top, nothing is emitted.
    if (count == 0)
        return;
    m_routes.resize(index + 1);
    emit routesChanged();
    emit popRequested(count);
}

void Navigator::pop()
{
    // The bottom route is never popped: at depth 1 or 0 nothing happens.
    if (m_routes.size() <= 1)
        return;
    m_routes.removeLast();
    emit routesChanged();
    emit popRequested(1);
}

void Navigator::reset()
{
    // No request signal is emitted, so the view is not told to change.
    m_routes.clear();
    emit routesChanged();
}
