#pragma once

#include "VolumeButtonState.h"
#include "player/Player.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The desktop controls' rules: when the bars show and go, the keyboard table, the
// double click, and the volume by wheel and by vertical drag. The layer draws
// from it and forwards the pointer; what only the surface can do (full screen,
// the subtitles' inset) goes out as requests.
class VideoControlsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Player *player READ player WRITE setPlayer NOTIFY playerChanged)
    // Whether the layer sits in the full-screen view (Escape leaves it only then).
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)
    // The bars are in the layer / shown (fading towards full opacity).
    Q_PROPERTY(bool mount READ mount NOTIFY mountChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    // Milliseconds from the last movement (or the end of a seek) to hiding.
    Q_PROPERTY(int hideAfter READ hideAfter WRITE setHideAfter NOTIFY hideAfterChanged)
    Q_PROPERTY(bool hidePending READ hidePending NOTIFY hidePendingChanged)
    // Two taps closer than this many milliseconds toggle full screen.
    Q_PROPERTY(int doubleTapInterval READ doubleTapInterval CONSTANT)
    // How far (pixels) a press must travel before it is a drag and no longer a tap.
    Q_PROPERTY(double dragThreshold READ dragThreshold WRITE setDragThreshold NOTIFY dragThresholdChanged)
    // The volume button's rules while it is shown; the mute key goes through them.
    Q_PROPERTY(VolumeButtonState *volumeButton READ volumeButton WRITE setVolumeButton NOTIFY volumeButtonChanged)
    // Subtitle inset at the bottom with the bars hidden, and how far they lift.
    Q_PROPERTY(double subtitleInset READ subtitleInset CONSTANT)
    Q_PROPERTY(double subtitleVerticalShiftOffset READ subtitleVerticalShiftOffset CONSTANT)

public:
    explicit VideoControlsState(QObject *parent = nullptr);

    Player *player() const { return m_player; }
    void setPlayer(Player *player);
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool fullScreen);
    bool mount() const { return m_mount; }
    bool visible() const { return m_visible; }
    bool buffering() const { return m_buffering; }
    int hideAfter() const { return m_hideAfter; }
    void setHideAfter(int ms);
    bool hidePending() const { return !m_hideTimers.isEmpty(); }
    int doubleTapInterval() const { return 400; }
    double dragThreshold() const { return m_dragThreshold; }
    void setDragThreshold(double pixels);
    VolumeButtonState *volumeButton() const { return m_volumeButton; }
    void setVolumeButton(VolumeButtonState *button);
    double subtitleInset() const { return 24; }
    double subtitleVerticalShiftOffset() const { return 56; }

    // The playback speeds that the speed keys step through.
    static const QList<double> &speeds();

    // The pointer entered the layer / moved over it with no button pressed / left it.
    // (In QML a name starting with "on" would read as a signal handler.)
    Q_INVOKABLE void enter();
    Q_INVOKABLE void hover();
    Q_INVOKABLE void exit();
    // The bars' fade ended.
    Q_INVOKABLE void fadeFinished();
    // A press on the seek bar begins / ends.
    Q_INVOKABLE void seekStart();
    Q_INVOKABLE void seekEnd();
    // Keyboard activity inside the bars counts as movement: they stay.
    Q_INVOKABLE void keepShown();

    // A press, its moves and its release over the layer (the seek bar included).
    Q_INVOKABLE void pointerPressed(double x, double y);
    Q_INVOKABLE void pointerMoved(double x, double y);
    Q_INVOKABLE void pointerReleased();
    // A tap released over the layer.
    Q_INVOKABLE void tap();
    // A wheel step of vertical amount `dy` (negative: up, louder).
    Q_INVOKABLE void wheel(double dy);
    // A key with its Qt::KeyboardModifiers; true when it was one of the controls' keys.
    Q_INVOKABLE bool handleKey(int key, int modifiers);

signals:
    void playerChanged();
    void fullScreenChanged();
    void mountChanged();
    void visibleChanged();
    void bufferingChanged();
    void hideAfterChanged();
    void hidePendingChanged();
    void dragThresholdChanged();
    void volumeButtonChanged();

    void toggleFullScreenRequested();
    void exitFullScreenRequested();
    // The subtitles' bottom inset to set on the surface.
    void subtitleInsetRequested(double bottom);
    // The playback speed was changed by key; for a short note on screen.
    void speedStepped(double speed);
    void shortcutsRequested();

private:
    void show();
    void hide();
    void startHideTimer();
    void cancelHideTimer();
    void setMount(bool mount);
    void setVisible(bool visible);
    void seekBy(double seconds);
    void changeVolumeBy(double step);
    void stepSpeed(int direction);

    QPointer<Player> m_player;
    bool m_fullScreen = false;
    bool m_mount = false;
    bool m_visible = false;
    bool m_buffering = false;
    int m_hideAfter = 3000;
    // The pending auto-hide is the last one; an earlier one left running by a seek's end still fires.
    QList<QTimer *> m_hideTimers;
    QPointer<QTimer> m_hideTimer;
    QElapsedTimer m_lastTap;
    double m_dragThreshold;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    QPointF m_lastAt;
    QPointer<VolumeButtonState> m_volumeButton;
    // The mute key's rules while the bars, and so the volume button, are away.
    VolumeButtonState m_keyboardVolume;
};
