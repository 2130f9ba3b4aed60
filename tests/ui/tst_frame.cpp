// Start-up in order and the frame under Xvfb: routes and theme changes on real screens.
#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "core/themes/AppColors.h"
#include "core/themes/Theme.h"
#include "presentation/screens/setting/cubit/SettingsCubit.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

QColor pageBackground(QQuickItem *page)
{
    auto *background = page->property("background").value<QQuickItem *>();
    return background ? background->property("color").value<QColor>() : QColor();
}

} // namespace

class TestFrame : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine *m_engine = nullptr;

private slots:
    void initTestCase()
    {
        TestEnvironment::init();
        m_engine = new QQmlApplicationEngine(this);
    }

    void startUpRunsEveryStepInOrderThenShowsTheSplash()
    {
        QVERIFY(QCoro::waitFor(AppStartup::run(*m_engine)));
        const QStringList expected{"update-checker", "media-engine", "localisation", "preferences-store",
                                   "settings-box", "version", "frame"};
        QStringList steps = AppStartup::stepsRun();
        steps.removeAll(QStringLiteral("toolkit"));
        QCOMPARE(steps, expected);

        QQuickWindow *window = TestEnvironment::window(*m_engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
        QCOMPARE(Navigator::instance()->routeNames().first(), QStringLiteral("/"));
        QTRY_VERIFY(TestEnvironment::findItem(*m_engine, QStringLiteral("splashScreen")));
        // The stored (here: default) theme is in force on the first screen.
        QCOMPARE(pageBackground(TestEnvironment::findItem(*m_engine, QStringLiteral("splashScreen"))),
                 AppColors::background());
    }

    void unknownRouteShowsTheUndefinedPage()
    {
        Navigator::instance()->pushNamed(QStringLiteral("Home_layout"));
        QTRY_VERIFY(TestEnvironment::currentPage(*m_engine)
                    && TestEnvironment::currentPage(*m_engine)->objectName() == QStringLiteral("undefinedRoutePage"));
    }

    void themeChangeReachesCoveredScreens()
    {
        QQuickItem *covered = TestEnvironment::currentPage(*m_engine);
        Navigator::instance()->pushNamed(QStringLiteral("no-such-route"));
        QTRY_VERIFY(TestEnvironment::currentPage(*m_engine) != covered);
        QQuickItem *top = TestEnvironment::currentPage(*m_engine);

        const QColor before = pageBackground(covered);
        SettingsCubit::instance()->changeBrightness(!AppColors::isDark());
        const QColor target = AppColors::background();
        QVERIFY(target != before);
        QCOMPARE(Theme::instance()->targetBackground(), target);
        // Animated, then settled on the new scheme, on the covered screen too.
        QTRY_COMPARE_WITH_TIMEOUT(pageBackground(top), target, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(pageBackground(covered), target, 5000);

        SettingsCubit::instance()->changeTheme(QStringLiteral("ff1b5e20"));
        QTRY_COMPARE_WITH_TIMEOUT(Theme::instance()->primary(), QColor::fromRgba(0xff1b5e20), 5000);
    }
};

QUORVEL_TEST_MAIN(TestFrame)
#include "tst_frame.moc"
