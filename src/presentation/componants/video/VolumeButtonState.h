#pragma once

#include "player/Player.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The volume button's rules: the icon by volume, the mute toggle that remembers
// the volume it took away, the slider and the wheel. A fresh button starts
// unmuted with nothing remembered.
class VolumeButtonState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Player *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool hover READ hover WRITE setHover NOTIFY hoverChanged)
    Q_PROPERTY(bool mute READ mute NOTIFY muteChanged)
    Q_PROPERTY(double rememberedVolume READ rememberedVolume NOTIFY muteChanged)
    Q_PROPERTY(Icon icon READ icon NOTIFY volumeChanged)

public:
    enum Icon { VolumeOff, VolumeDown, VolumeUp };
    Q_ENUM(Icon)

    using QObject::QObject;

    Player *player() const { return m_player; }
    void setPlayer(Player *player);
    double volume() const { return m_volume; }
    bool hover() const { return m_hover; }
    void setHover(bool hover);
    bool mute() const { return m_mute; }
    double rememberedVolume() const { return m_rememberedVolume; }
    Icon icon() const;

    // The icon button was pressed.
    Q_INVOKABLE void toggleMute();
    // The slider was moved to `value`.
    Q_INVOKABLE void slide(double value);
    // A wheel step of vertical amount `dy` (negative: up, louder).
    Q_INVOKABLE void wheel(double dy);

signals:
    void playerChanged();
    void volumeChanged();
    void hoverChanged();
    void muteChanged();

private:
    QCoro::Task<> doToggleMute();
    QCoro::Task<> doSlide(double value);

    QPointer<Player> m_player;
    double m_volume = 0;
    bool m_hover = false;
    bool m_mute = false;
    double m_rememberedVolume = 0;
};
