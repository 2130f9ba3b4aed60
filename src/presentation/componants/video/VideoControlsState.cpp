/*
 * Keeps the state of the video controls and maps input to player actions. show mounts and shows
 * the controls, asks for the subtitles to move up, and restarts a single-shot hide timer. hide and
 * fadeFinished undo this in two steps, so a fade can run before the controls unmount. Pointer
 * presses become taps (two within the double-tap interval toggle full screen) or vertical drags
 * that change the volume. handleKey maps keys to playback, seeking, volume, speed and full-screen
 * actions. The player is taken only once.
 */
#include "VideoControlsState.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <algorithm>

namespace {

constexpr Qt::KeyboardModifiers kHeldModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

// The drag threshold starts at the platform's drag distance and can be changed through
// setDragThreshold.
VideoControlsState::VideoControlsState(QObject *parent)
    : QObject(parent)
    , m_dragThreshold(QGuiApplication::styleHints()->startDragDistance())
{
    // Started here so that the first tap has a time to measure from.
    m_lastTap.start();
}

void VideoControlsState::setPlayer(Player *player)
{
    // Subscribed once, the first time the controls are attached.
    if (m_player || !player)
        return;
    m_player = player;
    m_buffering = player->buffering();
    // The keyboard volume state gets the same player; it serves the M key when no volume button is
    // set.
    m_keyboardVolume.setPlayer(player);
    connect(player, &Player::bufferingChanged, this, [this] {
        m_buffering = m_player->buffering();
        emit bufferingChanged();
    });
    emit playerChanged();
    emit bufferingChanged();
}

void VideoControlsState::setFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    emit fullScreenChanged();
}

void VideoControlsState::setHideAfter(int ms)
{
    if (ms == m_hideAfter)
        return;
    m_hideAfter = ms;
    emit hideAfterChanged();
}

void VideoControlsState::setDragThreshold(double pixels)
{
    if (pixels == m_dragThreshold)
        return;
    m_dragThreshold = pixels;
    emit dragThresholdChanged();
}

void VideoControlsState::setVolumeButton(VolumeButtonState *button)
{
    if (button == m_volumeButton)
        return;
    m_volumeButton = button;
    emit volumeButtonChanged();
}

const QList<double> &VideoControlsState::speeds()
{
    static const QList<double> steps{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
    return steps;
}

void VideoControlsState::setMount(bool mount)
{
    if (mount == m_mount)
        return;
    m_mount = mount;
    emit mountChanged();
}

void VideoControlsState::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}

void VideoControlsState::startHideTimer()
{
    // Each show makes a new timer and tracks it in m_hideTimers; only the latest one is held in
    // m_hideTimer for cancelling.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        m_hideTimers.removeOne(timer);
        // Deleted later because the timer is still emitting timeout.
        timer->deleteLater();
        emit hidePendingChanged();
        hide();
    });
    m_hideTimers.append(timer);
    m_hideTimer = timer;
    timer->start(m_hideAfter);
    emit hidePendingChanged();
}

void VideoControlsState::cancelHideTimer()
{
    if (!m_hideTimer)
        return;
    m_hideTimers.removeOne(m_hideTimer);
    delete m_hideTimer;
    emit hidePendingChanged();
}

void VideoControlsState::show()
{
    setMount(true);
    setVisible(true);
    // The subtitles are raised by the controls' shift while the controls are shown, and hide drops
    // them back to their plain inset.
    emit subtitleInsetRequested(subtitleInset() + subtitleVerticalShiftOffset());
    // Cancel, then start, so each show pushes the hide deadline back to hideAfter from now.
    cancelHideTimer();
    startHideTimer();
}

void VideoControlsState::hide()
{
    setVisible(false);
    emit subtitleInsetRequested(subtitleInset());
}

void VideoControlsState::enter()
{
    show();
}

void VideoControlsState::hover()
{
    show();
}

void VideoControlsState::exit()
{
    hide();
    cancelHideTimer();
}

void VideoControlsState::fadeFinished()
{
    // Unmounts only if the controls were not shown again while they faded out.
    if (!m_visible)
        setMount(false);
}

void VideoControlsState::seekStart()
{
    cancelHideTimer();
}

void VideoControlsState::seekEnd()
{
    startHideTimer();
}

void VideoControlsState::keepShown()
{
    // Does nothing once the controls are unmounted, so it cannot bring them back from fully
    // hidden.
    if (m_mount)
        show();
}

void VideoControlsState::pointerPressed(double x, double y)
{
    m_pressed = true;
    m_dragging = false;
    m_pressAt = m_lastAt = QPointF(x, y);
}

void VideoControlsState::pointerMoved(double x, double y)
{
    if (!m_pressed)
        return;
    const QPointF at(x, y);
    if (!m_dragging) {
        // Up or down past the threshold makes it a drag; sideways only ends the tap.
        if (qAbs(y - m_pressAt.y()) >= m_dragThreshold)
            m_dragging = true;
        else if (qAbs(x - m_pressAt.x()) >= m_dragThreshold)
            m_pressed = false;
        else
            return;
        if (!m_dragging)
            return;
    }
    // Each move past the threshold steps the volume by 5 in the move's direction, whatever the
    // distance: down lowers it, up raises it.
    const double dy = y - m_lastAt.y();
    m_lastAt = at;
    if (dy > 0)
        changeVolumeBy(-5);
    else if (dy < 0)
        changeVolumeBy(5);
}

void VideoControlsState::pointerReleased()
{
    // A press that moved sideways past the threshold, or that became a drag, is not a tap.
    const bool wasTap = m_pressed && !m_dragging;
    m_pressed = false;
    m_dragging = false;
    if (wasTap)
        tap();
}

void VideoControlsState::tap()
{
    const qint64 since = m_lastTap.restart();
    // e.g. with a 400 ms interval, a tap 250 ms after the previous one toggles full screen; every
    // tap restarts the clock.
    if (since < doubleTapInterval())
        emit toggleFullScreenRequested();
}

void VideoControlsState::wheel(double dy)
{
    // Wheel down (positive dy) lowers the volume by 5 per event, the same direction rule as a
    // drag.
    if (dy > 0)
        changeVolumeBy(-5);
    else if (dy < 0)
        changeVolumeBy(5);
}

void VideoControlsState::seekBy(double seconds)
{
    // Read at the moment of the key and passed on unclamped.
    m_player->seekTo(m_player->position() + seconds);
}

void VideoControlsState::changeVolumeBy(double step)
{
    // The volume stays within 0..100; e.g. 98 plus 5 sets 100.
    if (m_player)
        m_player->changeVolume(std::clamp(m_player->volume() + step, 0.0, 100.0));
}

void VideoControlsState::stepSpeed(int direction)
{
    const QList<double> &steps = speeds();
    const double now = m_player->speed();
    double next = now;
    if (direction > 0) {
        // The 1e-9 margins treat a speed equal to a step as being on it; e.g. 1.0 steps up to 1.25
        // and down to 0.75, while 1.1 goes up to 1.25 or down to 1.0.
        auto it = std::upper_bound(steps.begin(), steps.end(), now + 1e-9);
        next = it == steps.end() ? steps.last() : *it;
    } else {
        auto it = std::lower_bound(steps.begin(), steps.end(), now - 1e-9);
        next = it == steps.begin() ? steps.first() : *(it - 1);
    }
    if (next != now)
        m_player->setSpeed(next);
    // Emitted even when the speed stays put at either end, e.g. when stepping up from 2.0.
    emit speedStepped(next);
}

bool VideoControlsState::handleKey(int key, int modifiers)
{
    if (!m_player)
        return false;
    // Only Shift, Control, Alt and Meta count; keypad and other modifier bits are masked out.
    const Qt::KeyboardModifiers held = Qt::KeyboardModifiers(modifiers) & kHeldModifiers;
    if (held == Qt::ShiftModifier) {
        // Characters typed with Shift, whatever the layout puts them on.
        switch (key) {
        case Qt::Key_Greater:
        case Qt::Key_Period: stepSpeed(1); return true;
        case Qt::Key_Less:
        case Qt::Key_Comma: stepSpeed(-1); return true;
        case Qt::Key_Question: emit shortcutsRequested(); return true;
        default: return false;
        }
    }
    // Any other combination of held modifiers leaves the key unhandled.
    if (held != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_MediaPlay: m_player->play(); break;
    case Qt::Key_MediaPause: m_player->pause(); break;
    case Qt::Key_MediaTogglePlayPause: m_player->playOrPause(); break;
    case Qt::Key_MediaNext: m_player->next(); break;
    case Qt::Key_MediaPrevious: m_player->previous(); break;
    case Qt::Key_Space: m_player->playOrPause(); break;
    case Qt::Key_K: m_player->playOrPause(); break;
    case Qt::Key_J: seekBy(-10); break;
    case Qt::Key_I: seekBy(10); break;
    case Qt::Key_L: seekBy(10); break;
    case Qt::Key_Left: seekBy(-2); break;
    case Qt::Key_Right: seekBy(2); break;
    case Qt::Key_Up: changeVolumeBy(5); break;
    case Qt::Key_Down: changeVolumeBy(-5); break;
    // M toggles mute on the volume button when one is set, and otherwise on the keyboard volume
    // state.
    case Qt::Key_M: (m_volumeButton ? m_volumeButton.data() : &m_keyboardVolume)->toggleMute(); break;
    case Qt::Key_F: emit toggleFullScreenRequested(); break;
    case Qt::Key_Escape:
        // Taken either way: outside full screen it does nothing, not even go back.
        if (m_fullScreen)
            emit exitFullScreenRequested();
        break;
    case Qt::Key_F1: emit shortcutsRequested(); break;
    default: return false;
    }
    return true;
}
