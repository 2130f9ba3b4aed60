// The playing page and the player view on the real engine, against the
// stand-in's video host: resolution to playback, the quality switch, keep-awake,
// minimising, full screen, failure lines, and leaving without a leftover player.
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "player/FakePlayer.h"
#include "player/MediaEngine.h"
#include "player/MpvPlayer.h"
#include "presentation/screens/videos/VideoPlayerTwoController.h"
#include "presentation/screens/videos/cubit/PlayingVideoCubit.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

// The third free lesson is the stand-in's long clip (100 s): long enough to switch a minute in.
constexpr int kLongLesson = 2;

// Stands in for the desktop's screensaver on the private session bus.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Cookies still held: one for each Inhibit not yet matched by an UnInhibit. The keep-awake
    // test expects its size to go 1, 0, 1, 0 as playback starts, pauses, resumes and the page
    // closes.
    QList<uint> held;
    // Counts every Inhibit call ever made and is never decremented, unlike held.
    int inhibits = 0;

public slots:
    // Exported on the bus because initTestCase registers the object with ExportAllSlots. The
    // application and reason strings are ignored. Each call returns a fresh cookie: the first
    // gives 101, the next 102.
    uint Inhibit(const QString &, const QString &)
    {
        ++inhibits;
        held.append(++m_next);
        return m_next;
    }
    // Removes every occurrence of the cookie; an unknown cookie leaves held unchanged.
    void UnInhibit(uint cookie) { held.removeAll(cookie); }

private:
    // Starts at 100 and is pre-incremented in Inhibit, so the first cookie handed out is 101.
    uint m_next = 100;
};

// Each test slot gets a fresh QML engine from init and loses it in cleanup. The service process
// and the fake screensaver live for the whole run.
class TestPlayingVideo : public QObject
{
    Q_OBJECT

private slots:
    // Runs once: starts the service process, brings up the media engine and claims the screensaver
    // name on the session bus, so the application's keep-awake calls land in m_screenSaver.
    void initTestCase();
    void init();
    void cleanup();

    void tileToPlayingAndBackLeavesNoPlayer();
    void switchAtAMinuteResumesAtSavedPosition();
    void switchWhilePausedPlaysAgain();
    void switchUnderOneSecondDoesNotSeek();
    void switchStepsOnFakePlayer_data();
    void switchStepsOnFakePlayer();
    void keepsScreenAwakeWhilePlaying();
    void hiddenWindowPausesWithoutResume();
    void fullScreenAndBack();
    void barsShowOnMouseMovementOverPlayingVideo();
    void desktopMediaControls();
    void failedResolutionSaysSo_data();
    void failedResolutionSaysSo();
    void noEngineSaysVideoCannotPlay();

private:
    // Asks the service for page 1 of free videos and returns the url of the entry at index. An
    // index past the end gives an empty string, because QJsonArray::at yields an undefined value
    // there.
    QString freeVideoLink(int index);
    // Pushes the playing page as a video tile does; waits for its view when `playing`.
    VideoPlayerTwoController *openVideo(int index, bool playing = true);
    QQuickItem *find(const QString &name) { return TestEnvironment::findItem(*m_engine, name); }
    // Returns the link of the rendition whose quality number matches, or an empty string when none
    // does.
    static QString qualityLink(VideoPlayerTwoController *c, int quality);

    StandinProcess m_service;
    // Must outlive its bus registration in initTestCase, which is why it is a member for the whole
    // run.
    FakeScreenSaver m_screenSaver;
    // Reset in cleanup, so every test starts with no pages and no player left over from the
    // previous one.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

void TestPlayingVideo::initTestCase()
{
    TestEnvironment::init();
    // QVERIFY returns from initTestCase on failure, which aborts the whole test case.
    QVERIFY(m_service.start());
    QVERIFY(MediaEngine::initialize());
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Only slots are exported, so held and inhibits are invisible on the bus; the tests read them
    // directly.
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_screenSaver, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
}

void TestPlayingVideo::init()
{
    // Re-applied each test and its faults cleared, so a fault armed by failedResolutionSaysSo does
    // not reach the next test.
    TestEnvironment::useService(m_service);
    QVERIFY(m_service.clearFaults());
    // noEngineSaysVideoCannotPlay switches the engine off; switching it back on here keeps the
    // later tests playing.
    MediaEngine::instance()->setAvailable(true);
    // Empties the route stack before the new engine loads, so pushNamed in openVideo lands
    // directly on the loaded page.
    Navigator::instance()->reset();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // The grid the tiles sit on is another screen; any page under this one will do.
    QVERIFY(TestEnvironment::loadFrame(*m_engine, QStringLiteral("grid")));
    QVERIFY(QTest::qWaitForWindowExposed(TestEnvironment::window(*m_engine)));
}

void TestPlayingVideo::cleanup()
{
    // Destroying the engine tears down the window and every page, including any player still open.
    m_engine.reset();
}

QString TestPlayingVideo::freeVideoLink(int index)
{
    // Page 1 of the free list; kLongLesson and the indexes in the failure rows count into this
    // array.
    const QJsonDocument page = m_service.call("GET", QStringLiteral("/api/v1/free-videos?page=1"));
    return page.object().value(QStringLiteral("data")).toArray().at(index).toObject().value(QStringLiteral("url")).toString();
}

QString TestPlayingVideo::qualityLink(VideoPlayerTwoController *c, int quality)
{
    // Walks the rows in the controller's order; if two rows share a quality, the first match wins.
    for (const QVariant &row : c->qualities())
        if (row.toMap().value(QStringLiteral("quality")).toInt() == quality)
            return row.toMap().value(QStringLiteral("link")).toString();
    return {};
}

VideoPlayerTwoController *TestPlayingVideo::openVideo(int index, bool playing)
{
    // Uses the same route and arguments a tile would. The name becomes the page title checked in
    // the first test.
    Navigator::instance()->pushNamed(QStringLiteral("playVideo"),
                                     QVariantMap{{QStringLiteral("url"), freeVideoLink(index)}, {QStringLiteral("name"), QStringLiteral("Lesson")}});
    // The failure tests pass false, because no player view appears when resolution fails or the
    // engine is off.
    if (!playing)
        return nullptr;
    // Waits up to 20 s for the view; a null return makes the caller's QVERIFY fail.
    if (!QTest::qWaitFor([this] { return find(QStringLiteral("videoPlayerTwo")) != nullptr; }, 20000))
        return nullptr;
    // The view exposes its controller as a property; value<> yields null if the property is
    // missing or of another type.
    auto *controller = find(QStringLiteral("videoPlayerTwo"))->property("controller").value<VideoPlayerTwoController *>();
    // The first run of the stand-in may still be making the clips.
    const bool started = controller && QTest::qWaitFor([controller] {
        // Requires real progress past 0.2 s, not just the playing flag, so callers can rely on
        // media being decoded. The 240 s limit covers the first run.
        return controller->player() && controller->player()->playing() && controller->player()->position() > 0.2;
    }, 240000);
    return started ? controller : nullptr;
}

void TestPlayingVideo::tileToPlayingAndBackLeavesNoPlayer()
{
    VideoPlayerTwoController *controller = openVideo(kLongLesson);
    QVERIFY(controller);
    QCOMPARE(find(QStringLiteral("playingVideoTitle"))->property("text").toString(), QStringLiteral("Lesson"));
    // Lowest first: the page sorted 360, 720, 240 and the view opened the 240 link.
    QList<int> order;
    for (const QVariant &row : controller->qualities())
        order << row.toMap().value(QStringLiteral("quality")).toInt();
    // The controller lists renditions in ascending quality, whatever order the page gave.
    QCOMPARE(order, (QList<int>{240, 360, 720}));
    // currentLink settles asynchronously, hence the retrying compare.
    QTRY_COMPARE(controller->currentLink(), qualityLink(controller, 240));
    // Exactly one entry: the player holds only the chosen rendition.
    QCOMPARE(controller->player()->playlist(), QStringList{qualityLink(controller, 240)});

    // Position advancing and pictures on the surface.
    QPointer<Player> player = controller->player();
    const double at = player->position();
    QTRY_VERIFY(player->position() > at + 0.5);
    QQuickItem *video = find(QStringLiteral("videoOutput"));
    // More than 3 drawn frames proves the surface is painting, not merely that the position moves.
    QTRY_VERIFY(video->property("framesDrawn").toInt() > 3);

    // The box is the window's width at 16:9, centred in the body.
    QQuickItem *box = find(QStringLiteral("videoBox"));
    QCOMPARE(box->width(), TestEnvironment::window(*m_engine)->width());
    // The height must be the width times 9/16, capped by the parent's height, within one pixel.
    // For example, a 1280-wide window gives 720 unless the body is shorter.
    QVERIFY(qAbs(box->height() - qMin(box->width() * 9 / 16, box->parentItem()->height())) < 1);

    // The sheet lists every rendition, the one playing checked.
    QQuickItem *button = find(QStringLiteral("qualityButton"));
    QVERIFY(button);
    // Invokes the clicked signal directly rather than clicking with the mouse, so the check does
    // not depend on where the button sits.
    QMetaObject::invokeMethod(button, "clicked");
    QQuickItem *row0 = nullptr;
    // The assignment inside the condition keeps the found row for the checks that follow.
    QTRY_VERIFY((row0 = find(QStringLiteral("qualityRow0"))) && row0->isVisible());
    // The third row exists once all three renditions are listed.
    QTRY_VERIFY(find(QStringLiteral("qualityRow2")));
    // Row 0 is 240, the rendition playing, so it is current; row 1 (360) is not.
    QCOMPARE(row0->property("current").toBool(), true);
    QCOMPARE(find(QStringLiteral("qualityRow1"))->property("current").toBool(), false);
    // Escape closes the sheet before the page is left.
    QTest::keyClick(TestEnvironment::window(*m_engine), Qt::Key_Escape);

    QPointer<VideoPlayerTwoController> watched = controller;
    // Popping the page must destroy the controller, the player and the video output; each is
    // waited on separately.
    Navigator::instance()->pop();
    QTRY_VERIFY(!watched);
    QTRY_VERIFY(!player);
    QTRY_VERIFY(!find(QStringLiteral("videoOutput")));
}

void TestPlayingVideo::switchAtAMinuteResumesAtSavedPosition()
{
    VideoPlayerTwoController *controller = openVideo(kLongLesson);
    QVERIFY(controller);
    Player *player = controller->player();
    // waitFor runs the event loop until the seek's awaitable completes.
    QCoro::waitFor(player->seek(65.7));
    // The 70 s upper bound catches a position that did not come from this seek.
    QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 65.7 && player->position() < 70, 20000);

    const QString link720 = qualityLink(controller, 720);
    // Index 2 is the 720 rendition in the sorted list.
    controller->switchQuality(2);
    // currentLink changes synchronously with the switch, while the playlist follows later, hence
    // the retrying compare.
    QCOMPARE(controller->currentLink(), link720);
    QTRY_COMPARE(player->playlist(), QStringList{link720});
    // The new rendition starts over and is brought back to the saved position.
    // Generous: a loaded machine decodes the 720p rendition in software, slowly.
    QTRY_VERIFY_WITH_TIMEOUT(player->playing() && player->position() >= 65.7, 90000);
    // Staying below 75 s shows playback resumed near 65.7 rather than from some other point.
    QVERIFY(player->position() < 75);
}

void TestPlayingVideo::switchWhilePausedPlaysAgain()
{
    VideoPlayerTwoController *controller = openVideo(kLongLesson);
    QVERIFY(controller);
    Player *player = controller->player();
    // Past 1.5 s, so the saved position is at least one whole second and a seek is due after the
    // switch.
    QTRY_VERIFY(player->position() > 1.5);
    player->pause();
    QTRY_VERIFY(!player->playing());
    // Index 1 is the 360 rendition.
    controller->switchQuality(1);
    // The switch starts playback again even though the player was paused.
    QTRY_VERIFY_WITH_TIMEOUT(player->playing() && player->position() > 1.5, 20000);
    QCOMPARE(player->playlist(), QStringList{qualityLink(controller, 360)});
}

void TestPlayingVideo::switchUnderOneSecondDoesNotSeek()
{
    VideoPlayerTwoController *controller = openVideo(kLongLesson);
    QVERIFY(controller);
    Player *player = controller->player();
    // On a busy machine the lesson may already be past its first second.
    if (player->position() >= 0.5)
        QCoro::waitFor(player->seek(0.2));
    // Under 1 s saved, so no seek is expected; the 0.4 s row of the fake-player data checks the
    // same rule step by step.
    QVERIFY(player->position() < 1);
    controller->switchQuality(1);
    QTRY_COMPARE(player->playlist(), QStringList{qualityLink(controller, 360)});
    // Playing on from the start: the position climbs steadily from zero (a
    // seek would have been to the saved whole seconds, none here).
    QTRY_VERIFY_WITH_TIMEOUT(player->playing() && player->position() > 0, 20000);
    double last = player->position();
    // Being under 3 s right after the switch shows the new rendition started from the beginning.
    QVERIFY2(last < 3, qPrintable(QString::number(last)));
    // Ten samples 100 ms apart; any backward step in about a second fails the loop.
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(100);
        QVERIFY(player->position() >= last);
        last = player->position();
    }
}

void TestPlayingVideo::switchStepsOnFakePlayer_data()
{
    QTest::addColumn<double>("saved");
    QTest::addColumn<QList<double>>("reports");
    QTest::addColumn<QStringList>("after");
    // The reports at 0.04 and 0.08 s lead to one seek to 65.7; the 30.0 report after it adds no
    // second seek.
    QTest::newRow("65.7 s: one seek to the exact position, then unsubscribed")
        << 65.7 << QList<double>{0.04, 0.08, 30.0} << QStringList{"stop", "open b", "seek 65.7"};
    // The reports of 65.2 and 65.9 s are already at or past 65 s, and the expected calls hold no
    // seek.
    QTest::newRow("65.7 s: reports at 65 s already do not seek")
        << 65.7 << QList<double>{65.2, 65.9} << QStringList{"stop", "open b"};
    // With 0.4 s saved, under one second, no seek call is expected whatever the reports are.
    QTest::newRow("0.4 s: nothing sought") << 0.4 << QList<double>{0.04, 0.3, 0.5} << QStringList{"stop", "open b"};
}

void TestPlayingVideo::switchStepsOnFakePlayer()
{
    QFETCH(double, saved);
    QFETCH(QList<double>, reports);
    QFETCH(QStringList, after);
    // A controller with no QML. The fake player is parented to it, so the fake is destroyed with
    // the controller at the end of the scope.
    VideoPlayerTwoController controller;
    auto *fake = new FakePlayer(&controller);
    controller.setPlayer(fake);
    controller.setQualities({QVariantMap{{"quality", 240}, {"link", "a"}}, QVariantMap{{"quality", 720}, {"link", "b"}}});
    // start opens the lowest rendition, "a".
    controller.start();
    QCOMPARE(controller.currentLink(), QStringLiteral("a"));
    // Sets the position the switch will save.
    fake->reportPosition(saved);
    // Drops the opening calls, so after lists only what the switch and the reports cause.
    fake->clearCalls();
    // Index 1 here is "b", the 720 rendition.
    controller.switchQuality(1);
    QCOMPARE(controller.currentLink(), QStringLiteral("b"));
    for (double q : reports)
        fake->reportPosition(q);
    QCOMPARE(fake->calls(), after);
    // close empties currentLink and ends with a release call on the player.
    controller.close();
    QCOMPARE(controller.currentLink(), QString());
    QCOMPARE(fake->calls().last(), QStringLiteral("release"));
}

void TestPlayingVideo::keepsScreenAwakeWhilePlaying()
{
    // Clears held from earlier tests; a leftover cookie would throw off the counts.
    m_screenSaver.held.clear();
    VideoPlayerTwoController *controller = openVideo(kLongLesson);
    QVERIFY(controller);
    QTRY_COMPARE(m_screenSaver.held.size(), 1);
    controller->player()->pause();
    QTRY_COMPARE(m_screenSaver.held.size(), 0);
    controller->player()->play();
    QTRY_COMPARE(m_screenSaver.held.size(), 1);
    // Leaving the page must release the cookie as well.
    Navigator::instance()->pop();
    QTRY_COMPARE(m_screenSaver.held.size(), 0);
}

void TestPlayingVideo::hiddenWindowPausesWithoutResume()
{
    VideoPlayerTwoController *controller = openVideo(kLongLesson);
    QVERIFY(controller);
    QQuickWindow *window = TestEnvironment::window(*m_engine);
    // Hiding the window must pause playback.
    window->hide();
    QTRY_VERIFY(!controller->player()->playing());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Waits 300 ms after the window is exposed again, so any resume would have had time to show.
    QTest::qWait(300);
    QVERIFY(!controller->player()->playing());
}

void TestPlayingVideo::fullScreenAndBack()
{
    VideoPlayerTwoController *controller = openVideo(kLongLesson);
    QVERIFY(controller);
    QQuickWindow *window = TestEnvironment::window(*m_engine);
    QQuickItem *surface = find(QStringLiteral("videoSurface"));
    QQuickItem *box = find(QStringLiteral("videoBox"));
    QQuickItem *firstLayer = find(QStringLiteral("materialDesktopVideoControls"));
    // Before full screen, the page's control layer holds the keyboard focus.
    QVERIFY(firstLayer && firstLayer->hasActiveFocus());
    // The QPointer shows when this first layer is destroyed.
    QPointer<QQuickItem> watchedLayer = firstLayer;

    // F, sent to the window while the control layer holds focus, switches to full screen.
    QTest::keyClick(window, Qt::Key_F);
    QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
    // Out of the box and over the whole window.
    QVERIFY(surface->parentItem() != box);
    QTRY_COMPARE(surface->width(), window->width());
    // A scene position of 0,0 means the surface covers the window from its top-left corner.
    QTRY_COMPARE(surface->mapToScene(QPointF(0, 0)), QPointF(0, 0));
    // A fresh control layer, with the keyboard focus.
    QTRY_VERIFY(!watchedLayer);
    QQuickItem *layer = find(QStringLiteral("materialDesktopVideoControls"));
    QTRY_VERIFY(layer && layer->hasActiveFocus());
    // Playback carries on through the switch.
    QVERIFY(controller->player()->playing());

    QPointer<QQuickItem> fullScreenLayer = layer;
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window->visibility() != QWindow::FullScreen);
    // Checked without waiting: the surface is back in the box at its width as soon as full screen
    // ends.
    QCOMPARE(surface->parentItem(), box);
    QCOMPARE(surface->width(), box->width());
    // Back in the page: fresh controls again, holding the focus.
    QTRY_VERIFY(!fullScreenLayer);
    QTRY_VERIFY(find(QStringLiteral("materialDesktopVideoControls"))->hasActiveFocus());
}

void TestPlayingVideo::barsShowOnMouseMovementOverPlayingVideo()
{
    QQuickWindow *window = TestEnvironment::window(*m_engine);
    // The pointer away in the title bar: the bars stay hidden while the video plays.
    QTest::mouseMove(window, QPoint(window->width() / 2, 8));
    VideoPlayerTwoController *controller = openVideo(kLongLesson);
    QVERIFY(controller);
    QQuickItem *layer = find(QStringLiteral("materialDesktopVideoControls"));
    // The layer's controlsState object carries the mount and visible properties read below.
    auto *rules = layer->property("controlsState").value<QObject *>();
    QVERIFY(rules);
    // mount is false: the bars are not created while the pointer is away.
    QVERIFY(!rules->property("mount").toBool());
    // A point at the centre of the layer, a third of the way down.
    const QPoint over = layer->mapToScene(QPointF(layer->width() / 2, layer->height() / 3)).toPoint();
    QTest::mouseMove(window, over);
    // Two moves, the second 2 px away, so the layer sees real movement over it.
    QTest::mouseMove(window, over + QPoint(2, 2));
    QTRY_VERIFY(rules->property("visible").toBool());
    // The time text follows the engine while the bars are up (they stay 3 s).
    QPointer<QQuickItem> time = find(QStringLiteral("positionIndicator"));
    QVERIFY(time);
    const QString first = time->property("text").toString();
    // 01:40 is the 100 s length of the long lesson.
    QVERIFY(first.endsWith(QStringLiteral(" / 01:40")));
    // The text must change while the bars are up; the null check ends the wait if the indicator is
    // destroyed first.
    QTRY_VERIFY(!time || time->property("text").toString() != first);
    QVERIFY(time);
    // Resting: they go again (sooner, for the test).
    layer->setProperty("hideAfter", 300);
    QTest::mouseMove(window, over);
    QTRY_VERIFY(!rules->property("mount").toBool());
    // Once the bars are unmounted, the indicator no longer exists.
    QVERIFY(!find(QStringLiteral("positionIndicator")));
}

void TestPlayingVideo::desktopMediaControls()
{
    // No QML here: the controller and a fake player alone publish the desktop media interface on
    // the session bus.
    VideoPlayerTwoController controller;
    auto *fake = new FakePlayer(&controller);
    controller.setPlayer(fake);
    controller.setTitle(QStringLiteral("Lesson one"));
    controller.setQualities({QVariantMap{{"quality", 240}, {"link", "a"}}});
    controller.start();
    // A 90 s duration, which the bus reports in microseconds as 90 000 000.
    fake->reportDuration(90);
    const QString service = QStringLiteral("org.mpris.MediaPlayer2.quorvel");
    const QString path = QStringLiteral("/org/mpris/MediaPlayer2");
    const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Registration may happen later, hence the retrying check.
    QTRY_VERIFY(bus.interface()->isServiceRegistered(service));

    // Reads one property of the player interface through the standard Properties.Get. The reply's
    // first argument is a D-Bus variant, unwrapped to a QVariant; a failed call gives an invalid
    // QVariant.
    auto get = [&](const QString &name) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        call << player << name;
        const QDBusMessage reply = bus.call(call);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    };
    // Metadata arrives as a D-Bus dictionary argument, so it is demarshalled with qdbus_cast.
    const QVariantMap metadata = qdbus_cast<QVariantMap>(get(QStringLiteral("Metadata")).value<QDBusArgument>());
    QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Lesson one"));
    QCOMPARE(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 90'000'000LL);
    // The status is Playing right after start.
    QCOMPARE(get(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));

    // The desktop's media keys reach the player.
    fake->clearCalls();
    // PlayPause from the bus reaches the player as playOrPause.
    QDBusMessage pause = QDBusMessage::createMethodCall(service, path, player, QStringLiteral("PlayPause"));
    QVERIFY(bus.call(pause).type() == QDBusMessage::ReplyMessage);
    QCOMPARE(fake->calls(), QStringList{"playOrPause"});
    // Read with no wait: the status already reads Paused once the PlayPause call has returned.
    QCOMPARE(get(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
    // From 30 s, a Seek offset of -10 000 000 µs (10 s back) gives "seek 20".
    fake->reportPosition(30);
    QDBusMessage seek = QDBusMessage::createMethodCall(service, path, player, QStringLiteral("Seek"));
    seek << qlonglong(-10'000'000);
    // The reply is not checked; only the call recorded on the fake matters.
    bus.call(seek);
    QCOMPARE(fake->calls().last(), QStringLiteral("seek 20"));

    // Gone with the page.
    controller.close();
    // close takes the name off the bus.
    QTRY_VERIFY(!bus.interface()->isServiceRegistered(service));
}

void TestPlayingVideo::failedResolutionSaysSo_data()
{
    // An index into the free list.
    QTest::addColumn<int>("video");
    QTest::addColumn<QJsonObject>("fault");
    // An empty fault: entry 7 resolves with no link on its own, so no fault is armed.
    QTest::newRow("reply lacks a link") << 7 << QJsonObject{};
    // The host answers 200 with only an adaptive rendition, so no playable link is found.
    QTest::newRow("only an adaptive stream")
        << 0 << QJsonObject{{"action", "reply"}, {"status", 200}, {"body", R"({"files": [{"rendition": "adaptive", "link": "x"}]})"}};
    // Armed thrice: the HTTP stack resends a GET once when a kept-alive connection drops.
    QTest::newRow("host hangs up") << 0 << QJsonObject{{"action", "stall"}, {"delay_ms", 1500}, {"count", 3}};
}

void TestPlayingVideo::failedResolutionSaysSo()
{
    QFETCH(int, video);
    QFETCH(QJsonObject, fault);
    const QString link = freeVideoLink(video);
    if (!fault.isEmpty()) {
        fault.insert(QStringLiteral("path"), QStringLiteral("/video-host/videos/") + link.section(QLatin1Char('/'), 3, 3));
        QVERIFY(m_service.addFault(fault));
    }
    // Returns at once with null; the test then watches the page itself.
    openVideo(video, false);
    QQuickItem *page = nullptr;
    QTRY_VERIFY((page = TestEnvironment::currentPage(*m_engine)) && page->objectName() == QStringLiteral("playingVideo"));
    // The page owns its cubit as a child object.
    auto *cubit = page->findChild<PlayingVideoCubit *>();
    QVERIFY(cubit);
    // 10 s leaves room for the stall row, 1.5 s for each attempt.
    QTRY_COMPARE_WITH_TIMEOUT(cubit->state(), PlayingVideoCubit::LoadFailed, 10000);
    QVERIFY(find(QStringLiteral("playingVideoIndicator"))->isVisible());
    QCOMPARE(find(QStringLiteral("playingVideoMessage"))->property("text").toString(), QStringLiteral("This video could not be loaded."));
    // No player view is created after a failed resolution.
    QVERIFY(!find(QStringLiteral("videoPlayerTwo")));
    // A back control stays visible so the page can be left.
    QVERIFY(find(QStringLiteral("playingVideoBack"))->isVisible());
}

void TestPlayingVideo::noEngineSaysVideoCannotPlay()
{
    // init turns the engine back on for the next test.
    MediaEngine::instance()->setAvailable(false);
    openVideo(kLongLesson, false);
    QQuickItem *message = nullptr;
    QTRY_VERIFY((message = find(QStringLiteral("playingVideoMessage"))) && message->isVisible());
    QCOMPARE(message->property("text").toString(), QStringLiteral("Video cannot play on this system."));
    // The loading indicator is hidden here, unlike after a failed load, where it stays visible.
    QVERIFY(!find(QStringLiteral("playingVideoIndicator"))->isVisible());
}

QUORVEL_TEST_MAIN(TestPlayingVideo)
#include "tst_playing_video.moc"
