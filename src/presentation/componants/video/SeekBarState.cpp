/*
 * Mirrors the player's position, duration and buffer for the seek bar and turns pointer input into
 * a seek. pointAt tracks the pointer's fraction of the width, pointerDown freezes the incoming
 * positions, and pointerUp seeks to that fraction of the duration. Every change goes out through
 * the single changed signal.
 */
#include "SeekBarState.h"

#include <cmath>

namespace {

qint64 microseconds(double seconds)
{
    return std::llround(seconds * 1e6);
}

} // namespace

void SeekBarState::setPlayer(Player *player)
{
    // Subscribed once; a later player is not taken.
    if (m_player || !player)
        return;
    m_player = player;
    m_position = player->position();
    m_duration = player->duration();
    m_buffer = player->buffer();
    connect(player, &Player::playingChanged, this, &SeekBarState::changed);
    connect(player, &Player::completedChanged, this, [this] {
        m_position = 0;
        emit changed();
    });
    connect(player, &Player::positionChanged, this, [this] {
        // While the bar is pressed, incoming positions are ignored so that the bar keeps following
        // the pointer.
        if (!m_click)
            m_position = m_player->position();
        emit changed();
    });
    connect(player, &Player::durationChanged, this, [this] {
        m_duration = m_player->duration();
        emit changed();
    });
    connect(player, &Player::bufferChanged, this, [this] {
        m_buffer = m_player->buffer();
        emit changed();
    });
    emit playerChanged();
    emit changed();
}

void SeekBarState::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    emit widthChanged();
}

double SeekBarState::fraction(double value) const
{
    // Both values are cut to whole milliseconds; e.g. 30 s of 120 s gives 0.25, and anything under
    // 1 ms reads as 0.
    const qint64 part = microseconds(value) / 1000;
    const qint64 whole = microseconds(m_duration) / 1000;
    if (part == 0 || whole == 0)
        return 0;
    return std::clamp(double(part) / double(whole), 0.0, 1.0);
}

void SeekBarState::pointAt(double x)
{
    m_hover = true;
    m_slider = m_width > 0 ? std::clamp(x / m_width, 0.0, 1.0) : 0;
    emit changed();
}

void SeekBarState::exit()
{
    m_hover = false;
    m_slider = 0;
    emit changed();
}

void SeekBarState::pointerDown()
{
    emit seekStart();
    m_click = true;
    emit changed();
}

void SeekBarState::pointerUp()
{
    emit seekEnd();
    m_click = false;
    emit changed();
    // e.g. a duration of 200 s and a slider of 0.5 seek to 100 s; the bar's position is set to the
    // target at once rather than from the player's next report.
    const double target = double(std::llround(double(microseconds(m_duration)) * m_slider)) / 1e6;
    if (m_player)
        m_player->seekTo(target);
    m_position = target;
    emit changed();
}
