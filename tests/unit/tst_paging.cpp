// The paging controller, with the end-of-list rule as a parameter: the video
// list's (a page shorter than 10 ends it) and a last-page rule as a reply's
// paging information gives it.
#include "presentation/componants/PagingController.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Marks a page whose request failed; such a step passes nullopt to completePage.
constexpr int kFailed = -1; // a page whose request failed

// Consecutive integers from first, so when first is the count already loaded, the item in row i
// holds i.
QVariantList itemsOf(int count, int first)
{
    QVariantList items;
    for (int i = 0; i < count; ++i)
        items << first + i;
    return items;
}

} // namespace

class TestPaging : public QObject
{
    Q_OBJECT

private slots:
    void pagesEndByTheCallersRule_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QList<int>>("pages");       // items per answer, kFailed for a failure
        QTest::addColumn<QList<int>>("keys");        // the page keys asked for, in order
        QTest::addColumn<QList<int>>("statuses");    // the status after each answer
        QTest::addColumn<int>("items");

        using S = PagingController;
        QTest::newRow("10 then 9") << "short" << QList<int>{10, 9} << QList<int>{1, 2}
                                   << QList<int>{S::Ongoing, S::Completed} << 19;
        QTest::newRow("9 on the first page") << "short" << QList<int>{9} << QList<int>{1} << QList<int>{S::Completed} << 9;
        QTest::newRow("empty first page") << "short" << QList<int>{0} << QList<int>{1} << QList<int>{S::NoItemsFound} << 0;
        // A full page of 10 never ends the list under the short rule, so a second request is made
        // and its empty answer ends it with the 10 items already there.
        QTest::newRow("exactly 10 on the last page") << "short" << QList<int>{10, 0} << QList<int>{1, 2}
                                                     << QList<int>{S::Ongoing, S::Completed} << 10;
        QTest::newRow("failed page keeps items, retry asks the same key")
            << "short" << QList<int>{10, kFailed, 5} << QList<int>{1, 2, 2}
            << QList<int>{S::Ongoing, S::SubsequentPageError, S::Completed} << 15;
        QTest::newRow("failed first page, retry") << "short" << QList<int>{kFailed, 3} << QList<int>{1, 1}
                                                  << QList<int>{S::FirstPageError, S::Completed} << 3;
        // Under the last-page rule only the key decides: the short second page of 4 leaves the
        // list ongoing, and key 3 ends it whatever its size.
        QTest::newRow("last page 3: a short page does not end it")
            << "lastPage3" << QList<int>{10, 4, 2} << QList<int>{1, 2, 3}
            << QList<int>{S::Ongoing, S::Ongoing, S::Completed} << 16;
        QTest::newRow("last page 3: a full third page ends it")
            << "lastPage3" << QList<int>{10, 10, 10} << QList<int>{1, 2, 3}
            << QList<int>{S::Ongoing, S::Ongoing, S::Completed} << 30;
    }

    void pagesEndByTheCallersRule()
    {
        QFETCH(QString, rule);
        QFETCH(QList<int>, pages);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, statuses);
        QFETCH(int, items);

        // "short" ends the list on any page under 10 items; every other rule ends it when key 3 is
        // answered, ignoring the items.
        const PagingController::EndOfList isLast = rule == "short"
            ? PagingController::shorterThan(10)
            : PagingController::EndOfList([](int key, const QVariantList &) { return key == 3; });

        PagingController controller;
        QList<int> asked;
        // Records every key the controller asks for, in order.
        controller.addPageRequestListener([&](int key) { asked << key; });
        QSignalSpy inserted(&controller, &QAbstractItemModel::rowsInserted);
        QCOMPARE(controller.status(), PagingController::LoadingFirstPage);

        controller.requestFirstPage();
        for (int step = 0; step < pages.size(); ++step) {
            // Waited for with QTRY because the controller may ask later from the event loop rather
            // than inside the call that caused it.
            QTRY_COMPARE(asked.size(), step + 1);
            QCOMPARE(asked.last(), keys.at(step));
            const int before = controller.itemCount();
            // A failed step passes nullopt; a successful one continues the numbering from the
            // current item count.
            const std::optional<QVariantList> page = pages.at(step) == kFailed
                ? std::nullopt : std::optional(itemsOf(pages.at(step), before));
            controller.completePage(asked.last(), page, isLast);
            QCOMPARE(int(controller.status()), statuses.at(step));
            QVERIFY(!controller.requestPending());
            if (pages.at(step) == kFailed) {
                QCOMPARE(controller.error(), QStringLiteral("Error"));
                QCOMPARE(controller.itemCount(), before); // earlier pages stay
                // After a failure, building the last row must not ask again; only
                // retryLastFailedRequest does, and with the same key.
                controller.itemBuilt(before - 1);          // scrolling does not retry...
                QTest::qWait(1);
                QCOMPARE(asked.size(), step + 1);
                controller.retryLastFailedRequest();       // ...the retry does
            } else {
                // Building the last row is what makes the controller ask for the next page, unless
                // the list has ended.
                controller.itemBuilt(controller.itemCount() - 1);
            }
        }
        QTest::qWait(1);
        // After the final step nothing further was asked for, even though the last row was built.
        QCOMPARE(asked, keys); // nothing asked after the end
        QCOMPARE(controller.itemCount(), items);
        QCOMPARE(controller.rowCount(), items);
        if (items > 0)
            QCOMPARE(controller.data(controller.index(items - 1), PagingController::ItemRole).toInt(), items - 1);
        // At the end there is no next key and no error left over from a page that failed earlier.
        QCOMPARE(controller.nextPageKey(), std::nullopt);
        QCOMPARE(controller.error(), QString());
    }

    void asksNearTheEndOneRequestAtATime()
    {
        PagingController controller;
        QList<int> asked;
        controller.addPageRequestListener([&](int key) { asked << key; });
        // Called twice before any answer, yet only one request for key 1 goes out.
        controller.requestFirstPage();
        controller.requestFirstPage();
        QTRY_COMPARE(asked, QList<int>{1});
        controller.completePage(1, itemsOf(10, 0), PagingController::shorterThan(10));

        controller.itemBuilt(6); // four places before the end: not yet
        QTest::qWait(1);
        QCOMPARE(asked, QList<int>{1});
        QVERIFY(!controller.requestPending());
        controller.itemBuilt(7); // three places before the end
        // Building the last row while key 2 is still pending adds no second request.
        controller.itemBuilt(9);
        QTRY_COMPARE(asked, (QList<int>{1, 2}));
        QVERIFY(controller.requestPending());

        // An answer to a key that was not asked for changes nothing.
        controller.completePage(5, itemsOf(3, 100), PagingController::shorterThan(10));
        QCOMPARE(controller.itemCount(), 10);
        QVERIFY(controller.requestPending());
        controller.requestFirstPage(); // loaded already: nothing
        QTest::qWait(1);
        QCOMPARE(asked, (QList<int>{1, 2}));
    }
};

QTEST_GUILESS_MAIN(TestPaging)
#include "tst_paging.moc"
