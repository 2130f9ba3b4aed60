/*
 * Keeps a local copy of the player's volume and changes it by mute toggle, slider and wheel. The
 * mute and slider paths are coroutines that await the player's setVolume and check that this
 * object still exists before touching its state.
 */
#include "VolumeButtonState.h"

#include <algorithm>

void VolumeButtonState::setPlayer(Player *player)
{
    // The player is bound once: a later call, or a null player, is ignored, so the connection
    // below is never made twice.
    if (m_player || !player)
        return;
    m_player = player;
    m_volume = player->volume();
    connect(player, &Player::volumeChanged, this, [this] {
        m_volume = m_player->volume();
        emit volumeChanged();
    });
    emit playerChanged();
    emit volumeChanged();
}

void VolumeButtonState::setHover(bool hover)
{
    if (hover == m_hover)
        return;
    m_hover = hover;
    emit hoverChanged();
}

VolumeButtonState::Icon VolumeButtonState::icon() const
{
    // Thresholds: 0 is off, 30 is down, 50 and above is up.
    if (m_volume == 0)
        return VolumeOff;
    return m_volume < 50 ? VolumeDown : VolumeUp;
}

void VolumeButtonState::toggleMute()
{
    // The task is dropped unawaited and runs on by itself past its first suspension.
    doToggleMute();
}

QCoro::Task<> VolumeButtonState::doToggleMute()
{
    QPointer<VolumeButtonState> self(this);
    QPointer<Player> player = m_player;
    if (!player)
        co_return;
    // Muted restores the remembered volume; a nonzero volume is remembered and set to 0; an
    // unmuted 0 jumps to 100, remembers 100 and stays unmuted.
    if (m_mute) {
        co_await player->setVolume(m_rememberedVolume);
        if (!self)
            co_return;
        m_mute = false;
    } else if (m_volume != 0) {
        m_rememberedVolume = m_volume;
        co_await player->setVolume(0);
        if (!self)
            co_return;
        m_mute = true;
    } else {
        m_rememberedVolume = 100;
        co_await player->setVolume(100);
        if (!self)
            co_return;
    }
    emit muteChanged();
}

void VolumeButtonState::slide(double value)
{
    doSlide(value);
}

QCoro::Task<> VolumeButtonState::doSlide(double value)
{
    QPointer<VolumeButtonState> self(this);
    QPointer<Player> player = m_player;
    if (!player)
        co_return;
    co_await player->setVolume(std::clamp(value, 0.0, 100.0));
    if (!self)
        co_return;
    // Any slide clears mute, even one to 0.
    m_mute = false;
    emit muteChanged();
}

void VolumeButtonState::wheel(double dy)
{
    if (!m_player || dy == 0)
        return;
    // Steps of 5 from the local copy, clamped: at 98 a step up asks for 103 and sends 100. Mute is
    // left as it was.
    m_player->changeVolume(std::clamp(m_volume + (dy < 0 ? 5 : -5), 0.0, 100.0));
}
