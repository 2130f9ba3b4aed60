// The route table, the navigator and local sign-out.
#include "core/routes/Navigator.h"
#include "core/routes/RouteGenerator.h"
#include "core/utils/Session.h"
#include "core/utils/Utils.h"
#include "data/sources/local/CacheHelper.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

// TestRoutes exercises RouteGenerator, the shared Navigator stack and Utils::removeToken.
// Navigator is a single instance, so init() resets it before every test function and no stack
// carries over from one test to the next.
class TestRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::init(); }
    void init() { Navigator::instance()->reset(); }

    // getRoute copies the argument map into the route's properties. A key that was not passed,
    // such as cateId here, stays absent: it reads as an invalid QVariant, not as an empty value.
    void argumentsBecomePageProperties()
    {
        const PageRoute free = RouteGenerator::getRoute(QStringLiteral("videos"), QVariantMap{{"title", "Free"}});
        QCOMPARE(free.properties.value("title").toString(), QStringLiteral("Free"));
        QVERIFY(!free.properties.value("cateId").isValid());

        const PageRoute play = RouteGenerator::getRoute(QStringLiteral("playVideo"),
                                                        QVariantMap{{"url", "https://vimeo.com/1"}, {"name", "A"}});
        QCOMPARE(play.properties.value("url").toString(), QStringLiteral("https://vimeo.com/1"));
        QCOMPARE(play.properties.value("name").toString(), QStringLiteral("A"));
    }

    void navigatorKeepsTheStack()
    {
        Navigator *nav = Navigator::instance();
        nav->pushNamedAndRemoveAll(QStringLiteral("/"));
        // pushReplacementNamed swaps the top route "/" for "auth" instead of adding to it, so
        // three pushes leave three names on the stack, not four.
        nav->pushReplacementNamed(QStringLiteral("auth"));
        nav->pushNamed(QStringLiteral("otp"));
        nav->pushNamed(QStringLiteral("videos"));
        QCOMPARE(nav->routeNames(), QStringList({"auth", "otp", "videos"}));

        // popUntil pops down to the named route and keeps that route.
        nav->popUntil(QStringLiteral("auth"));
        QCOMPARE(nav->routeNames(), QStringList({"auth"}));
        // With only "auth" left, neither an unknown name passed to popUntil nor a plain pop()
        // removes it.
        nav->popUntil(QStringLiteral("nowhere"));
        nav->pop(); // the last route stays
        QCOMPARE(nav->routeNames(), QStringList({"auth"}));

        // The spy starts after the earlier calls, so it counts only what the next two calls emit.
        // Together they emit closeDialogsRequested exactly once.
        QSignalSpy dialogs(nav, &Navigator::closeDialogsRequested);
        nav->pushNamed(QStringLiteral("otp"));
        nav->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
        QCOMPARE(nav->routeNames(), QStringList({"home_layout"}));
        QCOMPARE(dialogs.count(), 1);
    }

    void removeTokenSignsOutAtOnce()
    {
        QCoro::waitFor(CacheHelper::init());
        // The token is placed in the cache, the session and a deep stack first, so removeToken has
        // something to clear in each place.
        QCoro::waitFor(CacheHelper::saveData(QStringLiteral("t-remove")));
        Session::instance()->setSessionToken(QStringLiteral("t-remove"));
        Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
        Navigator::instance()->pushNamed(QStringLiteral("playVideo"));

        // The three checks that follow run with no pass of the event loop in between, so each
        // effect must already be in place when removeToken returns.
        Utils::removeToken();
        // Before the store has had any chance to answer:
        QCOMPARE(Session::instance()->sessionToken(), QString());
        QCOMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
        QCOMPARE(CacheHelper::loadData(), std::nullopt);

        // Resetting and calling init again reloads the cache from the store. QTRY repeats init and
        // loadData until no token comes back or 10 s pass, which shows the removal also reached
        // the store.
        CacheHelper::resetForTests();
        QTRY_VERIFY_WITH_TIMEOUT((QCoro::waitFor(CacheHelper::init()), !CacheHelper::loadData().has_value()), 10000);
    }
};

QTEST_GUILESS_MAIN(TestRoutes)
#include "tst_routes.moc"
