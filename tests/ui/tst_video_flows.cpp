// The video library end to end on the real screens, against the stand-in:
// categories, sub-categories, a paged video list and its retries.
#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "core/utils/Session.h"
#include "presentation/componants/PagingController.h"
#include "support/Fixtures.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// The slots share one engine, one signed-in session and the navigator singleton, and run in
// declaration order. failedPagesShowTheirRetryWhichLoads pushes its pages onto whatever stack the
// first slot leaves, which that slot ends with "home_layout" as the only route.
class TestVideoFlows : public QObject
{
    Q_OBJECT

    StandinProcess m_service;
    // Created in initTestCase only after the session token is set. window(), onPage() and click()
    // all dereference it, so none of them may run before initTestCase.
    std::unique_ptr<QQmlApplicationEngine> m_engine;

    QQuickWindow *window() { return TestEnvironment::window(*m_engine); }

    // Searches depth first, testing the item itself before its children and the children in
    // childItems() order. With two items of the same name, the first one reached wins. A null item
    // or no match gives nullptr.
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

    // An item of the page on top of the navigator (tabs included).
    QQuickItem *onPage(const QString &name) { return inTree(TestEnvironment::currentPage(*m_engine), name); }

    // Waits until the "rootStack" item no longer reports busy. click() calls it before each click
    // and the tests call it before each navigation key, so input is sent only once a page change
    // has settled.
    void waitForStack()
    {
        QTRY_VERIFY(!TestEnvironment::findItem(*m_engine, "rootStack")->property("busy").toBool());
    }

    void click(QQuickItem *item)
    {
        QVERIFY(item);
        waitForStack();
        // A snack over the target would take the click.
        QObject *snack = m_engine->rootObjects().first()->findChild<QObject *>("snackToast");
        // The snack is found by objectName under the first root object, and the wait for it to
        // hide is bounded at five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!snack->property("visible").toBool(), 5000);
        // The click goes through the window at the item's centre in scene coordinates, so it is
        // hit-tested like a real pointer press and reaches whatever item is topmost at that point.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Arms the service to answer the path with the given status and a short JSON message. The
    // request keys checked in failedPagesShowTheirRetryWhichLoads show each armed reply answering
    // one request, after which normal replies resume. The bool says whether the service accepted
    // the arming.
    bool armReply(const QString &path, int status) { return m_service.armReply(path, status, R"({"message":"Busy."})"); }

private slots:
    // The order matters here. The service starts and the environment points at it, then the token
    // from signing in is stored in Session and checked non-empty, and only then is the
    // "home_layout" frame loaded. The window must be exposed and active so the key presses in the
    // tests reach the focused item.
    void initTestCase()
    {
        TestEnvironment::init();
        QVERIFY(m_service.start());
        TestEnvironment::useService(m_service);
        Session::instance()->setSessionToken(m_service.signIn("demo@example.com", "demo12345"));
        QVERIFY(!Session::instance()->sessionToken().isEmpty());

        Navigator::instance()->reset();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(TestEnvironment::loadFrame(*m_engine, "home_layout"));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    void homeToSubCategoryToVideosByKeyboardAndMouse()
    {
        // The categories tab; Tab reaches the grid, the arrows move, Enter opens.
        QTRY_VERIFY(onPage("categoryGrid"));
        QQuickItem *categories = onPage("categoryGrid");
        QTRY_VERIFY(categories->property("count").toInt() >= 4);
        // Presses Tab until the category grid holds focus, with ten presses as an upper bound. A
        // broken focus chain then ends in the QVERIFY below instead of looping.
        for (int i = 0; i < 10 && !categories->hasActiveFocus(); ++i)
            QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(categories->hasActiveFocus());
        QCOMPARE(categories->property("currentIndex").toInt(), 0);
        // One Right press moves currentIndex from 0 to 1. The two checks below confirm both the
        // focus and that tile's accessible name.
        QTest::keyClick(window(), Qt::Key_Right); // "Scanning Techniques", which has sub-categories
        QTRY_VERIFY(Fixtures::tileAt(categories, 1)->hasActiveFocus());
        QCOMPARE(Fixtures::tileAt(categories, 1)->property("accessibleName").toString(), QStringLiteral("Scanning Techniques"));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("ChildCategory"));

        // Sub-categories: the first (12 videos) by mouse.
        QTRY_VERIFY(onPage("childCategoryGrid") && onPage("childCategoryGrid")->property("count").toInt() == 3);
        // Tiles are delegates that may not exist yet even when the count already reads 3, so the
        // test waits for tile 0 itself before clicking it.
        QTRY_VERIFY(Fixtures::tileAt(onPage("childCategoryGrid"), 0));
        click(Fixtures::tileAt(onPage("childCategoryGrid"), 0));
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("videos"));
        waitForStack();
        QCOMPARE(TestEnvironment::currentPage(*m_engine)->property("title").toString(), QStringLiteral("Intra-oral Scanning"));

        // The first page, then the second as the grid scrolls to its end.
        QTRY_VERIFY(onPage("pagedGridView"));
        QQuickItem *view = onPage("pagedGridView");
        QTRY_VERIFY(view->property("count").toInt() >= 10);
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        // With 12 videos in this sub-category, the first request brings at least 10 items and
        // scrolling to the end asks for the rest. The count therefore settles at 12, the
        // controller reports Completed and the service has seen exactly two video requests.
        QTRY_COMPARE(view->property("count").toInt(), 12);
        QTRY_COMPARE(onPage("videoGrid")->property("status").toInt(), int(PagingController::Completed));
        QCOMPARE(m_service.requests("/api/v1/videos").size(), 2);

        // A tile opens the playing page with the video's link and title.
        QSignalSpy pushed(Navigator::instance(), &Navigator::pushRequested);
        // Scrolls again so the view instantiates the delegate at index 11, since tileAt only finds
        // tiles that currently exist.
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        QTRY_VERIFY(Fixtures::tileAt(view, 11));
        QQuickItem *last = Fixtures::tileAt(view, 11);
        const QString title = last->property("title").toString();
        click(last);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("playVideo"));
        // The spy's last entry is the push made by the click. Its second argument is the route
        // arguments map, which carries the video's name and link.
        const QVariantMap arguments = pushed.last().at(1).toMap();
        QCOMPARE(arguments.value("name").toString(), title);
        QVERIFY(arguments.value("url").toString().startsWith("https://vimeo.com/"));

        // Back from the playing page (built by its own feature) to the grid as it was;
        // then Alt+Left and Escape go back a page each.
        waitForStack();
        // The playing page is popped through the navigator rather than by a key. A count still at
        // 12 afterwards shows the grid kept the items it had loaded.
        Navigator::instance()->pop();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("videos"));
        QCOMPARE(onPage("pagedGridView")->property("count").toInt(), 12);
        waitForStack();
        // Alt+Left and Escape each remove one page. The waitForStack between them keeps the second
        // key from arriving during the first transition.
        QTest::keyClick(window(), Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QStringLiteral("ChildCategory"));
        waitForStack();
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance()->routeNames(), QStringList{"home_layout"});
    }

    void failedPagesShowTheirRetryWhichLoads()
    {
        // Clears the request log so the key list built below holds only this slot's video
        // requests.
        m_service.clearRequests();
        // The first-page request fails with 503, so the page shows its first-page retry and error
        // title. The request made by that retry then gets the normal reply.
        QVERIFY(armReply("videos", 503));
        Navigator::instance()->pushNamed("videos", QVariantMap{{"cateId", 1}, {"title", "Getting Started"}});
        QTRY_VERIFY(onPage("firstPageRetry") && onPage("firstPageRetry")->isVisible());
        QCOMPARE(onPage("firstPageTitle")->property("text").toString(), QStringLiteral("Something went wrong"));
        click(onPage("firstPageRetry"));
        QQuickItem *view = onPage("pagedGridView");
        QTRY_VERIFY(view->property("count").toInt() >= 10);

        // Whichever page comes next fails: its retry sits after the last tile.
        PagingController *pages = onPage("videoGrid")->property("controller").value<PagingController *>();
        // Waits for any running page request to finish first, so the armed failure is used by the
        // request that scrolling to the end starts.
        QTRY_VERIFY(!pages->requestPending());
        QVERIFY(armReply("videos", 503));
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        QTRY_VERIFY(onPage("newPageRetry") && onPage("newPageRetry")->isVisible());
        // The count at the moment of the failure. It is used both to see the retry add items and
        // to work out which page key failed.
        const int before = view->property("count").toInt();
        QCOMPARE(pages->status(), PagingController::SubsequentPageError);
        click(onPage("newPageRetry"));
        QTRY_VERIFY(view->property("count").toInt() > before);
        // Makes up to five more scrolls, 200 ms apart, each of which may ask for the next page.
        // The loop stops as soon as the controller reports Completed.
        for (int i = 0; i < 5 && pages->status() != PagingController::Completed; ++i) {
            QMetaObject::invokeMethod(view, "positionViewAtEnd");
            QTest::qWait(200);
        }
        QTRY_COMPARE(pages->status(), PagingController::Completed);
        QCOMPARE(view->property("count").toInt(), 23);
        QStringList keys;
        for (const QJsonValue &request : m_service.requests("/api/v1/videos"))
            keys << request.toObject().value("query").toObject().value("page").toString();
        // Each failed key is asked for again, and nothing else twice.
        const QString retried = QString::number(before / 10 + 1);
        QStringList expected{"1", "1", "2", "3"};
        // Worked example: with 10 items loaded at the failure, retried is "2", and inserting it
        // before the first "2" gives 1, 1, 2, 2, 3. With 20 loaded it is "3", giving 1, 1, 2, 3,
        // 3. The two leading "1" keys are the failed first page and its retry.
        expected.insert(expected.indexOf(retried), retried);
        QCOMPARE(keys, expected);

        // An empty sub-category says so.
        const int depth = Navigator::instance()->depth();
        // Sub-category 7 has no videos, so the first page shows the empty-result title instead of
        // a retry.
        Navigator::instance()->pushNamed("videos", QVariantMap{{"cateId", 7}, {"title", "Coming Soon"}});
        QTRY_VERIFY(onPage("firstPageTitle") && onPage("firstPageTitle")->isVisible());
        QCOMPARE(onPage("firstPageTitle")->property("text").toString(), QStringLiteral("No items found"));
        // The back button pops only the page just pushed, so the depth returns to the value taken
        // before the push.
        click(onPage("backButton"));
        QTRY_COMPARE(Navigator::instance()->depth(), depth);
    }
};

QUORVEL_TEST_MAIN(TestVideoFlows)
#include "tst_video_flows.moc"
