#include "TabSwitchBench.h"

#include "core/routes/Navigator.h"
#include "core/utils/Session.h"
#include "presentation/layout/HomeLayoutCubit.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <functional>

namespace {

// The shown category grid with tiles, or nullptr.
QQuickItem *drawnCategories(QQmlApplicationEngine &engine)
{
    QQuickItem *grid = TestEnvironment::findItem(engine, QStringLiteral("categoryGrid"));
    // The count check means a grid with no tiles yet counts as not drawn.
    return grid && grid->isVisible() && grid->property("count").toInt() > 0 ? grid : nullptr;
}

// Milliseconds from now until a frame is swapped while `ready` holds.
double untilDrawn(QQuickWindow *window, const std::function<bool()> &ready, const std::function<void()> &start)
{
    QElapsedTimer clock;
    QEventLoop loop;
    // Stays -1 if 20 s pass with no ready frame, and that -1 is recorded as the round's time.
    double result = -1;
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (ready()) {
            result = clock.nsecsElapsed() / 1e6;
            loop.quit();
        } else {
            // Requesting another frame keeps swaps coming while the scene has not yet changed.
            window->requestUpdate();
        }
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    // The clock starts before start(), so the time of the action itself counts.
    clock.start();
    start();
    window->requestUpdate();
    loop.exec();
    // The lambda captures this call's locals, so it is disconnected before they go.
    QObject::disconnect(connection);
    return result;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

namespace TabSwitchBench {

TabSwitchFigures run(StandinProcess &service, int rounds)
{
    TabSwitchFigures figures;
    TestEnvironment::useService(service);
    int status = 0;
    const QJsonDocument login = service.call(
        "POST", "/api/v1/auth/login", R"({"email":"demo@example.com","password":"demo12345","mobile_token":null})", {},
        &status);
    Session::instance()->setSessionToken(login.object().value(QStringLiteral("token")).toString());

    QQmlApplicationEngine engine;
    Navigator::instance()->reset();
    if (!TestEnvironment::loadFrame(engine, QStringLiteral("auth")))
        return figures;
    QQuickWindow *window = TestEnvironment::window(engine);
    // Lets the auth frame draw its first frames before any timing starts.
    settle(1500);

    for (int round = 0; round < rounds; ++round) {
        figures.coldMs << untilDrawn(window, [&] { return drawnCategories(engine) != nullptr; },
                                     [] { Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("home_layout")); });
        settle(800); // page transition over
        // Switches away from tab 1 first, so the timed changeTab(1) below has something to switch.
        HomeLayoutCubit::instance()->changeTab(0);
        settle(300);
        figures.warmMs << untilDrawn(window, [&] { return drawnCategories(engine) != nullptr; },
                                     [] { HomeLayoutCubit::instance()->changeTab(1); });
        // Going back to "auth" means the next round's cold time again starts with a push of
        // "home_layout".
        Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("auth"));
        settle(800);
    }
    return figures;
}

} // namespace TabSwitchBench
