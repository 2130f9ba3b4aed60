/*
 * Serves the developer site's address to QML as one shared singleton, gives a shortened form of it
 * for display, and opens it through the desktop's URL handler, logging when that fails.
 */
#include "presentation/screens/setting/DeveloperSite.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcDeveloperSite, "quorvel.settings.site")

DeveloperSite *DeveloperSite::instance()
{
    static DeveloperSite *site = new DeveloperSite;
    return site;
}

DeveloperSite *DeveloperSite::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership keeps the QML engine from deleting the static instance it is handed.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QUrl DeveloperSite::address()
{
    return QUrl(QStringLiteral("https://nemtaro.com/"));
}

QString DeveloperSite::displayAddress()
{
    return address().toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash).mid(2); // drop the leading "//"
}

bool DeveloperSite::open()
{
    const bool opened = QDesktopServices::openUrl(address());
    if (!opened)
        qCWarning(lcDeveloperSite) << "no browser opened the developer's site";
    return opened;
}
