// Start-up in order and the frame under Xvfb: routes and theme changes on real screens.
#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "core/routes/RouteGenerator.h"
#include "core/themes/AppColors.h"
#include "core/themes/Theme.h"
#include "core/utils/Session.h"
#include "core/utils/Utils.h"
#include "presentation/layout/HomeLayoutCubit.h"
#include "presentation/screens/setting/cubit/SettingsCubit.h"
#include "presentation/update/UpdateChecker.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QFile>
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

// Whether the page file a route names is part of the build.
bool pageIsBuilt(const PageRoute &route)
{
    return QFile::exists(QLatin1Char(':') + route.page.path());
}

// Collects the QML warnings printed while it lives (a page that fails to build
// or is given a property it lacks says so only there).
class QmlWarnings
{
public:
    QmlWarnings() { s_previous = qInstallMessageHandler(&QmlWarnings::handle); s_lines.clear(); }
    ~QmlWarnings() { qInstallMessageHandler(s_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && (text.contains(QLatin1String(".qml")) || text.contains(QLatin1String("cannot be built"))))
            s_lines << text;
        s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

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
        // What the steps leave behind: the hourly update check, the version read.
        QCOMPARE(UpdateChecker::instance()->checkIntervalMs(), 3600 * 1000);
        QVERIFY(!Session::instance()->appVersion().isEmpty());
        QCOMPARE(Session::instance()->appVersion(), Utils::packageVersion());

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

    // Every route of the table with the arguments its callers give, and names
    // that differ from a route in one letter or in case. A page not built yet
    // shows the undefined-route page on purpose; a built one loads cleanly.
    void everyRouteLoads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("arguments");
        const QHash<QString, QVariant> arguments{
            {"videos", QVariantMap{{"cateId", 1}, {"title", "Lessons"}}},
            {"ChildCategory", QVariantMap{{"id", 1}}},
            {"playVideo", QVariantMap{{"url", "https://vimeo.com/1"}, {"name", "Lesson"}}},
            {"scannerDetails", QVariantMap{{"id", 1}, {"name", "Scanner"}}},
            {"ProductDetails", QVariantMap{{"id", 1}, {"name", "Product"}}},
        };
        // The splash is shown once per start (the start-up test) and moves on by itself.
        for (const QString &name : RouteGenerator::routeNames())
            if (name != QLatin1String("/"))
                QTest::newRow(qPrintable(name)) << name << arguments.value(name);
        QTest::newRow("free videos, title only") << "videos" << QVariant(QVariantMap{{"title", "Free"}});
        for (const char *unknown : {"videoCategory", "Auth", "home_layot", "auth ", ""})
            QTest::newRow(qPrintable(QStringLiteral("unknown '%1'").arg(QLatin1String(unknown))))
                << QString::fromLatin1(unknown) << QVariant();
    }

    void everyRouteLoads()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, arguments);
        const PageRoute route = RouteGenerator::getRoute(name, arguments);
        const bool known = RouteGenerator::routeNames().contains(name);
        QmlWarnings warnings;
        QQuickItem *before = TestEnvironment::currentPage(*m_engine);
        Navigator::instance()->pushNamed(name, arguments);
        QTRY_VERIFY(TestEnvironment::currentPage(*m_engine) && TestEnvironment::currentPage(*m_engine) != before);
        const QString shown = TestEnvironment::currentPage(*m_engine)->objectName();
        if (known && pageIsBuilt(route)) {
            QVERIFY2(shown != QLatin1String("undefinedRoutePage"), qPrintable(route.page.toString()));
            QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(shown, QStringLiteral("undefinedRoutePage"));
        }
        if (name == QLatin1String("vidoeCategory"))
            QCOMPARE(shown, QStringLiteral("videoCategoryScreen"));
        Navigator::instance()->pop();
        QTRY_COMPARE(TestEnvironment::currentPage(*m_engine), before);
    }

    // Each tab of the home layout comes from the tab table and builds cleanly.
    void everyTabLoads()
    {
        QmlWarnings warnings;
        Navigator::instance()->pushNamed(QStringLiteral("home_layout"));
        QTRY_VERIFY(TestEnvironment::findItem(*m_engine, QStringLiteral("homeTabs")));
        const QList<PageRoute> tabs = RouteGenerator::tabRoutes();
        QCOMPARE(HomeLayoutCubit::instance()->tabPages().size(), tabs.size());
        for (int i = 0; i < tabs.size(); ++i) {
            QVERIFY2(pageIsBuilt(tabs[i]), qPrintable(tabs[i].page.toString()));
            HomeLayoutCubit::instance()->changeTab(i);
            QQuickItem *view = TestEnvironment::findItem(*m_engine, QStringLiteral("homeTabs"));
            QTRY_VERIFY(view->property("currentItem").value<QQuickItem *>());
            auto *loader = view->property("currentItem").value<QQuickItem *>();
            QTRY_VERIFY(loader->property("item").value<QQuickItem *>());
            const QString shown = loader->property("item").value<QQuickItem *>()->objectName();
            QVERIFY2(!shown.isEmpty() && shown != QLatin1String("undefinedRoutePage"), qPrintable(tabs[i].name));
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
        QCOMPARE(RouteGenerator::getTabRoute(tabs.size()).page, RouteGenerator::unDefinedRoute(QString()).page);
    }
};

QUORVEL_TEST_MAIN(TestFrame)
#include "tst_frame.moc"
