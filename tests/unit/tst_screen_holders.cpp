// The small state behind the account screens: the resend countdown, its text
// and the home layout's tab.
#include "core/utils/MinAndSec.h"
#include "presentation/layout/HomeLayoutCubit.h"
#include "presentation/screens/auth/ResendCountdown.h"

#include <QSignalSpy>
#include <QTest>

// TestScreenHolders covers the mm:ss text from MinAndSec, the ResendCountdown timer and the tab
// state of the shared HomeLayoutCubit.
class TestScreenHolders : public QObject
{
    Q_OBJECT

private slots:
    void minSecPadsMinutesAndSeconds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // Each row pairs a second count with its text. 61 gives 01:01, so both parts are padded to
        // two digits. 600 gives 10:00, so minutes of 10 or more need no padding.
        QTest::newRow("start") << 120 << "02:00";
        QTest::newRow("under a minute") << 59 << "00:59";
        QTest::newRow("zero") << 0 << "00:00";
        QTest::newRow("ten minutes") << 600 << "10:00";
        QTest::newRow("odd") << 61 << "01:01";
    }

    void minSecPadsMinutesAndSeconds()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(MinAndSec::minSec(seconds), text);
    }

    void countdownEnablesResendAtZeroThenStops()
    {
        ResendCountdown countdown;
        // At 5 ms per tick the 120 steps take about 600 ms, well inside QTRY_COMPARE's default
        // wait of 5 s.
        countdown.setTickMs(5);
        QCOMPARE(countdown.remainingSeconds(), 120);
        QVERIFY(!countdown.running());

        countdown.startTimer();
        QTRY_COMPARE(countdown.remainingSeconds(), 0);
        QTRY_VERIFY(!countdown.running()); // one tick after reaching 0
        QCOMPARE(countdown.remainingSeconds(), 0);

        // restart sets the count back to 120 and starts at once. A new countdown, by contrast,
        // stays stopped until startTimer.
        countdown.restart();
        QCOMPARE(countdown.remainingSeconds(), 120);
        QVERIFY(countdown.running());
        QTRY_VERIFY(countdown.remainingSeconds() < 120);
    }

    // changeTab emits a new state for every valid index, even the one already selected. It ignores
    // an index outside the tabs. attachNewLayout puts the index back to 1.
    void homeLayoutOpensOnTheMiddleTabAndEveryClickIsANewState()
    {
        HomeLayoutCubit *cubit = HomeLayoutCubit::instance();
        QCOMPARE(cubit->state(), int(HomeLayoutCubit::HomeLayoutInitial));
        cubit->changeTab(2);
        QCOMPARE(cubit->currentIndex(), 2);
        QCOMPARE(cubit->state(), int(HomeLayoutCubit::HomeLayoutChangeScreenState));

        const quint64 before = cubit->emissions();
        cubit->changeTab(2); // the selected item again
        QCOMPARE(cubit->emissions(), before + 1);
        QCOMPARE(cubit->currentIndex(), 2);

        // Index 7 is not a tab, so no state is emitted and currentIndex stays 2.
        cubit->changeTab(7); // not a tab
        QCOMPARE(cubit->emissions(), before + 1);

        cubit->attachNewLayout(); // a new home layout after signing in again
        QCOMPARE(cubit->currentIndex(), 1);
    }
};

QTEST_GUILESS_MAIN(TestScreenHolders)
#include "tst_screen_holders.moc"
