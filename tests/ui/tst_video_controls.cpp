// The desktop video controls as real QML under Xvfb over a fake player: the
// bars following the mouse, the keyboard table, the mute rules, wheel and drag,
// the seek bar's fractions and release seek, the double click, the buffering
// spinner, keyboard and screen-reader use, and the clock text.
#include "app/AppStartup.h"
#include "player/FakePlayer.h"
#include "presentation/componants/video/DurationLabel.h"
#include "presentation/componants/video/SeekBarState.h"
#include "presentation/componants/video/VideoControlsState.h"
#include "presentation/componants/video/VolumeButtonState.h"
#include "support/AccessibilityProbe.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

namespace {

// The surface leaves a margin of the window free, where the pointer goes to leave it.
// Single quotes only: moc misreads double quotes inside raw string literals.
const char *const scene = R"(
import QtQuick
import QtQuick.Controls
import Quorvel.Player
import Quorvel.Ui

ApplicationWindow {
    width: 800
    height: 520
    visible: true

    FakePlayer { id: fake; objectName: 'fake' }

    VideoSurface {
        objectName: 'surface'
        width: 640
        height: 360
        player: fake
        controls: Component {
            MaterialDesktopVideoControls {
                trailingButton: quality
                hideAfter: 60000
                fadeDuration: 30
            }
        }
    }
    Component {
        id: quality
        ControlBarButton { objectName: 'qualityButton'; iconCode: 0xe024; iconSize: 24; Accessible.name: 'Quality' }
    }
}
)";

// Inside the 800×520 window but outside the 640×360 surface at the origin, so moving here takes
// the pointer off the video.
const QPoint kOutside(760, 480);

} // namespace

// init builds a new engine and scene before every test function, and cleanup destroys it after. No
// test sees another's player state, focus or full-screen mode.
class TestVideoControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void durationLabelTable_data();
    void durationLabelTable();
    void barsFollowTheMouse();
    void pressOnSeekBarHoldsTheBars();
    void keyTable_data();
    void keyTable();
    void heldArrowSeeksOncePerRepeat();
    void escapeAndFullScreenKeys();
    void muteRules_data();
    void muteRules();
    void volumeIconByLevel_data();
    void volumeIconByLevel();
    void wheelAndDragChangeVolume();
    void seekBarFollowsPointerAndSeeksOnRelease_data();
    void seekBarFollowsPointerAndSeeksOnRelease();
    void completedSendsPlayedPartBack();
    void doubleClickTogglesFullScreen();
    void bufferingSpinnerWithoutBars();
    void keyboardAndScreenReader();
    void speedKeysAndShortcutsOverview();

private:
    // findItem can return null. centreOf checks for that; most other callers use the result
    // directly.
    QQuickItem *find(const QString &name) { return TestEnvironment::findItem(*m_engine, name); }
    QQuickWindow *window() { return TestEnvironment::window(*m_engine); }
    // The bars stay up for the whole of most tests; those of hiding shorten it.
    void shortenHideDelay();
    // Reads the controlsState property of the controls item, so the controls item must exist when
    // this is called.
    VideoControlsState *rules() { return find(QStringLiteral("materialDesktopVideoControls"))->property("controlsState").value<VideoControlsState *>(); }
    QQuickItem *surface() { return find(QStringLiteral("surface")); }
    // The pointer moves over the video (at `at`, scene coordinates) and the bars show.
    bool hoverVideo(QPoint at = QPoint(320, 120));
    bool leaveVideo();
    QPoint centreOf(const QString &name);
    double seekBarX(double fraction);

    // Held by unique_ptr so that cleanup's reset tears the window and player down between tests.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Owned by the QML scene. After cleanup it points at a destroyed object until the next init
    // looks it up again.
    FakePlayer *m_fake = nullptr;
};

// Activated once for the run, before any scene exists, so accessibility interfaces are available
// when keyboardAndScreenReader queries them.
void TestVideoControls::initTestCase()
{
    AccessibilityProbe::activate();
}

void TestVideoControls::init()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The qrc base URL and the import path let the inline scene resolve the Quorvel modules.
    m_engine->loadData(scene, QUrl(QStringLiteral("qrc:/test/Controls.qml")));
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    m_fake = window()->findChild<FakePlayer *>(QStringLiteral("fake"));
    QVERIFY(m_fake);
    // A known start for every test: one item, 100 s long, at 25 s, volume 70, playing. Expected
    // values below derive from these numbers, such as the seek bar at 0.25 and "seek 35" for 25 +
    // 10.
    m_fake->reportPlaylist({QStringLiteral("a")});
    m_fake->reportDuration(100);
    m_fake->reportPosition(25);
    m_fake->reportVolume(70);
    m_fake->reportPlaying(true);
    // Clears the calls made by the setup itself, so each test's calls() list shows only what the
    // test caused.
    m_fake->clearCalls();
    // The pointer starts off the video, so every test begins with the bars hidden.
    QTest::mouseMove(window(), kOutside);
}

void TestVideoControls::shortenHideDelay()
{
    // 250 ms in place of the scene's 60000, so tests of hiding finish quickly.
    rules()->setHideAfter(250);
}

void TestVideoControls::cleanup()
{
    m_engine.reset();
}

bool TestVideoControls::hoverVideo(QPoint at)
{
    // Two moves, the second one pixel on, so the pointer both arrives over the video and moves
    // across it.
    QTest::mouseMove(window(), at);
    QTest::mouseMove(window(), at + QPoint(1, 1));
    // Faded in: an item at opacity 0 takes no pointer events.
    return QTest::qWaitFor([this] { return rules()->visible() && find(QStringLiteral("controlBars"))->opacity() == 1; });
}

bool TestVideoControls::leaveVideo()
{
    QTest::mouseMove(window(), kOutside);
    // Waits for the controls to unmount, not just to turn invisible: the fade comes between the
    // two, as barsFollowTheMouse checks.
    return QTest::qWaitFor([this] { return !rules()->mount(); });
}

QPoint TestVideoControls::centreOf(const QString &name)
{
    QQuickItem *item = find(name);
    // Gives (0, 0) when the item is absent, so a missing item shows up as a failed check rather
    // than a crash.
    return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() : QPoint();
}

double TestVideoControls::seekBarX(double fraction)
{
    QQuickItem *bar = find(QStringLiteral("seekBar"));
    // Maps a fraction of the bar's width to a scene x. Fractions outside 0..1 give points past the
    // bar's ends, which the drag rows use (1.15 and -0.02).
    return bar->mapToScene(QPointF(bar->width() * fraction, 0)).x();
}

void TestVideoControls::durationLabelTable_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("reference");
    QTest::addColumn<QString>("label");
    // The reference length picks the format. Up to 3600 s gives mm:ss, above that gives hh:mm:ss,
    // and above 86400 s gives a three-digit day field. For example, 183600 s is 2×86400 + 3×3600,
    // shown as 002:03:00:00 against 3 days. Fractions are cut, and the leading field is never
    // reduced: 7260 s against 600 gives 121:00.
    QTest::newRow("45 s of 10 min") << 45.0 << 600.0 << "00:45";
    QTest::newRow("10 min of itself") << 600.0 << 600.0 << "10:00";
    QTest::newRow("59:59 of 1 h") << 3599.0 << 3600.0 << "59:59";
    QTest::newRow("1 h of itself: still minutes") << 3600.0 << 3600.0 << "60:00";
    QTest::newRow("cut towards zero") << 59.999 << 600.0 << "00:59";
    QTest::newRow("5 s of 1 h 1 s") << 5.0 << 3601.0 << "00:00:05";
    QTest::newRow("1 h 1 s of itself") << 3601.0 << 3601.0 << "01:00:01";
    QTest::newRow("100 min of itself") << 6000.0 << 6000.0 << "01:40:00";
    QTest::newRow("24 h of itself: still hours") << 86400.0 << 86400.0 << "24:00:00";
    QTest::newRow("2 d 3 h of 3 d") << 183600.0 << 259200.0 << "002:03:00:00";
    QTest::newRow("3 d of itself") << 259200.0 << 259200.0 << "003:00:00:00";
    QTest::newRow("minutes not reduced by hours") << 7260.0 << 600.0 << "121:00";
    QTest::newRow("unknown duration") << 0.0 << 0.0 << "00:00";
}

void TestVideoControls::durationLabelTable()
{
    QFETCH(double, seconds);
    QFETCH(double, reference);
    QFETCH(QString, label);
    QCOMPARE(DurationLabel::of(seconds, reference), label);
}

void TestVideoControls::barsFollowTheMouse()
{
    // Playing, but hidden until the mouse comes; the settings in force by default.
    QCOMPARE(rules()->mount(), false);
    QVERIFY(!find(QStringLiteral("seekBar")));
    // A default-built state shows the built-in delay of 3000 ms. The scene's own hideAfter of
    // 60000 applies only to the mounted controls.
    VideoControlsState defaults;
    QCOMPARE(defaults.hideAfter(), 3000);
    QCOMPARE(find(QStringLiteral("materialDesktopVideoControls"))->property("fadeDuration").toInt(), 30);
    shortenHideDelay();

    QVERIFY(hoverVideo());
    // Shown bars lift the subtitles to an 80 px inset. When the bars start to fade, the inset
    // drops back to 24 before the controls unmount.
    QCOMPARE(surface()->property("subtitleBottomInset").toDouble(), 80.0);
    QVERIFY(rules()->hidePending());
    // Resting: hidden after the delay, the subtitles down at the start of the fade.
    QTRY_VERIFY(!rules()->visible());
    QCOMPARE(surface()->property("subtitleBottomInset").toDouble(), 24.0);
    QTRY_VERIFY(!rules()->mount());
    QVERIFY(!find(QStringLiteral("seekBar")));

    // Shown afresh from the player's state; leaving hides at once.
    m_fake->reportPosition(50);
    QVERIFY(hoverVideo());
    QCOMPARE(find(QStringLiteral("seekBar"))->property("value").toDouble(), 50.0);
    // Leaving the video hides at once: visible drops and no hide timer stays pending, with no wait
    // for the delay.
    QTest::mouseMove(window(), kOutside);
    QVERIFY(!rules()->visible());
    QVERIFY(!rules()->hidePending());
    QTRY_VERIFY(!rules()->mount());
}

void TestVideoControls::pressOnSeekBarHoldsTheBars()
{
    shortenHideDelay();
    QVERIFY(hoverVideo());
    // The middle of the seek bar, so the press lands on the bar itself.
    const QPoint at(int(seekBarX(0.5)), centreOf(QStringLiteral("seekBar")).y());
    QTest::mouseMove(window(), at);
    QTest::mousePress(window(), Qt::LeftButton, {}, at);
    QVERIFY(find(QStringLiteral("seekBar"))->property("seekState").value<SeekBarState *>()->click());
    // A press on the seek bar cancels the pending hide. Waiting twice the 250 ms delay proves the
    // bars stay up, and the release starts the timer again.
    QVERIFY(!rules()->hidePending());
    QTest::qWait(rules()->hideAfter() * 2);
    QVERIFY(rules()->visible());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    QVERIFY(rules()->hidePending());
    QTRY_VERIFY(!rules()->visible());
}

void TestVideoControls::keyTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("volume");
    QTest::addColumn<QStringList>("calls");
    // Stored as int so the row values match the int modifiers column.
    const int none = Qt::NoModifier;
    QTest::newRow("media play") << int(Qt::Key_MediaPlay) << none << 25.0 << 70.0 << QStringList{"play"};
    QTest::newRow("media pause") << int(Qt::Key_MediaPause) << none << 25.0 << 70.0 << QStringList{"pause"};
    QTest::newRow("media play/pause") << int(Qt::Key_MediaTogglePlayPause) << none << 25.0 << 70.0 << QStringList{"playOrPause"};
    QTest::newRow("media next") << int(Qt::Key_MediaNext) << none << 25.0 << 70.0 << QStringList{"next"};
    QTest::newRow("media previous") << int(Qt::Key_MediaPrevious) << none << 25.0 << 70.0 << QStringList{"previous"};
    QTest::newRow("space") << int(Qt::Key_Space) << none << 25.0 << 70.0 << QStringList{"playOrPause"};
    QTest::newRow("K") << int(Qt::Key_K) << none << 25.0 << 70.0 << QStringList{"playOrPause"};
    QTest::newRow("J at 4 s: unclamped") << int(Qt::Key_J) << none << 4.0 << 70.0 << QStringList{"seek -6"};
    QTest::newRow("I") << int(Qt::Key_I) << none << 25.0 << 70.0 << QStringList{"seek 35"};
    QTest::newRow("I near the end: unclamped") << int(Qt::Key_I) << none << 95.0 << 70.0 << QStringList{"seek 105"};
    QTest::newRow("L") << int(Qt::Key_L) << none << 25.0 << 70.0 << QStringList{"seek 35"};
    QTest::newRow("left") << int(Qt::Key_Left) << none << 25.0 << 70.0 << QStringList{"seek 23"};
    QTest::newRow("right") << int(Qt::Key_Right) << none << 25.0 << 70.0 << QStringList{"seek 27"};
    QTest::newRow("up at 98") << int(Qt::Key_Up) << none << 25.0 << 98.0 << QStringList{"volume 100"};
    QTest::newRow("down at 3") << int(Qt::Key_Down) << none << 25.0 << 3.0 << QStringList{"volume 0"};
    QTest::newRow("M mutes") << int(Qt::Key_M) << none << 25.0 << 70.0 << QStringList{"volume 0"};
    QTest::newRow("Ctrl+J: no modifier may be held") << int(Qt::Key_J) << int(Qt::ControlModifier) << 25.0 << 70.0 << QStringList{};
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 25.0 << 70.0 << QStringList{};
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << 25.0 << 70.0 << QStringList{};
    QTest::newRow("Escape outside full screen") << int(Qt::Key_Escape) << none << 25.0 << 70.0 << QStringList{};
}

void TestVideoControls::keyTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(double, position);
    QFETCH(double, volume);
    QFETCH(QStringList, calls);
    m_fake->reportPosition(position);
    m_fake->reportVolume(volume);
    m_fake->clearCalls();
    // The bars are hidden: the keys work all the same, the focus being in the controls.
    QVERIFY(find(QStringLiteral("materialDesktopVideoControls"))->hasActiveFocus());
    // Sent as events: the test library cannot type the media keys.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QGuiApplication::sendEvent(window(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    QGuiApplication::sendEvent(window(), &release);
    QCOMPARE(m_fake->calls(), calls);
    // No row may switch full screen, not even Escape.
    QCOMPARE(surface()->property("isFullScreen").toBool(), false);
}

// The first press and each of the three auto-repeats seek 2 s beyond the last seek:
// 25→27→29→31→33. That gives four seeks, and the release adds none.
void TestVideoControls::heldArrowSeeksOncePerRepeat()
{
    QTest::keyPress(window(), Qt::Key_Right);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QGuiApplication::sendEvent(window(), &repeat);
    }
    QTest::keyRelease(window(), Qt::Key_Right);
    QCOMPARE(m_fake->calls(), (QStringList{"seek 27", "seek 29", "seek 31", "seek 33"}));
}

void TestVideoControls::escapeAndFullScreenKeys()
{
    // Switching full screen builds a fresh controls layer, which must take the focus again. The
    // full-screen button's icon code differs between the two modes.
    QTest::keyClick(window(), Qt::Key_F);
    QTRY_VERIFY(surface()->property("isFullScreen").toBool());
    // A fresh layer with the focus, whose full-screen button says so.
    QTRY_VERIFY(find(QStringLiteral("materialDesktopVideoControls"))->hasActiveFocus());
    QVERIFY(rules()->fullScreen());
    QVERIFY(hoverVideo());
    QCOMPARE(find(QStringLiteral("fullScreenButton"))->property("iconCode").toInt(), 0xe5d1);
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!surface()->property("isFullScreen").toBool());
    QTRY_VERIFY(find(QStringLiteral("materialDesktopVideoControls"))->hasActiveFocus());
    QVERIFY(hoverVideo());
    QCOMPARE(find(QStringLiteral("fullScreenButton"))->property("iconCode").toInt(), 0xe5d0);
}

void TestVideoControls::muteRules_data()
{
    QTest::addColumn<double>("start");
    // Steps: "press" (the mute button), "up" (the arrow key), "slide N", "rehide" (the bars go and come back).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<double>>("volumes");
    QTest::addColumn<QList<bool>>("mutes");
    // Each row lists the player's volume and the button's mute flag after each step. A mute keeps
    // the volume it had before. Raising by key while muted stays muted (0 → 5), and the next press
    // restores 70. Moving the slider unmutes, and a later mute then remembers the new volume, 40.
    // Starting at 0, unmuting gives 100. If the bars hide and come back, the mute is dropped: the
    // volume stays 0, and the next press gives 100.
    QTest::newRow("70: mute and back") << 70.0 << QStringList{"press", "press"} << QList<double>{0, 70} << QList<bool>{true, false};
    QTest::newRow("0 at start: full volume, not muted") << 0.0 << QStringList{"press"} << QList<double>{100} << QList<bool>{false};
    QTest::newRow("muted, raised by key, press restores")
        << 70.0 << QStringList{"press", "up", "press"} << QList<double>{0, 5, 70} << QList<bool>{true, true, false};
    QTest::newRow("muted, slider moved, press mutes the new volume")
        << 70.0 << QStringList{"press", "slide 40", "press", "press"} << QList<double>{0, 40, 0, 40} << QList<bool>{true, false, true, false};
    QTest::newRow("a mute is forgotten when the bars go")
        << 70.0 << QStringList{"press", "rehide", "press"} << QList<double>{0, 0, 100} << QList<bool>{true, false, false};
}

void TestVideoControls::muteRules()
{
    QFETCH(double, start);
    QFETCH(QStringList, steps);
    QFETCH(QList<double>, volumes);
    QFETCH(QList<bool>, mutes);
    m_fake->reportVolume(start);
    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps[i];
        // Every step starts by showing the bars, so the mute button and slider exist even after a
        // rehide.
        QVERIFY(hoverVideo());
        if (step == QLatin1String("press")) {
            const QPoint at = centreOf(QStringLiteral("muteButton"));
            QTest::mouseMove(window(), at);
            QTest::mouseClick(window(), Qt::LeftButton, {}, at);
        } else if (step == QLatin1String("up")) {
            QTest::keyClick(window(), Qt::Key_Up);
        } else if (step.startsWith(QLatin1String("slide"))) {
            // The slider opens while the pointer is over the volume button.
            QTest::mouseMove(window(), centreOf(QStringLiteral("muteButton")));
            QQuickItem *area = find(QStringLiteral("volumeSliderArea"));
            QVERIFY(area);
            // The slider area widens to 82 px once open; setting the value before then would act
            // on a closed slider.
            QTRY_COMPARE(area->width(), 82.0);
            QQuickItem *slider = find(QStringLiteral("volumeSlider"));
            slider->setProperty("value", step.section(u' ', 1).toDouble());
            // Sets the value and emits moved itself, as a user drag would, so the controls react
            // to a user change.
            QMetaObject::invokeMethod(slider, "moved");
        } else if (step == QLatin1String("rehide")) {
            QVERIFY(leaveVideo());
            QVERIFY(hoverVideo());
        }
        QCOMPARE(m_fake->volume(), volumes[i]);
        auto *button = find(QStringLiteral("volumeButton"))->property("volumeState").value<VolumeButtonState *>();
        QCOMPARE(button->mute(), mutes[i]);
    }
}

void TestVideoControls::volumeIconByLevel_data()
{
    QTest::addColumn<double>("volume");
    QTest::addColumn<int>("icon");
    // Thresholds: exactly 0 is off, anything above 0 and below 50 is down, and 50 or more is up.
    QTest::newRow("0") << 0.0 << int(VolumeButtonState::VolumeOff);
    QTest::newRow("0.1") << 0.1 << int(VolumeButtonState::VolumeDown);
    QTest::newRow("49.9") << 49.9 << int(VolumeButtonState::VolumeDown);
    QTest::newRow("50") << 50.0 << int(VolumeButtonState::VolumeUp);
    QTest::newRow("100") << 100.0 << int(VolumeButtonState::VolumeUp);
}

void TestVideoControls::volumeIconByLevel()
{
    QFETCH(double, volume);
    QFETCH(int, icon);
    // Built without any scene: the icon depends only on the player's volume.
    VolumeButtonState state;
    FakePlayer player;
    player.reportVolume(volume);
    state.setPlayer(&player);
    QCOMPARE(int(state.icon()), icon);
}

void TestVideoControls::wheelAndDragChangeVolume()
{
    m_fake->reportVolume(50);
    const QPoint video(320, 120);
    QVERIFY(hoverVideo(video));
    m_fake->clearCalls();
    // Wheel up louder, down softer; one step over the volume button moves it once.
    QWheelEvent up(video, window()->mapToGlobal(video), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window(), &up);
    QCOMPARE(m_fake->volume(), 55.0);
    const QPoint button = centreOf(QStringLiteral("muteButton"));
    QWheelEvent down(button, window()->mapToGlobal(button), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window(), &down);
    QCOMPARE(m_fake->calls(), (QStringList{"volume 55", "volume 50"}));

    // A vertical drag: 5 per update, down softer; limited at 0.
    m_fake->reportVolume(12);
    m_fake->clearCalls();
    // Pressed at y 120, the pointer moves to 130, 150, 170 and 190, then back up to 150. Each move
    // is one step of 5 in the direction of travel: 12→7→2, then 0 twice (limited), then 5 on the
    // move back up.
    QTest::mousePress(window(), Qt::LeftButton, {}, video);
    for (int y = 130; y <= 190; y += 20)
        QTest::mouseMove(window(), QPoint(video.x(), y));
    QTest::mouseMove(window(), QPoint(video.x(), 150));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(video.x(), 150));
    QCOMPARE(m_fake->calls(), (QStringList{"volume 7", "volume 2", "volume 0", "volume 0", "volume 5"}));

    // Sideways only: nothing.
    m_fake->clearCalls();
    QTest::mousePress(window(), Qt::LeftButton, {}, video);
    // Purely horizontal drags change no volume and make no other call.
    QTest::mouseMove(window(), video + QPoint(60, 0));
    QTest::mouseMove(window(), video + QPoint(120, 0));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, video + QPoint(120, 0));
    QCOMPARE(m_fake->calls(), QStringList{});
}

void TestVideoControls::seekBarFollowsPointerAndSeeksOnRelease_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("pressAt");
    QTest::addColumn<double>("releaseAt");
    QTest::addColumn<QString>("seek");
    // The seek on release is the release fraction, limited to 0..1, times the duration. With
    // duration 0 every release seeks to 0.
    QTest::newRow("click without moving: the hovered point") << 100.0 << 0.25 << 0.25 << "seek 25";
    QTest::newRow("dragged past the right end: the full duration") << 100.0 << 0.5 << 1.15 << "seek 100";
    QTest::newRow("dragged past the left end: the start") << 100.0 << 0.5 << -0.02 << "seek 0";
    QTest::newRow("unknown duration: the start") << 0.0 << 0.6 << 0.6 << "seek 0";
}

void TestVideoControls::seekBarFollowsPointerAndSeeksOnRelease()
{
    QFETCH(double, duration);
    QFETCH(double, pressAt);
    QFETCH(double, releaseAt);
    QFETCH(QString, seek);
    // Taps count towards a double click from the controls' creation: wait that out.
    QTest::qWait(rules()->doubleTapInterval() + 100);
    m_fake->reportDuration(duration);
    m_fake->reportBuffer(duration * 0.8);
    QVERIFY(hoverVideo());
    QQuickItem *bar = find(QStringLiteral("seekBar"));
    auto *state = bar->property("seekState").value<SeekBarState *>();
    const int y = centreOf(QStringLiteral("seekBar")).y();
    // The initial position 25 s of 100 gives 0.25, and the buffer set to 0.8 of the duration gives
    // 0.8. Both read 0 when the duration is 0.
    QCOMPARE(state->positionPercent(), duration > 0 ? 0.25 : 0.0);
    QCOMPARE(state->bufferPercent(), duration > 0 ? 0.8 : 0.0);

    const QPoint press(qRound(seekBarX(pressAt)), y);
    QTest::mouseMove(window(), press);
    QVERIFY(state->hover());
    // Hovering thickens the seek line from 3.2 to 5.6 px.
    QTRY_COMPARE(find(QStringLiteral("seekLine"))->height(), 5.6);
    QTest::mousePress(window(), Qt::LeftButton, {}, press);
    const QPoint release(qRound(seekBarX(releaseAt)), y);
    QTest::mouseMove(window(), release);
    // While pressed the played part follows the pointer, not the player.
    m_fake->reportPosition(60);
    // The 0.01 tolerance allows for the release point being rounded to whole pixels with qRound.
    QVERIFY(qAbs(state->playedFraction() - std::clamp(releaseAt, 0.0, 1.0)) < 0.01);
    QVERIFY(qAbs(find(QStringLiteral("seekPlayed"))->width() - bar->width() * std::clamp(releaseAt, 0.0, 1.0)) < 0.5);
    m_fake->clearCalls();
    QTest::mouseRelease(window(), Qt::LeftButton, {}, release);
    // Only the first call after the release is checked; it must be the seek.
    QCOMPARE(m_fake->calls().value(0), seek);
    QCOMPARE(state->position(), seek.section(u' ', 1).toDouble());
    // One press and release on the bar seeks but must not count as a double click.
    QVERIFY(!surface()->property("isFullScreen").toBool());

    // Leaving resets the hovered part and the line.
    QTest::mouseMove(window(), QPoint(320, 100));
    QVERIFY(!state->hover());
    // Leaving resets the hovered fraction to 0 as well as clearing hover.
    QCOMPARE(state->slider(), 0.0);
    QTRY_COMPARE(find(QStringLiteral("seekLine"))->height(), 3.2);
}

void TestVideoControls::completedSendsPlayedPartBack()
{
    m_fake->reportPosition(99.5);
    QVERIFY(hoverVideo());
    auto *state = find(QStringLiteral("seekBar"))->property("seekState").value<SeekBarState *>();
    m_fake->reportCompleted(true);
    // Completion sends the played part back to 0, yet the clock still shows the last position, cut
    // to whole seconds: 99.5 s shows as 01:39 of 01:40.
    QCOMPARE(state->positionPercent(), 0.0);
    QCOMPARE(find(QStringLiteral("positionIndicator"))->property("text").toString(), QStringLiteral("01:39 / 01:40"));
    // The icon turns only when the engine says playback stopped.
    QQuickItem *play = find(QStringLiteral("playPauseButton"));
    // While playing, the button's animation sits at 1; only reportPlaying(false) brings it to 0.
    QCOMPARE(play->property("animation").toDouble(), 1.0);
    m_fake->reportPlaying(false);
    QTRY_COMPARE(play->property("animation").toDouble(), 0.0);
}

void TestVideoControls::doubleClickTogglesFullScreen()
{
    // The first tap counts from the controls' creation: wait that out.
    QTest::qWait(rules()->doubleTapInterval() + 100);
    QVERIFY(hoverVideo());
    const QPoint onSeekBar(qRound(seekBarX(0.4)), centreOf(QStringLiteral("seekBar")).y());
    QTest::mouseMove(window(), onSeekBar);
    QTest::mouseClick(window(), Qt::LeftButton, {}, onSeekBar);
    QVERIFY(!surface()->property("isFullScreen").toBool());
    QTest::mouseClick(window(), Qt::LeftButton, {}, onSeekBar);
    // Both taps seek, and the pair toggles full screen.
    QCOMPARE(m_fake->calls().filter(QStringLiteral("seek")).size(), 2);
    QTRY_VERIFY(surface()->property("isFullScreen").toBool());

    // A single tap right after the fresh controls appear already counts as the second.
    QTRY_VERIFY(find(QStringLiteral("materialDesktopVideoControls")));
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(300, 100));
    QTRY_VERIFY(!surface()->property("isFullScreen").toBool());
}

void TestVideoControls::bufferingSpinnerWithoutBars()
{
    QQuickItem *spinner = find(QStringLiteral("bufferingIndicator"));
    QVERIFY(!spinner->isVisible());
    // Buffering shows the spinner while the bars stay unmounted.
    m_fake->reportBuffering(true);
    QVERIFY(!rules()->mount());
    QTRY_COMPARE(spinner->opacity(), 1.0);
    QVERIFY(spinner->isVisible());
    m_fake->reportBuffering(false);
    QTRY_VERIFY(!spinner->isVisible());
}

void TestVideoControls::keyboardAndScreenReader()
{
    // Tab brings the bars and walks them in order; every control named.
    QTest::keyClick(window(), Qt::Key_Tab);
    QTRY_VERIFY(rules()->visible());
    AccessibilityProbe::Control seek = AccessibilityProbe::focused(window());
    QCOMPARE(seek.name, QStringLiteral("Seek"));
    QCOMPARE(seek.role, QAccessible::Slider);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(seek.item);
    QVERIFY(iface && iface->valueInterface());
    // The seek slider's accessible value mirrors the init state: 25 of a 100 maximum.
    QCOMPARE(iface->valueInterface()->currentValue().toDouble(), 25.0);
    QCOMPARE(iface->valueInterface()->maximumValue().toDouble(), 100.0);
    // Four more Tab steps walk the buttons in order, and each must expose the Button role.
    const QList<AccessibilityProbe::Control> walked = AccessibilityProbe::walk(window(), 4);
    QCOMPARE(AccessibilityProbe::names(walked), (QStringList{"Pause", "Mute", "Full screen", "Quality"}));
    for (const AccessibilityProbe::Control &c : walked)
        QCOMPARE(c.role, QAccessible::Button);
    // Space on a focused button still plays or pauses; Return presses the button.
    m_fake->clearCalls();
    QTest::keyClick(window(), Qt::Key_Space);
    // Space still goes to play or pause even though a button holds the focus.
    QCOMPARE(m_fake->calls(), QStringList{"playOrPause"});
    AccessibilityProbe::walk(window(), 2, true);
    // Two more probe steps end on Mute.
    QCOMPARE(AccessibilityProbe::focused(window()).name, QStringLiteral("Mute"));
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(m_fake->volume(), 0.0);
    // Return on Mute sets the volume to 0, and the button's accessible name turns to "Unmute".
    QCOMPARE(AccessibilityProbe::focused(window()).name, QStringLiteral("Unmute"));
    // When the bars go, the focus stays in the controls and the keys keep working.
    QTest::mouseMove(window(), QPoint(300, 100));
    QTest::mouseMove(window(), kOutside);
    QTRY_VERIFY(!rules()->mount());
    QVERIFY(find(QStringLiteral("materialDesktopVideoControls"))->hasActiveFocus());
    QTest::keyClick(window(), Qt::Key_Up);
    // Up from the muted 0 gives 5, with the bars unmounted.
    QCOMPARE(m_fake->volume(), 5.0);
    // Bars brought by the mouse: Tab still starts at the seek bar.
    QVERIFY(hoverVideo());
    QTest::keyClick(window(), Qt::Key_Tab);
    QCOMPARE(AccessibilityProbe::focused(window()).name, QStringLiteral("Seek"));
}

void TestVideoControls::speedKeysAndShortcutsOverview()
{
    QTest::keyClick(window(), Qt::Key_Greater, Qt::ShiftModifier);
    // The first Shift+> raises 1 to 1.25 and shows a speed note. The checks then rely on the speed
    // stopping at 2.0 however many presses go past it, and at 0.25 on the way down.
    QCOMPARE(m_fake->speed(), 1.25);
    QTRY_VERIFY(find(QStringLiteral("speedNote"))->isVisible());
    QCOMPARE(find(QStringLiteral("speedNoteText"))->property("text").toString(), QStringLiteral("Speed 1.25×"));
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(window(), Qt::Key_Greater, Qt::ShiftModifier);
    QCOMPARE(m_fake->speed(), 2.0);
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(window(), Qt::Key_Less, Qt::ShiftModifier);
    QCOMPARE(m_fake->speed(), 0.25);

    QTest::keyClick(window(), Qt::Key_Question, Qt::ShiftModifier);
    QObject *popup = nullptr;
    // The overview popup is created on demand, so the lookup is retried until it exists and then
    // until it is open.
    QTRY_VERIFY((popup = window()->findChild<QObject *>(QStringLiteral("shortcutsOverview"))));
    QTRY_VERIFY(popup->property("opened").toBool());
    // Escape here closes the popup only: full screen is not touched, and the focus returns to the
    // controls.
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());
    QTRY_VERIFY(find(QStringLiteral("materialDesktopVideoControls"))->hasActiveFocus());
    QVERIFY(!surface()->property("isFullScreen").toBool());
}

QUORVEL_TEST_MAIN(TestVideoControls)
#include "tst_video_controls.moc"
