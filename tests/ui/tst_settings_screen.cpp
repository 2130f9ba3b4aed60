// The settings tab on the real screens, against the stand-in service: dark mode
// and theme colour kept over a restart, the colour dialog, sign-out, account
// deletion and the version dialog.
#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "core/themes/AppThemes.h"
#include "core/themes/HsvColor.h"
#include "core/themes/Theme.h"
#include "core/utils/Alerts.h"
#include "core/utils/Session.h"
#include "core/utils/Utils.h"
#include "data/sources/local/CacheHelper.h"
#include "data/sources/local/HiveHelper.h"
#include "domain/session/CurrentUser.h"
#include "presentation/layout/HomeLayoutCubit.h"
#include "presentation/screens/splash/cubit/SplashCubit.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

// Stands in for the system browser.
class BrowserStub : public QObject
{
    Q_OBJECT
public:
    // Every https URL the application asked to open, in order.
    QList<QUrl> opened;
public slots:
    // The slot name matches the one given to setUrlHandler. It only records the URL and opens
    // nothing.
    void open(const QUrl &url) { opened << url; }
};

// The engine is rebuilt only by startOnSettings, so one test may restart the client several times.
// The service and the browser stub last for the whole run.
class TestSettingsScreen : public QObject
{
    Q_OBJECT

    StandinProcess m_service;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    BrowserStub m_browser;

    QQuickWindow *window() { return TestEnvironment::window(*m_engine); }
    QQuickItem *item(const QString &name) { return TestEnvironment::findItem(*m_engine, name); }
    // Reads one key from the settings box as a string; the checks compare "true" or "false" and
    // hex strings such as "ffb99250".
    static QString stored(const char *key) { return HiveHelper::settingBox().get(QString::fromLatin1(key)).toString(); }
    // The current scheme's primary colour as ARGB, for example 0xff907955 on a first start.
    static quint32 primary() { return *AppThemes::instance().currentScheme().primary(); }

    QString signIn(const QString &email, const QString &password) { return m_service.signIn(email, password); }

    // Creates a member through the service's test endpoint, then signs in with the fixed password.
    // Any status but 200 gives an empty token, which startOnSettings rejects.
    QString newMember(const QString &email, bool isAdmin)
    {
        int status = 0;
        m_service.call("POST", "/__test/members",
                       QJsonDocument(QJsonObject{{"email", email}, {"password", "member-pass-1"}, {"is_admin", isAdmin}})
                           .toJson(QJsonDocument::Compact),
                       {}, &status);
        return status == 200 ? signIn(email, "member-pass-1") : QString();
    }

    // A new start of the client (the settings box read again from disk) with
    // this token stored, opened on the settings tab.
    void startOnSettings(const QString &token)
    {
        // An empty token means sign-in failed. QVERIFY returns from here only, so every caller
        // checks currentTestFailed afterwards.
        QVERIFY(!token.isEmpty());
        // The token is saved before the settings box is read again, so the new start finds a
        // signed-in user.
        QCoro::waitFor(CacheHelper::saveData(token));
        QCoro::waitFor(HiveHelper::init());
        // The old engine goes first, then the route stack is emptied, then a new engine loads the
        // frame.
        m_engine.reset();
        Navigator::instance()->reset();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(TestEnvironment::loadFrame(*m_engine));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // After the splash, home_layout must be the only route.
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"home_layout"}), 10000);
        QTRY_VERIFY(Session::instance()->hasCurrentUser());
        // navItem2 is the settings tab.
        click("navItem2");
        QTRY_VERIFY(item("settingScreen") && item("settingScreen")->isVisible());
    }

    void click(const QString &name)
    {
        // Waits for the root stack to finish its transition.
        QTRY_VERIFY(!item("rootStack")->property("busy").toBool());
        // The item name doubles as the failure message.
        QTRY_VERIFY2(item(name) && item(name)->isVisible(), qPrintable(name));
        clickAt(item(name), 0.5, 0.5);
    }

    // A click at a fraction of the item's size, once it stands still at full size.
    void clickAt(QQuickItem *target, qreal fx, qreal fy)
    {
        // The item's scene width equals its own width only once no scaling is shrinking it.
        QTRY_VERIFY(qFuzzyCompare(target->mapRectToScene(QRectF(0, 0, target->width(), target->height())).width(),
                                  target->width()));
        QTest::qWait(50); // a dialog's opening may still move it
        // The home tabs slide: wait until the target is inside the window.
        QTRY_VERIFY(QRectF(QPointF(0, 0), QSizeF(window()->size()))
                        .contains(target->mapToScene(QPointF(target->width() * fx, target->height() * fy))));
        // Recomputed after the waits, because the item may have moved meanwhile.
        const QPointF point = target->mapToScene(QPointF(target->width() * fx, target->height() * fy));
        QTest::mouseClick(window(), Qt::LeftButton, {}, point.toPoint());
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(window(), k, modifiers); }

    // The picker's state is a named child object of the picker widget.
    QObject *pickerState() { return item("colorPickerWidget")->findChild<QObject *>("colorPickerState"); }

    void openColorDialog()
    {
        click("appThemeRow");
        // Exactly one dialog is open, with focus in the saturation area, so keys reach the picker.
        QTRY_COMPARE(Alerts::instance()->openDialogs(), 1);
        QTRY_VERIFY(item("saturationValueArea") && item("saturationValueArea")->hasActiveFocus());
    }

private slots:
    void initTestCase()
    {
        TestEnvironment::init();
        // Shortens the splash to 200 ms for every start.
        SplashCubit::instance()->setDelayMs(200);
        QVERIFY(m_service.start());
        TestEnvironment::useService(m_service);
        QCoro::waitFor(CacheHelper::init());
        QCoro::waitFor(Utils::getVerison());
        // Every https link the application opens goes to m_browser.
        QDesktopServices::setUrlHandler("https", &m_browser, "open");
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("https"); }

    // Clears faults and closes any dialog a failed test left open, so the next start is not
    // blocked.
    void cleanup()
    {
        m_service.clearFaults();
        if (m_engine && Alerts::instance()->openDialogs() > 0) {
            key(Qt::Key_Escape);
            QTRY_COMPARE(Alerts::instance()->openDialogs(), 0);
        }
    }

    void darkModeSwitchIsKeptOverARestart()
    {
        startOnSettings(signIn("demo@example.com", "demo12345"));
        if (QTest::currentTestFailed())
            return;
        // First start: dark, and the circle in the first-start seed.
        QQuickItem *darkMode = item("darkModeSwitch");
        QVERIFY(darkMode->property("checked").toBool());
        // Both the scheme and the circle on the page show this colour.
        QCOMPARE(primary(), 0xff907955u);
        QTRY_COMPARE(item("appThemeCircle")->property("color").value<QColor>(), QColor::fromRgba(0xff907955));

        click("darkModeSwitch");
        QTRY_VERIFY(!Utils::isDarkMode());
        QVERIFY(!darkMode->property("checked").toBool());
        // Stored as the string "false".
        QCOMPARE(stored("isDark"), QStringLiteral("false"));
        // The theme moves towards the light scheme's background.
        QCOMPARE(Theme::instance()->targetBackground(), AppThemes::instance().currentScheme().background());

        // The restart reads isDark as false from disk.
        startOnSettings(signIn("demo@example.com", "demo12345"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!Utils::isDarkMode());
        QVERIFY(!item("darkModeSwitch")->property("checked").toBool());
        QCOMPARE(primary(), 0xff907955u);

        // The keyboard reaches the switch, and Space and Return turn it.
        item("darkModeSwitch")->forceActiveFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        QTRY_VERIFY(Utils::isDarkMode());
        key(Qt::Key_Return);
        QTRY_VERIFY(!Utils::isDarkMode());
        key(Qt::Key_Return);
        QTRY_VERIFY(Utils::isDarkMode());
        QCOMPARE(stored("isDark"), QStringLiteral("true"));
    }

    void pickedColourIsAppliedStoredAndKept()
    {
        startOnSettings(signIn("demo@example.com", "demo12345"));
        if (QTest::currentTestFailed())
            return;
        const quint32 before = primary();
        openColorDialog();
        if (QTest::currentTestFailed())
            return;
        QObject *picker = pickerState();
        // The picker opens on the current primary colour.
        QCOMPARE(picker->property("currentColor").value<QColor>().rgba(), before);

        // A point in the square, then the hue slider by keyboard and wheel.
        clickAt(item("saturationValueArea"), 0.9, 0.2);
        QTRY_VERIFY(qAbs(picker->property("saturation").toReal() - 0.9) < 0.01);
        QVERIFY(qAbs(picker->property("value").toReal() - 0.8) < 0.01);
        const qreal hue = picker->property("hue").toReal();
        key(Qt::Key_Tab);
        QTRY_VERIFY(item("hueSlider")->hasActiveFocus());
        key(Qt::Key_PageUp);
        key(Qt::Key_Right);
        // PageUp and Right together add 31 to the hue, wrapped into 0–360 by fmod; for example,
        // hue 340 gives 11.
        QCOMPARE(picker->property("hue").toReal(), std::fmod(hue + 31, 360));
        QQuickItem *slider = item("hueSlider");
        const QPoint centre = slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2)).toPoint();
        // One wheel notch up (120 units) adds 5 more, for a total of hue + 36.
        QWheelEvent wheel(centre, window()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent to the window, so it reaches the slider under the given point.
        QCoreApplication::sendEvent(window(), &wheel);
        QTRY_COMPARE(picker->property("hue").toReal(), std::fmod(hue + 36, 360));

        // Nothing applied yet.
        QCOMPARE(primary(), before);
        const QString picked = picker->property("hex").toString();
        QVERIFY(picked != HsvColor::toHex(before));

        // Choosing closes the dialog, applies the colour and stores it.
        click("chooseColorButton");
        QTRY_COMPARE(Alerts::instance()->openDialogs(), 0);
        QCOMPARE(stored("color"), picked);
        // The stored hex string parses as the ARGB value.
        QCOMPARE(primary(), picked.toUInt(nullptr, 16));
        QTRY_COMPARE(Theme::instance()->primary().rgba(), picked.toUInt(nullptr, 16));
        QTRY_COMPARE(item("appThemeCircle")->property("color").value<QColor>().rgba(), picked.toUInt(nullptr, 16));

        startOnSettings(signIn("demo@example.com", "demo12345"));
        if (QTest::currentTestFailed())
            return;
        // After the restart, the stored colour is applied again.
        QCOMPARE(primary(), picked.toUInt(nullptr, 16));
    }

    void defaultColourAppliesAndTheDialogStays()
    {
        startOnSettings(signIn("demo@example.com", "demo12345"));
        if (QTest::currentTestFailed())
            return;
        openColorDialog();
        if (QTest::currentTestFailed())
            return;
        // Shift+Left first moves the picker away from its current colour.
        key(Qt::Key_Left, Qt::ShiftModifier);
        click("defaultColorButton");
        // The default is ffb99250, not the first-start colour 907955.
        QTRY_COMPARE(stored("color"), QStringLiteral("ffb99250"));
        QCOMPARE(primary(), 0xffb99250u);
        // The default applies without closing the dialog.
        QCOMPARE(Alerts::instance()->openDialogs(), 1);
        QCOMPARE(pickerState()->property("hex").toString(), QStringLiteral("ffb99250"));
        // Dark mode is left as it was.
        QCOMPARE(stored("isDark"), QStringLiteral("true"));
    }

    void closingByAClickOutsideChangesNothing()
    {
        startOnSettings(signIn("demo@example.com", "demo12345"));
        if (QTest::currentTestFailed())
            return;
        const quint32 before = primary();
        const QString storedBefore = stored("color");
        openColorDialog();
        if (QTest::currentTestFailed())
            return;
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Down, Qt::ShiftModifier);
        // Three Shift+Down steps have moved the picker away from the current primary.
        QVERIFY(pickerState()->property("currentColor").value<QColor>().rgba() != before);

        // The point (5,5) lies outside the dialog.
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(Alerts::instance()->openDialogs(), 0);
        // Closing this way applies and stores nothing.
        QCOMPARE(primary(), before);
        QCOMPARE(stored("color"), storedBefore);
    }

    void failedSignOutStaysThenSignOutReachesSignIn()
    {
        const QString token = signIn("demo@example.com", "demo12345");
        startOnSettings(token);
        if (QTest::currentTestFailed())
            return;
        // A 500 reply for the next logout request only.
        QVERIFY(m_service.addFault({{"path", "/api/v1/auth/logout"}, {"action", "reply"}, {"status", 500},
                                    {"body", "{\"message\":\"Try again later\"}"}, {"count", 1}}));
        m_service.clearRequests();
        click("logoutRow");
        QTRY_COMPARE(m_service.requests("/api/v1/auth/logout").size(), 1);
        // A failure snack is shown.
        QTRY_COMPARE(Alerts::instance()->lastSnackState(), SnakState::failed);
        // Waits 300 ms to make sure no late navigation follows.
        QTest::qWait(300);
        QCOMPARE(Navigator::instance()->routeNames(), QStringList({"home_layout"}));
        QCOMPARE(Session::instance()->sessionToken(), token);
        QCOMPARE(CacheHelper::loadData(), std::optional<QString>(token));

        // The row by keyboard this time, pressed twice: one request.
        item("logoutRow")->forceActiveFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        // The second Return sends no request: the total of 2 includes the failed one.
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"auth"}), 10000);
        QCOMPARE(m_service.requests("/api/v1/auth/logout").size(), 2);
        QCOMPARE(Session::instance()->sessionToken(), QString());
    }

    void adminSeesNoDeletionRow()
    {
        startOnSettings(newMember("admin@example.com", true));
        if (QTest::currentTestFailed())
            return;
        // isAdmin is optional, and a missing value counts as not admin.
        QVERIFY(CurrentUser::get()->isAdmin.value_or(false));
        QVERIFY(item("logoutRow")->isVisible());
        // Admins get no deletion row.
        QVERIFY(!item("deleteAccountRow")->isVisible());
    }

    void deletionCancelledFailedThenDone()
    {
        const QString email = QStringLiteral("leaving@example.com");
        startOnSettings(newMember(email, false));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(item("deleteAccountRow")->isVisible());
        m_service.clearRequests();

        // Cancel: no request.
        click("deleteAccountRow");
        QTRY_COMPARE(Alerts::instance()->openDialogs(), 1);
        // Focus starts on Cancel.
        QTRY_VERIFY(item("deleteCancelButton")->hasActiveFocus());
        click("deleteCancelButton");
        QTRY_COMPARE(Alerts::instance()->openDialogs(), 0);

        // A refused deletion keeps the dialog and the member.
        QVERIFY(m_service.addFault({{"path", "/api/v1/auth/delete-account"}, {"action", "reply"}, {"status", 500},
                                    {"body", "{\"message\":\"Try again later\"}"}, {"count", 1}}));
        click("deleteAccountRow");
        QTRY_COMPARE(Alerts::instance()->openDialogs(), 1);
        click("deleteConfirmButton");
        QTRY_COMPARE(m_service.requests("/api/v1/auth/delete-account").size(), 1);
        QTRY_COMPARE(Alerts::instance()->lastSnackState(), SnakState::failed);
        QTest::qWait(300);
        // The dialog stays open after the failure, ready for a retry.
        QCOMPARE(Alerts::instance()->openDialogs(), 1);
        QCOMPARE(Navigator::instance()->routeNames(), QStringList({"home_layout"}));
        // The member still exists: signing in still gives a token.
        QVERIFY(!signIn(email, "member-pass-1").isEmpty());

        // The second confirm succeeds, because the fault was armed for one request only.
        click("deleteConfirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"auth"}), 10000);
        QTRY_COMPARE(Alerts::instance()->openDialogs(), 0);
        QCOMPARE(m_service.requests("/api/v1/auth/delete-account").size(), 2);
        QCOMPARE(Session::instance()->sessionToken(), QString());
        // After deletion, signing in fails.
        QVERIFY(signIn(email, "member-pass-1").isEmpty());
    }

    void versionDialogShowsTheVersionAndOpensTheSite()
    {
        startOnSettings(signIn("demo@example.com", "demo12345"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!item("shareAppRow")->property("text").toString().isEmpty());
        click("shareAppRow"); // reacts, nothing more
        // Sharing opens no dialog.
        QCOMPARE(Alerts::instance()->openDialogs(), 0);

        item("appVersionRow")->forceActiveFocus(Qt::TabFocusReason);
        // Space activates the focused row.
        key(Qt::Key_Space);
        QTRY_COMPARE(Alerts::instance()->openDialogs(), 1);
        QTRY_VERIFY(item("appVersionText"));
        QCOMPARE(item("appVersionText")->property("text").toString(), QStringLiteral(QUORVEL_VERSION));
        QTRY_COMPARE(item("developerLogo")->property("status").toInt(), 1); // Image.Ready

        m_browser.opened.clear();
        click("developerCredits");
        // The credit link goes through the stub exactly once.
        QTRY_COMPARE(m_browser.opened.size(), 1);
        QCOMPARE(m_browser.opened.first().scheme(), QStringLiteral("https"));
        // The dialog stays open after the site is opened.
        QCOMPARE(Alerts::instance()->openDialogs(), 1);
    }
};

QUORVEL_TEST_MAIN(TestSettingsScreen)
#include "tst_settings_screen.moc"
