/*
 * Picks the first route from the stored token and swaps it in once the splash has been on screen
 * for delayMs. start waits for the first frame; run then asks navigateDirction for the route and
 * waits out the delay on a single-shot timer. It replaces the splash only if the navigator still
 * shows the root route.
 */
#include "presentation/screens/splash/cubit/SplashCubit.h"

#include "core/routes/Navigator.h"
#include "core/utils/FirstFrame.h"
#include "core/utils/Session.h"
#include "core/utils/Utils.h"
#include "data/sources/local/CacheHelper.h"
#include "domain/repository/AuthRepository.h"
#include "domain/session/CurrentUser.h"
#include "presentation/feedback/FeedbackReporter.h"

#include <QCoro/QCoroTimer>
#include <QJSEngine>
#include <QQmlEngine>
#include <QTimer>
#include <chrono>

SplashCubit::SplashCubit()
    : Cubit(SplashInitial)
{
}

SplashCubit *SplashCubit::instance()
{
    static SplashCubit *cubit = new SplashCubit;
    return cubit;
}

SplashCubit *SplashCubit::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void SplashCubit::setDelayMs(int ms)
{
    // Negative delays are ignored, and setting the same delay again emits nothing.
    if (ms == m_delayMs || ms < 0)
        return;
    m_delayMs = ms;
    emit delayMsChanged();
}

QCoro::Task<QString> SplashCubit::navigateDirction()
{
    const QString token = CacheHelper::loadData().value_or(QString());
    Session::instance()->setSessionToken(token);
    if (token.isEmpty())
        co_return QStringLiteral("auth");
    const auto user = co_await AuthRepository::getUserData();
    // A failed member request is reported but still leads to the home layout; CurrentUser takes
    // whatever the reply holds.
    if (!user)
        FeedbackReporter::report(user.failure());
    CurrentUser::set(user.toOptional());
    co_return QStringLiteral("home_layout");
}

void SplashCubit::start(QQuickWindow *window)
{
    afterNextFrame(window, this, [this] { run(); });
}

QCoro::Task<> SplashCubit::run()
{
    const QString route = co_await navigateDirction();
    // The timer lives in the coroutine frame, so it stays alive across the await.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(std::chrono::milliseconds(m_delayMs));
    co_await timer;
    // A 401 meanwhile has already put the sign-in route in the splash's place.
    if (Utils::navigatorKey()->currentRoute() == QLatin1String("/"))
        Utils::navigatorKey()->pushReplacementNamed(route);
}
