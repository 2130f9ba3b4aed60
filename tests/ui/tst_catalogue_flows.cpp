// The catalogue end to end on the real screens, against the stand-in: the
// grids and their paging, the details pages with their pictures, and orders
// placed through the order sheet.
#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "core/utils/Alerts.h"
#include "core/utils/Session.h"
#include "core/utils/Utils.h"
#include "presentation/componants/PagingController.h"
#include "presentation/screens/scanners/cubit/ScannersCubit.h"
#include "support/Fixtures.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// Takes the addresses that would go to the system's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Each URL handed to the system browser is appended here in call order; tests clear the list
    // before counting on it.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by the slot name "open" registered in initTestCase, so the name
    // and the const QUrl& signature must stay as they are or the handler stops receiving URLs.
    void open(const QUrl &url) { opened.append(url); }
};

// The test functions run in declaration order on one engine and one page stack, and each starts
// where the one before left off: the carousel test runs on the details page the grid test opened,
// and later tests pop back to ScannersScreen.
class TestCatalogueFlows : public QObject
{
    Q_OBJECT

    StandinProcess m_service;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Registered as the handler for http, https and file, so no address reaches a real browser and
    // a local file that got through would be recorded too.
    UrlCatcher m_browser;

    QQuickWindow *window() { return TestEnvironment::window(*m_engine); }
    // The first root object is the app frame; the snack layers and the loading overlay are looked
    // up under it, not under the page.
    QObject *frame() { return m_engine->rootObjects().first(); }

    // Depth-first, pre-order search of the visual item tree by objectName. It returns the item
    // itself when it matches, the first match below it otherwise, and null for a null start or no
    // match. It walks childItems, not QObject children.
    static QQuickItem *inTree(QQuickItem *item, const QString &name)
    {
        if (!item || item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = inTree(child, name))
                return found;
        }
        return nullptr;
    }

    // The page on top of the navigation stack; onPage, sheet and cubit all search from it, so they
    // follow each push and pop.
    QQuickItem *page() { return TestEnvironment::currentPage(*m_engine); }
    QQuickItem *onPage(const QString &name) { return inTree(page(), name); }
    QObject *sheet() { return page() ? page()->findChild<QObject *>("orderSheet") : nullptr; }
    // Requires an open page with an "orderSheet" child; the search starts from the sheet's
    // contentItem, where its fields live.
    QQuickItem *inSheet(const QString &name) { return inTree(sheet()->property("contentItem").value<QQuickItem *>(), name); }
    // The first ScannersCubit under the current page, so the same accessor serves the scanner,
    // product and list pages, each with its own cubit.
    ScannersCubit *cubit() { return page() ? page()->findChild<ScannersCubit *>() : nullptr; }

    void waitForStack()
    {
        // While the root stack is busy the leaving and entering pages both exist, and a lookup or
        // click could land on the wrong one.
        QTRY_VERIFY(!TestEnvironment::findItem(*m_engine, "rootStack")->property("busy").toBool());
    }

    // The snack duration is set to 300 ms in initTestCase, which keeps the wait for snacks to
    // clear well under the 6 s limit.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        waitForStack();
        // A snack over the target would take the click.
        for (const char *layer : {"snackToast", "snackBar"}) {
            QObject *snack = frame()->findChild<QObject *>(layer);
            QTRY_VERIFY_WITH_TIMEOUT(!snack->property("visible").toBool(), 6000);
        }
        Fixtures::click(window(), item);
    }

    // Types into a field of the sheet, replacing its text.
    void fill(const QString &field, const QString &text)
    {
        // Each sheet field is a wrapper; the text lives in its descendant named "input".
        QQuickItem *input = inTree(inSheet(field), "input");
        QVERIFY(input);
        input->forceActiveFocus();
        QTest::keySequence(window(), QKeySequence::SelectAll);
        QTest::keyClick(window(), Qt::Key_Backspace);
        Fixtures::typeText(window(), text);
        // Checks that every character was accepted, such as all 15 digits of "012345678901234".
        QCOMPARE(input->property("text").toString(), text);
    }

    // An empty string means the field currently shows no error.
    QString messageOf(const QString &field) { return inSheet(field)->property("errorText").toString(); }

    // Prefixes the API root: "scanners/1/order" is armed as "/api/v1/scanners/1/order", the same
    // path form that requests() is queried with. init clears all faults before each test function.
    bool arm(const QString &path, const QJsonObject &fault)
    {
        QJsonObject armed = fault;
        armed.insert("path", QStringLiteral("/api/v1/") + path);
        return m_service.addFault(armed);
    }

    void openSheet()
    {
        click(onPage("orderButton"));
        // Waits for "opened", not just visible, so typing and focus checks start after the sheet
        // is fully shown.
        QTRY_VERIFY(sheet()->property("opened").toBool());
    }

private slots:
    void initTestCase()
    {
        TestEnvironment::init();
        QVERIFY(m_service.start());
        TestEnvironment::useService(m_service);
        // Signs in directly against the service and stores the token before the frame loads, so
        // the very first catalogue requests are already authenticated.
        Session::instance()->setSessionToken(m_service.signIn("demo@example.com", "demo12345"));
        QVERIFY(!Session::instance()->sessionToken().isEmpty());
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_browser, "open");
        Alerts::instance()->setSnackDurationMs(300);

        // Resetting the navigator before the new engine loads makes ScannersScreen the only route
        // on the stack.
        Navigator::instance()->reset();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(TestEnvironment::loadFrame(*m_engine, "ScannersScreen"));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    // The handlers hold a pointer to m_browser, so they are removed before the test object goes
    // away.
    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void init() { m_service.clearFaults(); }

    void scannerGridPagesToItsEndThenOpensDetails()
    {
        // The grid's pages arrive one by one as its end is reached, until "last_page".
        QTRY_VERIFY(onPage("pagedGridView") && onPage("pagedGridView")->property("count").toInt() == 10);
        QCOMPARE(onPage("tileName") ? onPage("tileName")->property("text").toString() : QString(), QStringLiteral("Aurora 100"));
        PagingController *pages = cubit()->scannerPages();

        // A keyboard user walking down the grid: the next page comes in behind the
        // loading view, and the focus comes back to the tile they were on.
        QQuickItem *grid = onPage("pagedGridView");
        // The Tab loop is bounded at 10 presses, so a broken focus chain fails at the QVERIFY
        // instead of looping forever.
        for (int i = 0; i < 10 && !grid->hasActiveFocus(); ++i)
            QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(grid->hasActiveFocus());
        // Moves down at most four rows and stops as soon as the item count leaves 10, the moment
        // the second page starts coming in.
        for (int row = 0; row < 4 && pages->itemCount() == 10; ++row)
            QTest::keyClick(window(), Qt::Key_Down);
        // Records the tile reached, so the next checks can show the page load kept both the focus
        // and the current index.
        const int walkedTo = grid->property("currentIndex").toInt();
        QTRY_COMPARE(pages->itemCount(), 20);
        QTRY_VERIFY(grid->hasActiveFocus());
        QCOMPARE(grid->property("currentIndex").toInt(), walkedTo);

        // Each round scrolls to the end to trigger the next page, then waits until no request is
        // pending and the cubit is back to success. Ten rounds is only a cap.
        for (int i = 0; i < 10 && pages->status() != PagingController::Completed; ++i) {
            QTRY_VERIFY(onPage("pagedGridView"));
            QMetaObject::invokeMethod(onPage("pagedGridView"), "positionViewAtEnd");
            QTRY_VERIFY(!pages->requestPending() && cubit()->state() == ScannersCubit::ScannersSuccess);
        }
        QCOMPARE(pages->status(), PagingController::Completed);
        QTRY_COMPARE(onPage("pagedGridView")->property("count").toInt(), 25);
        QStringList keys;
        // Exactly "1", "2", "3" means no page was fetched twice and nothing past last_page was
        // asked for.
        for (const QJsonValue &request : m_service.requests("/api/v1/scanners"))
            keys << request.toObject().value("query").toObject().value("page").toString();
        QCOMPARE(keys, (QStringList{"1", "2", "3"}));

        // By keyboard: Tab to the grid, Enter on the first tile opens its details with its name.
        QQuickItem *view = onPage("pagedGridView");
        // Scrolling back ensures the delegate for tile 0 exists again, which tileAt needs.
        QMetaObject::invokeMethod(view, "positionViewAtBeginning");
        for (int i = 0; i < 10 && !view->hasActiveFocus(); ++i)
            QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(view->hasActiveFocus());
        view->setProperty("currentIndex", 0);
        QTRY_VERIFY(Fixtures::tileAt(view, 0) && Fixtures::tileAt(view, 0)->hasActiveFocus());
        // The tile's accessible name joins its name and a second value with a comma.
        QCOMPARE(Fixtures::tileAt(view, 0)->property("accessibleName").toString(), QStringLiteral("Aurora 100, 15000"));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("scannerDetails"));
        waitForStack();
        // The details page gets the tile's name and its item id 1 as properties.
        QCOMPARE(page()->property("name").toString(), QStringLiteral("Aurora 100"));
        QCOMPARE(page()->property("itemId").toInt(), 1);
    }

    void carouselShowsAndTurnsThePictures()
    {
        QTRY_COMPARE(cubit()->state(), ScannersCubit::ScannersSuccess);
        QQuickItem *carousel = onPage("carousel");
        // The first scanner's details carry five pictures.
        QTRY_COMPARE(carousel->property("count").toInt(), 5);
        // The picture in the middle has loaded.
        QQuickItem *current = nullptr;
        // The assignment inside QTRY_VERIFY keeps the found item in current once the retry
        // succeeds; the double parentheses mark it as intended.
        QTRY_VERIFY((current = inTree(onPage("carouselPage0"), "carouselPicture")));
        QTRY_VERIFY(!current->property("loading").toBool() && !current->property("failed").toBool());

        // Arrow keys turn it both ways, round the end, and it names its picture.
        for (int i = 0; i < 10 && !carousel->hasActiveFocus(); ++i)
            QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(carousel->hasActiveFocus());
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(carousel);
        // The spoken name is 1-based while currentIndex is 0-based.
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Picture 1 of 5"));
        QTest::keyClick(window(), Qt::Key_Right);
        QTRY_COMPARE(carousel->property("currentIndex").toInt(), 1);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Picture 2 of 5"));
        QTest::keyClick(window(), Qt::Key_Left);
        QTRY_COMPARE(carousel->property("currentIndex").toInt(), 0);
        // Left from index 0 wraps round to 4, the last of the five.
        QTest::keyClick(window(), Qt::Key_Left);
        QTRY_COMPARE(carousel->property("currentIndex").toInt(), 4);

        // It turns by itself while the page is on top, and not while the sheet covers it.
        carousel->setProperty("turnDuration", 50);
        carousel->setProperty("interval", 100);
        QTRY_COMPARE(carousel->property("currentIndex").toInt(), 0);
        QObject *timer = carousel->findChild<QObject *>("carouselTimer");
        QVERIFY(timer->property("running").toBool());
        openSheet();
        // Opening the sheet stops the timer, and closing it starts it again.
        QVERIFY(!timer->property("running").toBool());
        QTest::keyClick(window(), Qt::Key_Escape); // closes the sheet only
        QTRY_VERIFY(!sheet()->property("visible").toBool());
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("scannerDetails"));
        QVERIFY(timer->property("running").toBool());
        carousel->setProperty("interval", 4000);
        carousel->setProperty("turnDuration", 800);
    }

    void scannerOrderIsValidatedThenSentOnceAsTyped()
    {
        // Clearing the recorded requests means the order count below covers only this test.
        m_service.clearRequests();
        openSheet();
        QCOMPARE(inSheet("orderSubmit")->property("text").toString(), QStringLiteral("Submit Order"));
        QVERIFY(inTree(inSheet("orderName"), "input")->hasActiveFocus());

        // Enter on the empty form: every field says what it needs; nothing is sent.
        QTest::keyClick(window(), Qt::Key_Return);
        QCOMPARE(messageOf("orderName"), QStringLiteral("Please enter your name"));
        QCOMPARE(messageOf("orderEmail"), QStringLiteral("Please enter your email"));
        QCOMPARE(messageOf("orderPhone"), QStringLiteral("Please enter your phone number"));

        // Typing does not validate again; the next press does.
        fill("orderName", "  Ana Buyer ");
        fill("orderEmail", "ana@example");
        fill("orderPhone", "+20100000000");
        QCOMPARE(messageOf("orderName"), QStringLiteral("Please enter your name"));
        click(inSheet("orderSubmit"));
        QCOMPARE(messageOf("orderName"), QString());
        QCOMPARE(messageOf("orderEmail"), QStringLiteral("Please enter a valid email address"));
        QCOMPARE(messageOf("orderPhone"), QStringLiteral("Please enter a valid phone number"));
        QVERIFY(inTree(inSheet("orderEmail"), "input")->hasActiveFocus()); // the first failing field
        QCOMPARE(m_service.requests("/api/v1/scanners/1/order").size(), 0);

        // A valid form, submitted three times in a row while the service is slow: one order.
        fill("orderEmail", "ana@example.com");
        fill("orderPhone", "01000000000");
        // A 600 ms delay keeps the first order in flight while the second Return and the click
        // arrive; exactly one request and one snack must result.
        QVERIFY(arm("scanners/1/order", {{"action", "delay"}, {"delay_ms", 600}}));
        QSignalSpy snacks(Alerts::instance(), &Alerts::snackRequested);
        QTest::keyClick(window(), Qt::Key_Return);
        QTest::keyClick(window(), Qt::Key_Return);
        Fixtures::click(window(), inSheet("orderSubmit"));
        // The loading overlay is up while the order is on its way.
        QVERIFY(frame()->findChild<QObject *>("loadingOverlay")->property("visible").toBool());
        QTRY_VERIFY(!sheet()->property("visible").toBool());
        QTRY_COMPARE(cubit()->state(), ScannersCubit::ScannersSuccess);
        const QJsonArray sent = m_service.requests("/api/v1/scanners/1/order");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().toObject().value("body").toString(),
                 QStringLiteral(R"({"name":"  Ana Buyer ","email":"ana@example.com","phone":"01000000000"})"));
        QCOMPARE(snacks.size(), 1);
        // The spy's arguments are the snack state as an int, then the message.
        QCOMPARE(snacks.first(), (QVariantList{int(SnakState::success), "Order created successfully"}));
        QTRY_VERIFY(!frame()->findChild<QObject *>("loadingOverlay")->property("visible").toBool());
        // The page shows the item again, and the next opening starts empty.
        QVERIFY(onPage("detailsName")->isVisible());
        openSheet();
        // Reopening shows an empty form: the sheet is reset after a successful order.
        QCOMPARE(inTree(inSheet("orderName"), "input")->property("text").toString(), QString());
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet()->property("visible").toBool());
    }

    void documentButtonOpensOnlyWebAddresses()
    {
        m_browser.opened.clear();
        QQuickItem *pdf = onPage("pdfButton");
        QVERIFY(pdf);
        // Focus is forced and Return pressed, so the button is opened by keyboard.
        QMetaObject::invokeMethod(pdf, "forceActiveFocus");
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(m_browser.opened.size(), 1);
        // The address opened points at scanner 1's document file.
        QVERIFY(m_browser.opened.first().toString().endsWith("/files/scanners/1.pdf"));

        // A details reply whose document is a local file: the snack bar, nothing opened.
        Navigator::instance()->pop();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("ScannersScreen"));
        // Details for id 3 whose document is a local file URL and which has no pictures, hence the
        // carousel count of 0.
        QVERIFY(arm("scanners/3", {{"action", "reply"}, {"status", 200},
                                   {"body", "{\"data\":{\"id\":3,\"name\":\"Local\",\"pdf_file\":\"file:///etc/passwd\"}}"}}));
        // Pushed directly with the id and name a tile would pass.
        Navigator::instance()->pushNamed("scannerDetails", QVariantMap{{"id", 3}, {"name", "Local"}});
        waitForStack();
        QTRY_COMPARE(cubit()->state(), ScannersCubit::ScannersSuccess);
        QCOMPARE(onPage("carousel")->property("count").toInt(), 0);
        click(onPage("pdfButton"));
        QObject *bar = frame()->findChild<QObject *>("snackBar");
        QTRY_VERIFY(bar->property("visible").toBool());
        QCOMPARE(bar->property("message").toString(), QStringLiteral("Could not open PDF"));
        // Still only the first address: the file URL never reached the registered file handler.
        QCOMPARE(m_browser.opened.size(), 1);
        Navigator::instance()->pop();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("ScannersScreen"));
    }

    void productOrdersAndTheirRefusals()
    {
        // A sold-out product: the snack, no sheet.
        Navigator::instance()->pushNamed("ProductDetails", QVariantMap{{"id", 104}, {"name", "Charging dock #4"}});
        waitForStack();
        QTRY_COMPARE(cubit()->state(), ScannersCubit::ScannersSuccess);
        // The product page has no document button.
        QVERIFY(!onPage("pdfButton")->isVisible());
        QSignalSpy snacks(Alerts::instance(), &Alerts::snackRequested);
        click(onPage("orderButton"));
        // Counted with no wait, so the refusal snack must be emitted before the click returns.
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first(), (QVariantList{int(SnakState::failed), "This product is sold out"}));
        QVERIFY(!sheet()->property("visible").toBool());

        // A product that does not say: the sheet, "Contact us", the product order path.
        Navigator::instance()->pop();
        Navigator::instance()->pushNamed("ProductDetails", QVariantMap{{"id", 102}, {"name", "Calibration kit #2"}});
        waitForStack();
        QTRY_COMPARE(cubit()->state(), ScannersCubit::ScannersSuccess);
        m_service.clearRequests();
        openSheet();
        // The submit button reads "Contact us" for a product with no stock status.
        QCOMPARE(inSheet("orderSubmit")->property("text").toString(), QStringLiteral("Contact us"));
        fill("orderName", "Sam");
        fill("orderEmail", "sam@example.com");
        fill("orderPhone", "012345678901234");
        click(inSheet("orderSubmit"));
        QTRY_VERIFY(!sheet()->property("visible").toBool());
        QTRY_COMPARE(cubit()->state(), ScannersCubit::ScannersSuccess);
        QCOMPARE(m_service.requests("/api/v1/products/102/order").size(), 1);

        // A failed order: the sheet closes and the error view stays until the page is left.
        QVERIFY(arm("products/102/order", {{"action", "reply"}, {"status", 500}, {"body", R"({"message":"Down."})"}}));
        openSheet();
        fill("orderName", "Sam");
        fill("orderEmail", "sam@example.com");
        fill("orderPhone", "0123456789");
        click(inSheet("orderSubmit"));
        QTRY_VERIFY(!sheet()->property("visible").toBool());
        QTRY_COMPARE(cubit()->state(), ScannersCubit::ScannersError);
        QVERIFY(onPage("loadingAndErrorText")->isVisible());
        QVERIFY(onPage("orderButton")->isVisible());
        Navigator::instance()->pop();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("ScannersScreen"));
    }

    void failedPagesShowTheErrorView()
    {
        // A 503 on the product list puts the error view in place of the grid.
        QVERIFY(arm("products", {{"action", "reply"}, {"status", 503}, {"body", R"({"message":"Busy."})"}}));
        Navigator::instance()->pushNamed("ProductsScreen");
        waitForStack();
        QTRY_COMPARE(cubit()->state(), ScannersCubit::ScannersError);
        QVERIFY(onPage("loadingAndErrorText")->isVisible());
        QVERIFY(!onPage("pagedGridView")->isVisible());

        // An empty list says so.
        Navigator::instance()->pop();
        // An empty data array with last_page 1 shows the "No items found" title.
        QVERIFY(arm("products", {{"action", "reply"}, {"status", 200}, {"body", R"({"data":[],"meta":{"last_page":1}})"}}));
        Navigator::instance()->pushNamed("ProductsScreen");
        waitForStack();
        QTRY_VERIFY(onPage("firstPageTitle") && onPage("firstPageTitle")->isVisible());
        QCOMPARE(onPage("firstPageTitle")->property("text").toString(), QStringLiteral("No items found"));
    }
};

QUORVEL_TEST_MAIN(TestCatalogueFlows)
#include "tst_catalogue_flows.moc"
