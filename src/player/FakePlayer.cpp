/*
 * Each overridden operation first goes through record, which appends its text to the call log and
 * notifies, and then applies its effect to the cached values at once. Once release has marked the
 * player released, record refuses, so later calls are neither logged nor applied. next and
 * previous are only logged.
 */
#include "player/FakePlayer.h"

FakePlayer::FakePlayer(QObject *parent)
    : Player(parent)
{
}

void FakePlayer::clearCalls()
{
    m_calls.clear();
    emit callsChanged();
}

bool FakePlayer::record(const QString &call)
{
    if (released())
        return false;
    m_calls.append(call);
    emit callsChanged();
    return true;
}

QCoro::Task<> FakePlayer::open(QString link)
{
    // Opening replaces the playlist with the single link and starts from position 0, playing and
    // not completed.
    if (!record(QStringLiteral("open ") + link))
        co_return;
    setPlaylist({link});
    setCompleted(false);
    setPosition(0);
    setPlaying(true);
}

QCoro::Task<> FakePlayer::stop()
{
    if (!record(QStringLiteral("stop")))
        co_return;
    setPlaying(false);
    setPlaylist({});
    setPosition(0);
    setDuration(0);
}

QCoro::Task<> FakePlayer::seek(double seconds)
{
    if (record(QStringLiteral("seek %1").arg(seconds)))
        setPosition(seconds);
    co_return;
}

QCoro::Task<> FakePlayer::setVolume(double volume)
{
    if (record(QStringLiteral("volume %1").arg(volume)))
        setVolumeValue(volume);
    co_return;
}

void FakePlayer::setSpeed(double speed)
{
    if (record(QStringLiteral("speed %1").arg(speed)))
        setSpeedValue(speed);
}

void FakePlayer::play()
{
    // Playing only becomes true when the playlist has entries; for example, play after stop stays
    // not playing.
    if (record(QStringLiteral("play")))
        setPlaying(!playlist().isEmpty());
}

void FakePlayer::pause()
{
    if (record(QStringLiteral("pause")))
        setPlaying(false);
}

void FakePlayer::playOrPause()
{
    if (record(QStringLiteral("playOrPause")))
        setPlaying(!playing() && !playlist().isEmpty());
}

void FakePlayer::next()
{
    record(QStringLiteral("next"));
}

void FakePlayer::previous()
{
    record(QStringLiteral("previous"));
}

void FakePlayer::release()
{
    if (!record(QStringLiteral("release")))
        return;
    setPlaying(false);
    markReleased();
}
