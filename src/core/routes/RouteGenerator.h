#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

// One page to show: the QML file and the properties it is created with.
struct PageRoute {
    QString name;
    QUrl page;
    QVariantMap properties;
};

// Turns a route name and its arguments into a page. Names are compared exactly,
// in table order; a name not in the table gives the undefined-route page.
class RouteGenerator
{
public:
    static PageRoute getRoute(const QString &name, const QVariant &arguments = {});
    static PageRoute unDefinedRoute(const QString &name);
    // The home layout's tab pages, in the bar's order, come from a table of the
    // same kind; an index outside it gives the undefined-route page.
    static PageRoute getTabRoute(int index);
    static QList<PageRoute> tabRoutes();
    // Every name of the route table, in matching order.
    static QStringList routeNames();
};
