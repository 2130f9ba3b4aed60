// End-to-end account flows on the real screens, against the stand-in service.
#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "core/utils/Alerts.h"
#include "core/utils/Session.h"
#include "data/sources/local/CacheHelper.h"
#include "presentation/layout/HomeLayoutCubit.h"
#include "presentation/screens/auth/cubit/AuthCubit.h"
#include "presentation/screens/splash/cubit/SplashCubit.h"
#include "support/Fixtures.h"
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

// The test functions run in declaration order and share the service, the cache and the navigator,
// so they depend on one another: the first leaves a stored token that the second's restart uses,
// and the third replaces it with one the service refuses.
class TestAccountFlows : public QObject
{
    Q_OBJECT

    StandinProcess m_service;
    // Held by pointer so each test can destroy the previous engine and its window before building
    // a new one.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QTemporaryDir m_pictures;

    // A fresh frame on the splash, as a new start of the client.
    void startClient()
    {
        // The old engine and its window are destroyed before the navigator is reset, so the new
        // frame starts from an empty route list.
        m_engine.reset();
        Navigator::instance()->reset();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        // A failed QVERIFY here returns only from this helper; the calling test carries on.
        QVERIFY(TestEnvironment::loadFrame(*m_engine));
        QVERIFY(QTest::qWaitForWindowExposed(TestEnvironment::window(*m_engine)));
    }

    QQuickItem *item(const QString &name) { return TestEnvironment::findItem(*m_engine, name); }

    void type(const QString &fieldName, const QString &text)
    {
        QQuickItem *field = item(fieldName);
        QVERIFY2(field, qPrintable(fieldName));
        // Key events go to the focused item, so the field takes focus before the text is typed
        // into the window.
        field->forceActiveFocus();
        Fixtures::typeText(TestEnvironment::window(*m_engine), text);
    }

    void click(const QString &name)
    {
        // Clicking during a page transition could hit the page that is leaving.
        QTRY_VERIFY(!item("rootStack")->property("busy").toBool()); // no page transition running
        QTRY_VERIFY2(item(name), qPrintable(name));
        // Looked up again only after the wait above, since the item may not exist until its page
        // is built.
        QQuickItem *button = item(name);
        // Wait until entrance animations are over: shown, full size, not moving.
        QTRY_VERIFY(button->isVisible()
                    && qFuzzyCompare(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())).width(),
                                     button->width()));
        Fixtures::click(TestEnvironment::window(*m_engine), button);
    }

    QString picture(const QString &name) { return Fixtures::picture(m_pictures, name, QSize(40, 30), Qt::darkYellow); }

private slots:
    void initTestCase()
    {
        TestEnvironment::init();
        // A 200 ms splash lets each start reach its route quickly.
        SplashCubit::instance()->setDelayMs(200);
        // A failed start fails initTestCase, and QTest then skips every test function.
        QVERIFY(m_service.start());
        TestEnvironment::useService(m_service);
        QCoro::waitFor(CacheHelper::init());
        // An empty cache means the first start has no stored token, which the next test relies on.
        QCoro::waitFor(CacheHelper::removeData());
    }

    void firstStartSignInReachesTheHomeLayout()
    {
        startClient();
        QTRY_COMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
        // Without a token, the start must not ask for user data.
        QCOMPARE(m_service.requests("/api/v1/auth/user-data").size(), 0);

        click("loginButton");
        QTRY_COMPARE(item("loginEmail")->property("errorText").toString(), QStringLiteral("This field is required"));
        QCOMPARE(item("loginPassword")->property("errorText").toString(), QStringLiteral("This field is required"));
        // The empty form is rejected before anything is sent to the service.
        QCOMPARE(m_service.requests("/api/v1/auth/login").size(), 0);

        // Sign-in has to succeed even with spaces around the address.
        type("loginEmail", " demo@example.com ");
        type("loginPassword", "demo12345");
        // Return from the password field submits the form.
        QTest::keyClick(TestEnvironment::window(*m_engine), Qt::Key_Return);
        // Ten seconds allow for the sign-in round trip to the service.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"home_layout"}), 10000);
        QTRY_VERIFY(item("homeLayout"));
        QCOMPARE(HomeLayoutCubit::instance()->currentIndex(), 1);
        // The stored token is what the next test's restart relies on.
        QTRY_VERIFY(!CacheHelper::loadData().value_or(QString()).isEmpty());
    }

    void restartWithStoredTokenOpensTheHomeLayoutAndProfile()
    {
        startClient();
        // Reaches the home layout only through the token the previous test stored.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"home_layout"}), 10000);
        QVERIFY(Session::instance()->hasCurrentUser());
        // The bottom item at index 0 switches to the profile tab.
        click("navItem0");
        QTRY_COMPARE(HomeLayoutCubit::instance()->currentIndex(), 0);
        QTRY_VERIFY(item("profileEmail"));
        QTRY_COMPARE(item("profileEmail")->property("text").toString(), QStringLiteral("demo@example.com"));
        // The tabs slide: the click below must land on the profile, not on the tab leaving.
        QTRY_COMPARE(item("homeTabs")->property("contentItem").value<QObject *>()->property("contentX").toReal(), 0.0);

        // A click on the empty page below the cards takes the focus out of a field.
        item("profileEmail")->forceActiveFocus();
        QQuickWindow *window = TestEnvironment::window(*m_engine);
        // A point in window coordinates, 8 px from the left edge and 90 px above the bottom.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(8, window->height() - 90));
        QTRY_VERIFY(item("profileFocusSink")->hasActiveFocus());
        QCOMPARE(HomeLayoutCubit::instance()->state(), int(HomeLayoutCubit::HomeLayoutChangeScreenState));
    }

    void refusedTokenOnStartLandsOnSignIn()
    {
        // A token the service does not know replaces the one stored by the first test.
        QCoro::waitFor(CacheHelper::saveData(QStringLiteral("revoked-or-unknown")));
        startClient();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"auth"}), 10000);
        // The refused token must not remain in the session.
        QCOMPARE(Session::instance()->sessionToken(), QString());
        QTest::qWait(500); // the splash's own replacement must not undo it
        QCOMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
        // The stored token is removed as well, so the next start has none.
        QTRY_COMPARE(CacheHelper::loadData(), std::nullopt);
    }

    void registerWithPicturesAndMailedCode()
    {
        startClient();
        // Lands on sign-in because the previous test left no stored token.
        QTRY_COMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
        click("registerLink");

        // Enter in a field submits the form (the button is below the fold at this size).
        type("registerName", "");
        // Return is pressed with every field still empty.
        QTest::keyClick(TestEnvironment::window(*m_engine), Qt::Key_Return);
        QTRY_COMPARE(item("registerName")->property("errorText").toString(), QStringLiteral("This field is required"));
        // The pictures are checked together with the text fields, in the same submission.
        QCOMPARE(item("pickNationalId")->property("errorText").toString(), QStringLiteral("image is required"));
        // The rejected form keeps the client on the auth route.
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
            // Each picker gets a generated image both as its file property and through its picked
            // method.
            QMetaObject::invokeMethod(picker, "picked", Q_ARG(QString, path));
        }
        // The second Return submits the now complete form.
        QTest::keyClick(TestEnvironment::window(*m_engine), Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("otp"));
        // Exactly one code request for this registration.
        QTRY_COMPARE(m_service.requests("/api/v1/auth/send-otp").size(), 1);
        // Polled because the mail reaches the outbox some time after the request.
        QTRY_VERIFY(!m_service.latestCode(email).isEmpty());

        // The code field has the keyboard focus as the screen opens.
        QTRY_VERIFY(item("otpInput") && item("otpInput")->hasActiveFocus());
        // No Return follows: typing the code alone has to submit it.
        Fixtures::typeText(TestEnvironment::window(*m_engine), m_service.latestCode(email));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"auth"}), 10000);
        QCOMPARE(Alerts::instance()->lastSnackState(), SnakState::success);
        // A finished registration clears the stored registration data.
        QCOMPARE(AuthCubit::instance()->registration()->email(), QString());

        int status = 0;
        m_service.call("POST", "/api/v1/auth/login",
                       R"({"email":"flow@example.com","password":"flow-pass-1","mobile_token":null})", {}, &status);
        // A direct sign-in with the new credentials proves the account now exists on the service.
        QCOMPARE(status, 200);
    }

    void resendCodeCountsDownThenSendsANewCode()
    {
        const QString email = QStringLiteral("resend@example.com");
        AuthCubit::instance()->registration()->clear();
        // The code screen resends to the registration's address, so it is set before the screen is
        // opened directly on the "otp" route.
        AuthCubit::instance()->registration()->setEmail(email);
        m_engine.reset();
        Navigator::instance()->reset();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(TestEnvironment::loadFrame(*m_engine, QStringLiteral("otp")));
        QVERIFY(QTest::qWaitForWindowExposed(TestEnvironment::window(*m_engine)));

        QTRY_VERIFY(item("resendButton"));
        QQuickItem *resend = item("resendButton");
        // The countdown starts at two minutes with the button disabled.
        QCOMPARE(resend->property("text").toString(), QStringLiteral("Resend Code 02:00"));
        QVERIFY(!resend->isEnabled());

        // The real screen's countdown, at a test pace: it has to start by itself.
        auto *countdown = item("otpScreen")->findChild<QObject *>(QStringLiteral("resendCountdown"));
        QVERIFY(countdown);
        // Waits until the countdown runs by itself before speeding it up.
        QTRY_VERIFY(countdown->property("running").toBool());
        // At 20 ms per tick the 120 ticks of two minutes take about 2.4 s, well inside the 10 s
        // timeout below.
        countdown->setProperty("tickMs", 20);
        // Both texts share the prefix and zero-padded minutes and seconds, so string order matches
        // time order: "01:49" sorts before "01:50".
        QTRY_VERIFY(resend->property("text").toString() < QStringLiteral("Resend Code 01:50"));
        QVERIFY(!resend->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(resend->property("text").toString(), QStringLiteral("Resend Code 00:00"), 10000);
        QTRY_VERIFY(resend->isEnabled());

        countdown->setProperty("tickMs", 1000); // the real pace again, to see it start over
        // Earlier tests already sent codes, so the count is measured against this baseline.
        const qsizetype sent = m_service.requests("/api/v1/auth/send-otp").size();
        click("resendButton");
        QTRY_COMPARE(m_service.requests("/api/v1/auth/send-otp").size(), sent + 1);
        QTRY_VERIFY(!m_service.latestCode(email).isEmpty());
        QVERIFY(!resend->isEnabled()); // counting again from two minutes
        // At the real pace, a text of 01:55 or more shows the countdown restarted from 02:00
        // within the last five seconds.
        QVERIFY(resend->property("text").toString() >= QStringLiteral("Resend Code 01:55"));
    }
};

QUORVEL_TEST_MAIN(TestAccountFlows)
#include "tst_account_flows.moc"
