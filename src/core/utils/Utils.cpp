#include "core/utils/Utils.h"

#include "core/routes/Navigator.h"
#include "core/themes/Theme.h"
#include "core/utils/Session.h"
#include "data/sources/local/CacheHelper.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>

namespace {

Brightness g_appMode = Brightness::dark;

} // namespace

Utils *Utils::instance()
{
    static Utils *utils = new Utils;
    return utils;
}

Utils *Utils::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

Navigator *Utils::navigatorKey()
{
    return Navigator::instance();
}

void Utils::removeToken()
{
    Session::instance()->setSessionToken(QString());
    CacheHelper::removeData(); // not awaited: the sign-out does not wait for the store
    navigatorKey()->pushNamedAndRemoveAll(QStringLiteral("auth"));
}

void Utils::rebuildAllChildren()
{
    Theme::instance()->refresh();
}

QCoro::Task<> Utils::getVerison()
{
    // The version field of the package, without a build number.
    QString version = QStringLiteral(QUORVEL_VERSION);
    version = version.section(QLatin1Char('+'), 0, 0);
    QCoreApplication::setApplicationVersion(version);
    Session::instance()->setAppVersion(version);
    co_return;
}

Brightness Utils::appMode()
{
    return g_appMode;
}

void Utils::setAppMode(Brightness mode)
{
    if (g_appMode == mode)
        return;
    g_appMode = mode;
    emit instance()->appModeChanged();
}

QString Utils::fixRtlLastChar(const QString &text)
{
    return text;
}
