/*
 * Maps a route name, or a tab index, to a QML page under one resource root, together with the
 * properties that page is created with. getRoute scans kRoutes in order and takes the first row
 * whose name matches exactly. That row's reader picks argument keys and renames some of them.
 * getTabRoute indexes kTabs directly, while tabRoutes and routeNames walk the tables in order. A
 * name or index that matches nothing falls to unDefinedRoute, which keeps what was asked for as
 * the route name.
 */
#include "core/routes/RouteGenerator.h"

#include <array>

namespace {

// Every page path in both tables is relative to this root; routeOf and unDefinedRoute prepend it
// to build the full URL.
const QString kPageRoot = QStringLiteral("qrc:/qt/qml/Quorvel/Ui/presentation/");

// Copies the listed argument keys onto page properties of the same name
// (renamed where the page names them differently).
using ArgumentReader = QVariantMap (*)(const QVariantMap &);

// Reader for pages created without properties; whatever arguments were passed are dropped.
QVariantMap noArguments(const QVariantMap &) { return {}; }

// Keys keep their names; a key absent from args still gets an entry, holding the invalid QVariant
// that QVariantMap::value returns.
QVariantMap videosArguments(const QVariantMap &args)
{
    QVariantMap props;
    props.insert(QStringLiteral("cateId"), args.value(QStringLiteral("cateId")));
    props.insert(QStringLiteral("title"), args.value(QStringLiteral("title")));
    return props;
}

// The argument key id becomes the page property categoryId.
QVariantMap childCategoryArguments(const QVariantMap &args)
{
    return {{QStringLiteral("categoryId"), args.value(QStringLiteral("id"))}};
}

QVariantMap playVideoArguments(const QVariantMap &args)
{
    return {{QStringLiteral("url"), args.value(QStringLiteral("url"))},
            {QStringLiteral("name"), args.value(QStringLiteral("name"))}};
}

// Shared by the scannerDetails and ProductDetails rows: id becomes itemId and name stays name.
QVariantMap detailsArguments(const QVariantMap &args)
{
    return {{QStringLiteral("itemId"), args.value(QStringLiteral("id"))},
            {QStringLiteral("name"), args.value(QStringLiteral("name"))}};
}

// One table row: the route name, the page path under kPageRoot, and the reader that turns route
// arguments into page properties.
struct RouteRow {
    const char *name;
    const char *page;
    ArgumentReader read;
};

// The route table, in matching order.
const std::array kRoutes{
    RouteRow{"/", "screens/splash/SplashScreen.qml", noArguments},
    RouteRow{"home_layout", "layout/HomeLayout.qml", noArguments},
    RouteRow{"auth", "screens/auth/AuthScreen.qml", noArguments},
    RouteRow{"otp", "screens/auth/OtpScreen.qml", noArguments},
    RouteRow{"videos", "screens/videos/VideosScreen.qml", videosArguments},
    RouteRow{"ChildCategory", "screens/videos/ChildCategory.qml", childCategoryArguments},
    RouteRow{"vidoeCategory", "screens/videos/VideoCategoryScreen.qml", noArguments},
    RouteRow{"playVideo", "screens/videos/PlayingVideo.qml", playVideoArguments},
    RouteRow{"scannerDetails", "screens/scanners/ScannerDetails.qml", detailsArguments},
    RouteRow{"ProductDetails", "screens/products/ProductDetails.qml", detailsArguments},
    RouteRow{"ScannersScreen", "screens/scanners/ScannersScreen.qml", noArguments},
    RouteRow{"ProductsScreen", "screens/products/ProductsScreen.qml", noArguments},
};

// The home layout's tabs, in the bar's order.
const std::array kTabs{
    RouteRow{"profile", "screens/profile/ProfileScreen.qml", noArguments},
    RouteRow{"vidoeCategory", "screens/videos/VideoCategoryScreen.qml", noArguments},
    RouteRow{"setting", "screens/setting/SettingScreen.qml", noArguments},
};

PageRoute routeOf(const RouteRow &row, const QVariantMap &args)
{
    // For example, the auth row gives kPageRoot followed by screens/auth/AuthScreen.qml, with the
    // properties its reader builds from args.
    return {QLatin1String(row.name), QUrl(kPageRoot + QLatin1String(row.page)), row.read(args)};
}

} // namespace

PageRoute RouteGenerator::getRoute(const QString &name, const QVariant &arguments)
{
    // A QVariant that is not a map, the default invalid one included, converts to an empty map, so
    // readers then see every key as missing.
    const QVariantMap args = arguments.toMap();
    for (const RouteRow &row : kRoutes) {
        // Comparison is exact and case-sensitive, so "Auth" does not match the auth row.
        if (name == QLatin1String(row.name))
            return routeOf(row, args);
    }
    return unDefinedRoute(name);
}

PageRoute RouteGenerator::unDefinedRoute(const QString &name)
{
    return {name, QUrl(kPageRoot + QStringLiteral("frame/UndefinedRoutePage.qml")), {}};
}

PageRoute RouteGenerator::getTabRoute(int index)
{
    // Bounds check before indexing; for example, -1 or 3 gives the undefined route named "-1" or
    // "3".
    if (index < 0 || index >= int(kTabs.size()))
        return unDefinedRoute(QString::number(index));
    // Tab pages take no arguments, so each reader gets an empty map.
    return routeOf(kTabs[size_t(index)], {});
}

QList<PageRoute> RouteGenerator::tabRoutes()
{
    QList<PageRoute> tabs;
    // Goes through getTabRoute so the list holds exactly what a single-index request returns.
    for (int i = 0; i < int(kTabs.size()); ++i)
        tabs << getTabRoute(i);
    return tabs;
}

QStringList RouteGenerator::routeNames()
{
    QStringList names;
    for (const RouteRow &row : kRoutes)
        names << QLatin1String(row.name);
    return names;
}
