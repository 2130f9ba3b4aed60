// Video records, the video repository and the video state holder, against the
// real stand-in service.
#include "core/routes/Navigator.h"
#include "core/utils/Session.h"
#include "domain/models/Video.h"
#include "domain/models/VideoCategory.h"
#include "domain/repository/VideoRepo.h"
#include "presentation/screens/videos/cubit/VideoCubit.h"
#include "support/Fixtures.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

// Exercises video category and video records, the repository's requests and reply parsing, and the
// video state holder against a locally started service process. initTestCase starts the service
// and signs in once, and init then clears armed faults, recorded requests and the navigator's
// route stack before each test, so counts and routes belong to that test alone. Tests arm one-shot
// replies with armReply, run repository calls to completion through QCoro::waitFor or poll the
// cubit with QTRY_COMPARE, then inspect what the service recorded. Data-driven tests pair a _data
// function of rows with a body that fetches the columns.
class TestVideos : public QObject
{
    Q_OBJECT

    StandinProcess m_service;

    // Returns the latest request the service recorded for the path under /api/v1/, or an empty
    // object when none was made; tests then read its "method" and "query" fields.
    QJsonObject lastRequest(const QString &path)
    {
        const QJsonArray all = m_service.requests(QStringLiteral("/api/v1/") + path);
        return all.isEmpty() ? QJsonObject() : all.last().toObject();
    }

    // Makes the service answer the next count requests on path with this status and body instead
    // of its normal reply; false means the service refused the fault. init clears these between
    // tests.
    bool armReply(const QString &path, int status, const QByteArray &body, int count = 1)
    {
        return m_service.armReply(path, status, body, count);
    }

    // Drives a video list the way the grid does.
    static void loadAll(VideoCubit &cubit) { Fixtures::loadAllPages(cubit.videoPages()); }

private slots:
    // Runs once; the token is checked non-empty so that a failed sign-in stops the run here
    // instead of surfacing later as unrelated request failures.
    void initTestCase()
    {
        TestEnvironment::init();
        QVERIFY(m_service.start());
        TestEnvironment::useService(m_service);
        Session::instance()->setSessionToken(m_service.signIn("demo@example.com", "demo12345"));
        QVERIFY(!Session::instance()->sessionToken().isEmpty());
    }

    // Without this, faults and requests from the previous test would leak into counts such as
    // requests(...).size(), and navigator routes would pile up across tests.
    void init()
    {
        m_service.clearFaults();
        m_service.clearRequests();
        Navigator::instance()->reset();
    }

    // Null or absent keys are accepted, but a present key of the wrong JSON type (text for a
    // number, a fractional id, a number, object or boolean where text is expected) makes the whole
    // record unreadable.
    void recordsReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("isCategory");
        QTest::addColumn<bool>("readable");

        QTest::newRow("category, every field") << QByteArray(R"({"id":3,"name":"Scans","hasChildren":true})") << true << true;
        QTest::newRow("category, nulls and absent keys") << QByteArray(R"({"id":null,"name":null})") << true << true;
        QTest::newRow("category id as text") << QByteArray(R"({"id":"3","name":"Scans"})") << true << false;
        QTest::newRow("category id with a fraction") << QByteArray(R"({"id":3.5})") << true << false;
        QTest::newRow("category name as number") << QByteArray(R"({"id":3,"name":5})") << true << false;
        QTest::newRow("hasChildren as text") << QByteArray(R"({"id":3,"hasChildren":"yes"})") << true << false;
        QTest::newRow("video, every field") << QByteArray(R"({"id":1,"url":"u","title":"t","poster":"p"})") << false << true;
        QTest::newRow("video, nulls") << QByteArray(R"({"id":null,"url":null,"title":null,"poster":null})") << false << true;
        QTest::newRow("video url as number") << QByteArray(R"({"id":1,"url":5})") << false << false;
        QTest::newRow("video poster as object") << QByteArray(R"({"poster":{}})") << false << false;
        QTest::newRow("video title as boolean") << QByteArray(R"({"title":true})") << false << false;
    }

    void recordsReadStrictly()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, isCategory);
        QFETCH(bool, readable);
        // Every row is well-formed JSON, so the object read here is the one written in the row.
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        // Only whether fromJson returns a value is checked, not the field contents.
        const bool read = isCategory ? VideoCategory::fromJson(object).has_value() : Video::fromJson(object).has_value();
        QCOMPARE(read, readable);
    }

    void recordsWriteTheirKeys()
    {
        // A default-constructed category writes id 0 and an empty name rather than nulls.
        QCOMPARE(VideoCategory{}.toJson(), (QJsonObject{{"id", 0}, {"name", ""}}));
        const auto category = VideoCategory::fromJson({{"id", 7}, {"name", "Scans"}, {"hasChildren", true}});
        // hasChildren is read from the input but left out of the written object.
        QCOMPARE(category->toJson(), (QJsonObject{{"id", 7}, {"name", "Scans"}}));
        const auto video = Video::fromJson({{"id", 9}, {"title", "T"}});
        // Unlike the category, the video writes fields it was not given as JSON null, so all four
        // keys are present.
        QCOMPARE(video->toJson(), (QJsonObject{{"id", 9}, {"url", QJsonValue::Null}, {"title", "T"}, {"poster", QJsonValue::Null}}));
        // A video without url cannot be opened, nor a default category without id; the tile test
        // relies on the same rule.
        QVERIFY(!video->canOpen());
        QVERIFY(!VideoCategory{}.canOpen());
    }

    // Without a category, videos come from free-videos with only the page; with one, from videos
    // with page and category, both as text, e.g. page 3 and category 12 give
    // {"page":"3","category":"12"}.
    void repositorySendsPathsAndQueries_data()
    {
        QTest::addColumn<int>("operation"); // 0 categories, 1 children, 2 videos
        QTest::addColumn<int>("page");
        // -1 is mapped to std::nullopt before calling getVideos.
        QTest::addColumn<qint64>("category"); // -1: none
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("query");

        QTest::newRow("categories") << 0 << 0 << qint64(-1) << "video-categories" << QJsonObject{};
        QTest::newRow("children of 7") << 1 << 0 << qint64(7) << "video-categories/7/children" << QJsonObject{};
        QTest::newRow("free videos, page 1") << 2 << 1 << qint64(-1) << "free-videos" << QJsonObject{{"page", "1"}};
        QTest::newRow("category 12, page 3") << 2 << 3 << qint64(12) << "videos"
                                             << QJsonObject{{"page", "3"}, {"category", "12"}};
    }

    void repositorySendsPathsAndQueries()
    {
        QFETCH(int, operation);
        QFETCH(int, page);
        QFETCH(qint64, category);
        QFETCH(QString, path);
        QFETCH(QJsonObject, query);

        bool answered = false;
        if (operation == 0)
            answered = QCoro::waitFor(VideoRepo::getVideosCategory()).ok();
        else if (operation == 1)
            answered = QCoro::waitFor(VideoRepo::getChildCategories(category)).ok();
        else
            answered = QCoro::waitFor(VideoRepo::getVideos(page, category < 0 ? std::nullopt : std::optional(category))).ok();
        // Checked first so that a failed call is reported as such rather than as a missing or
        // wrong request.
        QVERIFY(answered);
        const QJsonObject request = lastRequest(path);
        QCOMPARE(request.value("method").toString(), QStringLiteral("GET"));
        // Compared as a whole object, so an extra key such as a category on the free list fails
        // the row.
        QCOMPARE(request.value("query").toObject(), query);
    }

    // Uses the service's normal data: the list is the bare root array in reply order, and the
    // second entry's id is then used to fetch its children.
    void categoriesAreTheRootArrayInReplyOrder()
    {
        const auto top = QCoro::waitFor(VideoRepo::getVideosCategory());
        QVERIFY(top && top->size() >= 2);
        QCOMPARE(top->first().name, QStringLiteral("Getting Started"));
        QCOMPARE(top->first().hasChildren, false);
        QCOMPARE(top->at(1).hasChildren, true);
        const auto children = QCoro::waitFor(VideoRepo::getChildCategories(*top->at(1).id));
        QVERIFY(children && !children->isEmpty());
    }

    // Every row is a 200 reply that must still fail: categories must be a root array, children
    // must sit under "data", and video "data" must be an array of objects with correctly typed
    // fields. A single bad record fails the whole list rather than being dropped.
    void malformedRepliesYieldNothing_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("categories under data, not the root array") << 0 << "video-categories" << QByteArray(R"({"data":[]})");
        QTest::newRow("categories with a bad record") << 0 << "video-categories" << QByteArray(R"([{"id":1},{"id":"2"}])");
        QTest::newRow("children as the root array") << 1 << "video-categories/7/children" << QByteArray(R"([{"id":1}])");
        QTest::newRow("videos data is not an array") << 2 << "free-videos" << QByteArray(R"({"data":"none"})");
        QTest::newRow("videos element is not an object") << 2 << "free-videos" << QByteArray(R"({"data":[1]})");
        QTest::newRow("video url of another type") << 2 << "free-videos" << QByteArray(R"({"data":[{"url":5}]})");
        QTest::newRow("not JSON") << 2 << "free-videos" << QByteArray("<html>");
    }

    void malformedRepliesYieldNothing()
    {
        QFETCH(int, operation);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // Armed for one request, so only the call below receives this body.
        QVERIFY(armReply(path, 200, body));
        bool answered = true;
        if (operation == 0)
            answered = QCoro::waitFor(VideoRepo::getVideosCategory()).ok();
        else if (operation == 1)
            answered = QCoro::waitFor(VideoRepo::getChildCategories(7)).ok();
        else
            answered = QCoro::waitFor(VideoRepo::getVideos(1, std::nullopt)).ok();
        QVERIFY(!answered);
    }

    // Each call sets the loading state synchronously and success or error once the reply arrives.
    // An error keeps the list loaded before, while a successful empty reply replaces it. Child
    // categories follow the same rules, where a 404 keeps the three children already loaded.
    void categoryStatesAndKeptListOnError()
    {
        VideoCubit cubit;
        QCOMPARE(cubit.state(), VideoCubit::VideosInitial);
        cubit.getCategories();
        // Compared without retrying, so the loading state must be set before getCategories
        // returns.
        QCOMPARE(cubit.state(), VideoCubit::VideosCategoryLoading); // at once, before the reply
        QTRY_COMPARE(cubit.state(), VideoCubit::VideosCategorySuccess);
        const qsizetype loaded = cubit.categories().size();
        QVERIFY(loaded > 0);

        QVERIFY(armReply("video-categories", 500, R"({"message":"Down."})"));
        cubit.getCategories();
        QTRY_COMPARE(cubit.state(), VideoCubit::VideosCategoryError);
        QCOMPARE(cubit.categories().size(), loaded);

        QVERIFY(armReply("video-categories", 200, "[]"));
        cubit.getCategories();
        QTRY_COMPARE(cubit.state(), VideoCubit::VideosCategorySuccess);
        // A successful empty reply clears the list, unlike the error above.
        QVERIFY(cubit.categories().isEmpty());

        VideoCubit child;
        child.getChildCategories(2);
        QCOMPARE(child.state(), VideoCubit::getChildCategoriesLoading);
        QTRY_COMPARE(child.state(), VideoCubit::getChildCategoriesSuccess);
        QCOMPARE(child.childCategories().size(), 3);
        child.getChildCategories(999); // no such category: the service answers 404
        QTRY_COMPARE(child.state(), VideoCubit::getChildCategoriesError);
        QCOMPARE(child.childCategories().size(), 3);
    }

    // After close() no further state change may be emitted, so the reply to the request started
    // before close is dropped and the spy sees one emission. The second wait gives a reply to the
    // post-close request time to land after deletion.
    void closedHolderIgnoresLateReplies()
    {
        auto *cubit = new VideoCubit;
        QSignalSpy states(cubit, &Cubit::stateChanged);
        cubit->getCategories();
        cubit->close();
        QTest::qWait(300);
        QCOMPARE(states.size(), 1); // the loading state only
        cubit->getChildCategories(2);
        delete cubit; // a reply arriving now must find nothing to touch
        QTest::qWait(300);
    }

    // A page shorter than ten ends the list. Category 1 has 23 videos: pages of 10, 10 and 3,
    // three requests. Category 6 has exactly 10, so page 2 is still requested and comes back
    // empty. Category 7 has none, giving NoItemsFound.
    void videoListPagesUntilAShortPage()
    {
        VideoCubit cubit;
        cubit.addPageLisner(1); // 23 videos
        // Keeps requesting pages as the grid would until the controller stops.
        loadAll(cubit);
        QCOMPARE(cubit.videoPages()->status(), PagingController::Completed);
        QCOMPARE(cubit.videoPages()->itemCount(), 23);
        // Counts every request to this path since init, including those of holders created later
        // in this test.
        QCOMPARE(m_service.requests("/api/v1/videos").size(), 3);

        VideoCubit exact;
        exact.addPageLisner(6); // exactly 10: one more request, empty
        loadAll(exact);
        QCOMPARE(exact.videoPages()->itemCount(), 10);
        const QJsonArray asked = m_service.requests("/api/v1/videos");
        // Five is three for category 1 plus two for category 6, the last of which asks for page 2.
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked.last().toObject().value("query").toObject(), (QJsonObject{{"page", "2"}, {"category", "6"}}));

        VideoCubit empty;
        empty.addPageLisner(7);
        loadAll(empty);
        QCOMPARE(empty.videoPages()->status(), PagingController::NoItemsFound);
    }

    // A null key selects the free videos, ten per page. Reporting item 9, the last loaded,
    // triggers page 2, which the armed 503 fails with SubsequentPageError and the fixed text
    // "Error", not the reply's message, keeping the ten items. The retry asks for page 2 again, so
    // the service records pages 1, 2 and 2.
    void failedVideoPageKeepsItemsAndRetriesTheSameKey()
    {
        VideoCubit cubit;
        cubit.addPageLisner(QVariant()); // the free videos
        PagingController *pages = cubit.videoPages();
        pages->requestFirstPage();
        QTRY_COMPARE(pages->itemCount(), 10);
        QVERIFY(armReply("free-videos", 503, R"({"message":"Busy."})"));
        pages->itemBuilt(9);
        QTRY_COMPARE(pages->status(), PagingController::SubsequentPageError);
        QCOMPARE(pages->error(), QStringLiteral("Error"));
        QCOMPARE(pages->itemCount(), 10);
        pages->retryLastFailedRequest();
        QTRY_COMPARE(pages->itemCount(), 20);
        const QJsonArray asked = m_service.requests("/api/v1/free-videos");
        QCOMPARE(asked.size(), 3);
        // Both the failed request and its retry ask for page 2, so a retry reuses the failed key
        // instead of advancing.
        QCOMPARE(asked.at(1).toObject().value("query").toObject(), (QJsonObject{{"page", "2"}}));
        QCOMPARE(asked.at(2).toObject().value("query").toObject(), (QJsonObject{{"page", "2"}}));
    }

    // Armed replies give a childless category 4, a category 5 with children, an id-less category,
    // a child 8 and two videos. A childless category pushes "videos" with cateId and title, one
    // with children pushes "ChildCategory" with categoryId, a child always pushes "videos", and a
    // video pushes "playVideo" with url and name.
    void tilesPushTheirRoutes()
    {
        const QByteArray top = R"([{"id":4,"name":"Leaf"},{"id":5,"name":"Parent","hasChildren":true},
                                    {"name":"No id","hasChildren":true}])";
        const QByteArray children = R"({"data":[{"id":8,"name":"Deep","hasChildren":true}]})";
        const QByteArray videos = R"({"data":[{"id":1,"url":"https:\/\/vimeo.com\/1","title":null},{"id":2,"title":"No link"}]})";
        QVERIFY(armReply("video-categories", 200, top));
        QVERIFY(armReply("video-categories/5/children", 200, children));
        QVERIFY(armReply("free-videos", 200, videos));
        QList<QVariantMap> pushed;
        // Records the properties of each push in order; route names are read from the navigator
        // itself.
        connect(Navigator::instance(), &Navigator::pushRequested, this,
                [&](const QUrl &, const QVariantMap &properties) { pushed << properties; });

        VideoCubit cubit;
        cubit.getCategories();
        QTRY_COMPARE(cubit.state(), VideoCubit::VideosCategorySuccess);
        cubit.openCategory(0);
        cubit.openCategory(1);
        cubit.openCategory(2); // no identifier: opens nothing
        cubit.getChildCategories(5);
        QTRY_COMPARE(cubit.state(), VideoCubit::getChildCategoriesSuccess);
        cubit.openChildCategory(0); // its own hasChildren is not looked at
        cubit.addPageLisner(QVariant());
        cubit.videoPages()->requestFirstPage();
        QTRY_COMPARE(cubit.videoPages()->itemCount(), 2);
        cubit.openVideo(0);
        cubit.openVideo(1); // no link: opens nothing

        // Four routes from six opens: the id-less category and the link-less video added nothing,
        // which keeps indexes 0 to 3 aligned with the successful opens.
        QCOMPARE(Navigator::instance()->routeNames(), (QStringList{"videos", "ChildCategory", "videos", "playVideo"}));
        QCOMPARE(pushed.at(0), (QVariantMap{{"cateId", 4}, {"title", "Leaf"}}));
        QCOMPARE(pushed.at(1), (QVariantMap{{"categoryId", 5}}));
        QCOMPARE(pushed.at(2), (QVariantMap{{"cateId", 8}, {"title", "Deep"}}));
        // The null title becomes an empty name, and the escaped slashes in the reply come out
        // plain after JSON decoding.
        QCOMPARE(pushed.at(3), (QVariantMap{{"url", "https://vimeo.com/1"}, {"name", ""}}));
    }
};

// Creates a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestVideos)
#include "tst_videos.moc"
