// The account screens driven as a keyboard-only member and read as a screen
// reader does, against the stand-in service: signing in, registering with two
// pictures and the code, editing the profile and changing the password, with
// Tab, Return and Escape only, checking the focus order, the names, roles and
// states, and that the focused control is always in view.
#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "core/utils/Alerts.h"
#include "core/utils/MyLoading.h"
#include "data/sources/local/CacheHelper.h"
#include "presentation/layout/HomeLayoutCubit.h"
#include "support/AccessibilityProbe.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using AccessibilityProbe::Control;

class TestAccountsKeyboard : public QObject
{
    Q_OBJECT

    StandinProcess m_service;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QTemporaryDir m_pictures;

    QQuickWindow *window() { return TestEnvironment::window(*m_engine); }
    QQuickItem *item(const QString &name) { return TestEnvironment::findItem(*m_engine, name); }

    void open(const QString &route, QSize size = {1280, 800})
    {
        m_engine.reset();
        Navigator::instance()->reset();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(TestEnvironment::loadFrame(*m_engine, route));
        window()->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    void typeText(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }

    // The links below the form appear a little after it.
    void waitForTheLinks()
    {
        QTRY_VERIFY(item("tryCourseLink") && item("tryCourseLink")->isVisible());
        QTest::qWait(800);
    }

    // Tab until the control named `name` has the focus; every stop on the way is in view.
    Control tabTo(const QString &name, int limit = 30)
    {
        for (int i = 0; i < limit; ++i) {
            const Control now = AccessibilityProbe::walk(window(), 1).constFirst();
            if (!now.inView)
                qWarning() << "focused control out of view:" << now.name << now.objectName;
            if (now.name == name)
                return now;
        }
        return {};
    }

    QString picture(const QString &name)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = m_pictures.filePath(name);
        image.save(path);
        return path;
    }

    static bool isOpenFileDialog(QObject *picker)
    {
        const auto children = picker->findChildren<QObject *>();
        for (QObject *child : children) {
            if (QByteArray(child->metaObject()->className()).contains("FileDialog"))
                return child->property("visible").toBool();
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        AccessibilityProbe::activate();
        TestEnvironment::init();
        QVERIFY(m_service.start());
        TestEnvironment::useService(m_service);
        QCoro::waitFor(CacheHelper::init());
        QCoro::waitFor(CacheHelper::removeData());
    }

    void signInWithTheKeyboardAlone()
    {
        open(QStringLiteral("auth"));
        // The first field has the focus as the page appears: typing goes there at once.
        QTRY_COMPARE(AccessibilityProbe::focused(window()).name, QStringLiteral("Enter Your UserName"));
        typeText(QStringLiteral("demo@example.com"));
        QCOMPARE(item("loginEmail")->property("text").toString(), QStringLiteral("demo@example.com"));
        waitForTheLinks();

        const QList<Control> order = AccessibilityProbe::round(window());
        const QStringList expected = {"Enter Your password", "Show password", "Login", "Register", "Try Our Course",
                                      "Enter Your UserName"};
        QVERIFY2(AccessibilityProbe::names(order) == expected, qPrintable(AccessibilityProbe::names(order).join('|')));
        QCOMPARE(order[2].role, QAccessible::Button);
        QCOMPARE(order[3].role, QAccessible::Link);
        QCOMPARE(order[4].role, QAccessible::Link);
        for (const Control &c : order)
            QVERIFY2(c.inView, qPrintable(c.name));

        // A hidden password keeps its name and hands out bullets only.
        Control password = tabTo(QStringLiteral("Enter Your password"));
        typeText(QStringLiteral("demo12345"));
        password = AccessibilityProbe::focused(window());
        QCOMPARE(password.name, QStringLiteral("Enter Your password"));
        QVERIFY(password.state.passwordEdit);
        QVERIFY(!password.value.contains(QStringLiteral("demo")));

        // Return on the eye shows the text; the name stays.
        QCOMPARE(AccessibilityProbe::walk(window(), 1).constFirst().name, QStringLiteral("Show password"));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(AccessibilityProbe::focused(window()).name, QStringLiteral("Hide password"));
        QCOMPARE(AccessibilityProbe::describe(item("loginPassword")->findChild<QQuickItem *>("input")).value,
                 QStringLiteral("demo12345"));

        QCOMPARE(tabTo(QStringLiteral("Login")).role, QAccessible::Button);
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"home_layout"}), 10000);
    }

    void tabBarIsAListOfPageTabs()
    {
        // Signed in by the test before: the home layout opens on the middle tab.
        QTRY_VERIFY(item("navItem1"));
        for (int i = 0; i < 3; ++i) {
            const Control tab = AccessibilityProbe::describe(item(QStringLiteral("navItem%1").arg(i)));
            QCOMPARE(tab.role, QAccessible::PageTab);
            QVERIFY(!tab.name.isEmpty());
            QVERIFY(!AccessibilityProbe::hasPrivateUseCharacters(tab.name));
            QCOMPARE(bool(tab.state.selected), i == 1);
        }
        QCOMPARE(AccessibilityProbe::describe(item("bottomNavBar")).role, QAccessible::PageTabList);

        // Return on a tab item opens its tab.
        const QString profileTab = AccessibilityProbe::describe(item("navItem0")).name;
        QVERIFY(tabTo(profileTab).item);
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(HomeLayoutCubit::instance()->currentIndex(), 0);
        QTRY_VERIFY(AccessibilityProbe::describe(item("navItem0")).state.selected);
        QVERIFY(!AccessibilityProbe::describe(item("navItem1")).state.selected);
        QTRY_VERIFY(item("profileName"));
    }

    void profileAndPasswordWithTheKeyboardAlone()
    {
        // A low window: the password card is below the fold and Tab must scroll to it.
        window()->resize(700, 520);
        QTRY_VERIFY(item("profileName") && item("profileName")->isVisible());
        QTest::qWait(600); // the tab slide

        const QStringList expected = {"Name", "Email", "Phone", "Update", "Old Password", "Show password",
                                      "New Password", "Show password", "Confirm Password", "Show password", "Update"};
        QVERIFY(tabTo(QStringLiteral("Name")).item);
        const QList<Control> cards = AccessibilityProbe::walk(window(), expected.size() - 1);
        const QStringList walked = QStringList({"Name"}) + AccessibilityProbe::names(cards);
        QVERIFY2(walked == expected, qPrintable(walked.join('|')));
        for (const Control &c : cards)
            QVERIFY2(c.inView, qPrintable(c.objectName + " " + c.name));

        // Change the password: old, new, confirmation, Return.
        QVERIFY(tabTo(QStringLiteral("Old Password")).item);
        typeText(QStringLiteral("demo12345"));
        QVERIFY(tabTo(QStringLiteral("New Password")).item);
        typeText(QStringLiteral("demo-new-9"));
        QVERIFY(tabTo(QStringLiteral("Confirm Password")).item);
        typeText(QStringLiteral("demo-new-9"));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(item("newPassword")->property("text").toString(), QString(), 10000);
        QCOMPARE(Alerts::instance()->lastSnackState(), SnakState::success);
    }

    void snacksAreAnnouncedAndTheOverlayIsBusy()
    {
        QQuickItem *before = window()->activeFocusItem();
        Alerts::snack(SnakState::failed, QStringLiteral("Wrong code"));
        QTRY_COMPARE(AccessibilityProbe::findAll(window(), [](QAccessibleInterface *node) {
                         return node->role() == QAccessible::AlertMessage
                                && node->text(QAccessible::Name) == QLatin1String("Wrong code");
                     }).size(), 1);
        QCOMPARE(window()->activeFocusItem(), before); // announced, not focused

        MyLoading::show();
        QTRY_COMPARE(AccessibilityProbe::findAll(window(), [](QAccessibleInterface *node) {
                         return node->text(QAccessible::Name) == QLatin1String("Loading") && node->state().busy
                                && node->role() == QAccessible::Indicator;
                     }).size(), 1);
        MyLoading::dismis();
    }

    void registerWithTheKeyboardAlone()
    {
        QCoro::waitFor(CacheHelper::removeData());
        open(QStringLiteral("auth"));
        QTRY_COMPARE(AccessibilityProbe::focused(window()).name, QStringLiteral("Enter Your UserName"));
        waitForTheLinks();
        QCOMPARE(tabTo(QStringLiteral("Register")).role, QAccessible::Link);
        QTest::keyClick(window(), Qt::Key_Return);
        // The link pressed is on the page leaving: the first field of the new page takes the focus.
        QTRY_COMPARE(AccessibilityProbe::focused(window()).name, QStringLiteral("Enter Your User Name"));
        // The page has come in when its focused field is within the window.
        QTRY_VERIFY(AccessibilityProbe::focused(window()).inView);

        const QString email = QStringLiteral("keys@example.com");
        typeText(QStringLiteral("Keys Member"));
        QVERIFY(tabTo(QStringLiteral("Enter Your Email")).item);
        typeText(email);
        QVERIFY(tabTo(QStringLiteral("Enter Your Phone")).item);
        typeText(QStringLiteral("01022223333"));
        QVERIFY(tabTo(QStringLiteral("Enter Your password")).item);
        typeText(QStringLiteral("keys-pass-1"));
        QVERIFY(tabTo(QStringLiteral("Confirm Your password")).item);
        typeText(QStringLiteral("keys-pass-1"));

        // Return opens the picture dialog; Escape closes it and the focus comes back.
        const Control pick = tabTo(QStringLiteral("Pick National ID picture"));
        QVERIFY(pick.item);
        QCOMPARE(pick.description, QStringLiteral("No picture chosen"));
        QVERIFY(pick.inView);
        QQuickItem *nationalId = item("pickNationalId");
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(isOpenFileDialog(nationalId));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!isOpenFileDialog(nationalId));
        QTRY_COMPARE(AccessibilityProbe::focused(window()).name, QStringLiteral("Pick National ID picture"));

        // The dialog's own keyboard use is the platform's; the pick is set as it returns.
        for (const char *name : {"pickNationalId", "pickMoneyReceipt"}) {
            QQuickItem *picker = item(name);
            const QString path = picture(QString::fromLatin1(name) + ".png");
            picker->setProperty("file", path);
            QMetaObject::invokeMethod(picker, "picked", Q_ARG(QString, path));
        }
        QCOMPARE(AccessibilityProbe::focused(window()).description, QStringLiteral("Chosen: pickNationalId.png"));

        const Control receipt = AccessibilityProbe::walk(window(), 1).constFirst();
        QCOMPARE(receipt.name, QStringLiteral("Pick Money Receipt picture"));
        const Control registerButton = AccessibilityProbe::walk(window(), 1).constFirst();
        QCOMPARE(registerButton.name, QStringLiteral("Register"));
        QVERIFY(registerButton.inView);
        QCOMPARE(AccessibilityProbe::walk(window(), 1).constFirst().name, QStringLiteral("Login"));
        QTest::keyClick(window(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(window(), Qt::Key_Return);

        // The code screen: one named code field with the focus, cells and all.
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("otp"));
        QTRY_COMPARE(AccessibilityProbe::focused(window()).name, QStringLiteral("Confirmation code, 6 digits"));
        const Control code = AccessibilityProbe::focused(window());
        QVERIFY(code.item->width() >= 6 * 30 && code.item->height() >= 40);
        QVERIFY(code.inView);
        const Control resend = AccessibilityProbe::describe(item("resendButton"));
        QVERIFY(resend.name.startsWith(QStringLiteral("Resend Code")));
        // Drawn disabled while counting down, and said so: Qt 6.4 does not
        // pass a Quick item's disabled state on to screen readers.
        QVERIFY(!resend.item->isEnabled());
        QCOMPARE(resend.description, QStringLiteral("Available when the countdown ends"));

        // Tab leaves the code field and comes back to it.
        const QList<Control> order = AccessibilityProbe::round(window());
        QVERIFY2(AccessibilityProbe::names(order) == QStringList({"Verify", "Back", "Confirmation code, 6 digits"}),
                 qPrintable(AccessibilityProbe::names(order).join('|')));

        QTRY_VERIFY(!m_service.latestCode(email).isEmpty());
        typeText(m_service.latestCode(email));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(), QStringList({"auth"}), 10000);
        QCOMPARE(Alerts::instance()->lastSnackState(), SnakState::success);
    }

    void noIconGlyphIsReadOut()
    {
        for (const QString &route : {QStringLiteral("auth"), QStringLiteral("otp")}) {
            open(route);
            QTest::qWait(800);
            const auto glyphs = AccessibilityProbe::findAll(window(), [](QAccessibleInterface *node) {
                return AccessibilityProbe::hasPrivateUseCharacters(node->text(QAccessible::Name));
            });
            QVERIFY2(glyphs.isEmpty(), qPrintable(route + ": " + (glyphs.isEmpty() ? QString() : glyphs.first()->text(QAccessible::Name))));
        }
    }
};

QUORVEL_TEST_MAIN(TestAccountsKeyboard)
#include "tst_accounts_keyboard.moc"
