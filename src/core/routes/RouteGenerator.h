#pragma once

#include <QString>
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
};
