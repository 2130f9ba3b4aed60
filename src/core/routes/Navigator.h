#pragma once

#include "core/routes/RouteGenerator.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The one root navigator. C++ code and screens call it; the frame's StackView
// obeys its signals. It keeps the names of the routes on the stack so that code
// without a screen (local sign-out, tests) can navigate and look at the stack.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList routeNames READ routeNames NOTIFY routesChanged)
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY routesChanged)
    Q_PROPERTY(int depth READ depth NOTIFY routesChanged)

public:
    static Navigator *instance();
    static Navigator *create(class QQmlEngine *, class QJSEngine *);

    QStringList routeNames() const { return m_routes; }
    QString currentRoute() const { return m_routes.isEmpty() ? QString() : m_routes.last(); }
    int depth() const { return int(m_routes.size()); }

    Q_INVOKABLE void pushNamed(const QString &name, const QVariant &arguments = {});
    Q_INVOKABLE void pushReplacementNamed(const QString &name, const QVariant &arguments = {});
    // Pushes a route and removes every route below it, dialogs included.
    Q_INVOKABLE void pushNamedAndRemoveAll(const QString &name, const QVariant &arguments = {});
    // Pops until the top route has this name; nothing happens when none has it.
    Q_INVOKABLE void popUntil(const QString &name);
    Q_INVOKABLE void pop();

    // Forgets the stack; for tests that start over.
    void reset();

signals:
    void pushRequested(const QUrl &page, const QVariantMap &properties);
    void replaceRequested(const QUrl &page, const QVariantMap &properties);
    void resetRequested(const QUrl &page, const QVariantMap &properties);
    void popRequested(int count);
    void closeDialogsRequested();
    void routesChanged();

private:
    Navigator() = default;

    QStringList m_routes;
};
