#pragma once

#include "player/Player.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The seek bar's own copy of where playback stands, and its pointer rules: the
// hovered fraction, a press that makes the played part follow the pointer, and
// the seek on release. Times are in the player's seconds.
class SeekBarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Set once, when the bar is built; the copies start from its current state.
    Q_PROPERTY(Player *player READ player WRITE setPlayer NOTIFY playerChanged)
    // The line's width; pointer offsets are fractions of it.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(bool hover READ hover NOTIFY changed)
    Q_PROPERTY(bool click READ click NOTIFY changed)
    Q_PROPERTY(double slider READ slider NOTIFY changed)
    Q_PROPERTY(double position READ position NOTIFY changed)
    Q_PROPERTY(double duration READ duration NOTIFY changed)
    Q_PROPERTY(double buffer READ buffer NOTIFY changed)
    Q_PROPERTY(double positionPercent READ positionPercent NOTIFY changed)
    Q_PROPERTY(double bufferPercent READ bufferPercent NOTIFY changed)
    // The fraction the played part and the thumb show: the pointer's while pressed.
    Q_PROPERTY(double playedFraction READ playedFraction NOTIFY changed)

public:
    using QObject::QObject;

    Player *player() const { return m_player; }
    void setPlayer(Player *player);
    double width() const { return m_width; }
    void setWidth(double width);
    bool hover() const { return m_hover; }
    bool click() const { return m_click; }
    double slider() const { return m_slider; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    double buffer() const { return m_buffer; }
    double positionPercent() const { return fraction(m_position); }
    double bufferPercent() const { return fraction(m_buffer); }
    double playedFraction() const { return m_click ? m_slider : positionPercent(); }

    // The pointer entered, hovers or moves pressed at offset x.
    Q_INVOKABLE void pointAt(double x);
    Q_INVOKABLE void exit();
    Q_INVOKABLE void pointerDown();
    Q_INVOKABLE void pointerUp();

signals:
    void playerChanged();
    void widthChanged();
    void changed();
    void seekStart();
    void seekEnd();

private:
    double fraction(double value) const;

    QPointer<Player> m_player;
    double m_width = 0;
    bool m_hover = false;
    bool m_click = false;
    double m_slider = 0;
    double m_position = 0;
    double m_duration = 0;
    double m_buffer = 0;
};
