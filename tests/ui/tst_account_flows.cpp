// End-to-end account flows on the real screens, against the stand-in service.
#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "core/utils/Alerts.h"
#include "core/utils/Session.h"
#include "data/sources/local/CacheHelper.h"
#include "presentation/layout/HomeLayoutCubit.h"
#include "presentation/screens/auth/cubit/AuthCubit.h"
#include "presentation/screens/splash/cubit/SplashCubit.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

class TestAccountFlows : public QObject
{
    Q_OBJECT

    StandinProcess m_service;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QTemporaryDir m_pictures;

    // A fresh frame on the splash, as a new start of the client.
    void startClient()
    {
        m_engine.reset();
        Navigator::instance()->reset();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(TestEnvironment::loadFrame(*m_engine));
        QVERIFY(QTest::qWaitForWindowExposed(TestEnvironment::window(*m_engine)));
    }

    QQuickItem *item(const QString &name) { return TestEnvironment::findItem(*m_engine, name); }

    void type(const QString &fieldName, const QString &text)
    {
        QQuickItem *field = item(fieldName);
        QVERIFY2(field, qPrintable(fieldName));
        field->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(TestEnvironment::window(*m_engine), c.toLatin1());
    }

    void click(const QString &name)
    {
        QTRY_VERIFY(!item("rootStack")->property("busy").toBool()); // no page transition running
        QTRY_VERIFY2(item(name), qPrintable(name));
        QQuickItem *button = item(name);
        // Wait until entrance animations are over: shown, full size, not moving.
        QTRY_VERIFY(button->isVisible()
                    && qFuzzyCompare(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())).width(),
                                     button->width()));
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(TestEnvironment::window(*m_engine), Qt::LeftButton, {}, centre.toPoint());
    }

    QString picture(const QString &name)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        const QString path = m_pictures.filePath(name);
        image.save(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        TestEnvironment::init();
        SplashCubit::setDelayMs(200);
        QVERIFY(m_service.start());
        TestEnvironment::useService(m_service);
        QCoro::waitFor(CacheHelper::init());
        QCoro::waitFor(CacheHelper::removeData());
    }

    void firstStartSignInReachesTheHomeLayout()
    {
        startClient();
        QTRY_COMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
        QCOMPARE(m_service.requests("/api/v1/auth/user-data").size(), 0);

        click("loginButton");
        QTRY_COMPARE(item("loginEmail")->property("errorText").toString(), QStringLiteral("This field is required"));
        QCOMPARE(item("loginPassword")->property("errorText").toString(), QStringLiteral("This field is required"));
        QCOMPARE(m_service.requests("/api/v1/auth/login").size(), 0);

        type("loginEmail", " demo@example.com ");
        type("loginPassword", "demo12345");
        QTest::keyClick(TestEnvironment::window(*m_engine), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"home_layout"}), 10000);
        QTRY_VERIFY(item("homeLayout"));
        QCOMPARE(HomeLayoutCubit::instance()->currentIndex(), 1);
        QTRY_VERIFY(!CacheHelper::loadData().value_or(QString()).isEmpty());
    }

    void restartWithStoredTokenOpensTheHomeLayoutAndProfile()
    {
        startClient();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"home_layout"}), 10000);
        QVERIFY(Session::instance()->hasCurrentUser());
        click("navItem0");
        QTRY_COMPARE(HomeLayoutCubit::instance()->currentIndex(), 0);
        QTRY_VERIFY(item("profileEmail"));
        QTRY_COMPARE(item("profileEmail")->property("text").toString(), QStringLiteral("demo@example.com"));

        // A click on the empty page below the cards takes the focus out of a field.
        item("profileEmail")->forceActiveFocus();
        QQuickWindow *window = TestEnvironment::window(*m_engine);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(8, window->height() - 90));
        QTRY_VERIFY(item("profileFocusSink")->hasActiveFocus());
        QCOMPARE(HomeLayoutCubit::instance()->state(), int(HomeLayoutCubit::HomeLayoutChangeScreenState));
    }

    void refusedTokenOnStartLandsOnSignIn()
    {
        QCoro::waitFor(CacheHelper::saveData(QStringLiteral("revoked-or-unknown")));
        startClient();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"auth"}), 10000);
        QCOMPARE(Session::instance()->sessionToken(), QString());
        QTest::qWait(500); // the splash's own replacement must not undo it
        QCOMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
        QTRY_COMPARE(CacheHelper::loadData(), std::nullopt);
    }

    void registerWithPicturesAndMailedCode()
    {
        startClient();
        QTRY_COMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
        click("registerLink");

        // Enter in a field submits the form (the button is below the fold at this size).
        type("registerName", "");
        QTest::keyClick(TestEnvironment::window(*m_engine), Qt::Key_Return);
        QTRY_COMPARE(item("registerName")->property("errorText").toString(), QStringLiteral("This field is required"));
        QCOMPARE(item("pickNationalId")->property("errorText").toString(), QStringLiteral("image is required"));
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("auth"));

        const QString email = QStringLiteral("flow@example.com");
        type("registerName", "Flow Member");
        type("registerEmail", email);
        type("registerPhone", "01011112222");
        type("registerPassword", "flow-pass-1");
        type("registerConfirmation", "flow-pass-1");
        for (const char *name : {"pickNationalId", "pickMoneyReceipt"}) {
            QQuickItem *picker = item(name);
            const QString path = picture(QString::fromLatin1(name) + ".png");
            picker->setProperty("file", path);
            QMetaObject::invokeMethod(picker, "picked", Q_ARG(QString, path));
        }
        QTest::keyClick(TestEnvironment::window(*m_engine), Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("otp"));
        QTRY_COMPARE(m_service.requests("/api/v1/auth/send-otp").size(), 1);
        QTRY_VERIFY(!m_service.latestCode(email).isEmpty());

        // The code field has the keyboard focus as the screen opens.
        QTRY_VERIFY(item("otpInput") && item("otpInput")->hasActiveFocus());
        for (const QChar c : m_service.latestCode(email))
            QTest::keyClick(TestEnvironment::window(*m_engine), c.toLatin1());
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"auth"}), 10000);
        QCOMPARE(Alerts::instance()->lastSnackState(), SnakState::success);
        QCOMPARE(AuthCubit::instance()->registerField("email"), QString());

        int status = 0;
        m_service.call("POST", "/api/v1/auth/login",
                       R"({"email":"flow@example.com","password":"flow-pass-1","mobile_token":null})", {}, &status);
        QCOMPARE(status, 200);
    }
};

QUORVEL_TEST_MAIN(TestAccountFlows)
#include "tst_account_flows.moc"
