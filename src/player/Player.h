#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The media player as the player view and its controls see it. Positions, durations
// and the buffer are in seconds. Every property is a cached value whose change
// signal is its stream: it fires only when the value differs from the one before.
// The awaitable operations complete when the engine has done them; after release()
// every operation does nothing and completes at once.
class Player : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A player is made by its view")
    Q_PROPERTY(QStringList playlist READ playlist NOTIFY playlistChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY completedChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(double buffer READ buffer NOTIFY bufferChanged)
    // Playback rate, 1 for normal speed.
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(bool released READ released NOTIFY releasedChanged)

public:
    using QObject::QObject;

    QStringList playlist() const { return m_playlist; }
    bool playing() const { return m_playing; }
    bool completed() const { return m_completed; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    double volume() const { return m_volume; }
    bool buffering() const { return m_buffering; }
    double buffer() const { return m_buffer; }
    double speed() const { return m_speed; }
    bool released() const { return m_released; }

    // The playlist becomes this one item and it plays from the start, also when paused before.
    virtual QCoro::Task<> open(QString link) = 0;
    // Playback stops and the item is unloaded.
    virtual QCoro::Task<> stop() = 0;
    // Targets below zero or past the end are passed on as they are.
    virtual QCoro::Task<> seek(double seconds) = 0;
    // 0 to 100.
    virtual QCoro::Task<> setVolume(double volume) = 0;

    // Playback rate, 1 for normal speed.
    Q_INVOKABLE virtual void setSpeed(double speed) = 0;
    Q_INVOKABLE virtual void play() = 0;
    Q_INVOKABLE virtual void pause() = 0;
    Q_INVOKABLE virtual void playOrPause() = 0;
    Q_INVOKABLE virtual void next() = 0;
    Q_INVOKABLE virtual void previous() = 0;
    // Stops and frees the engine without blocking; nothing of it is awaited.
    Q_INVOKABLE virtual void release() = 0;

    // For QML, which cannot await: the same operations, fire and forget.
    Q_INVOKABLE void seekTo(double seconds) { seek(seconds); }
    Q_INVOKABLE void changeVolume(double volume) { setVolume(volume); }

signals:
    void playlistChanged();
    void playingChanged();
    void completedChanged();
    void positionChanged();
    void durationChanged();
    void volumeChanged();
    void bufferingChanged();
    void bufferChanged();
    void speedChanged();
    void releasedChanged();

protected:
    // Implementations report engine values through these; each signals only a change.
    void setPlaylist(const QStringList &v) { if (v != m_playlist) { m_playlist = v; emit playlistChanged(); } }
    void setPlaying(bool v) { if (v != m_playing) { m_playing = v; emit playingChanged(); } }
    void setCompleted(bool v) { if (v != m_completed) { m_completed = v; emit completedChanged(); } }
    void setPosition(double v) { if (v != m_position) { m_position = v; emit positionChanged(); } }
    void setDuration(double v) { if (v != m_duration) { m_duration = v; emit durationChanged(); } }
    void setVolumeValue(double v) { if (v != m_volume) { m_volume = v; emit volumeChanged(); } }
    void setBuffering(bool v) { if (v != m_buffering) { m_buffering = v; emit bufferingChanged(); } }
    void setBuffer(double v) { if (v != m_buffer) { m_buffer = v; emit bufferChanged(); } }
    void setSpeedValue(double v) { if (v != m_speed) { m_speed = v; emit speedChanged(); } }
    void markReleased() { if (!m_released) { m_released = true; emit releasedChanged(); } }

private:
    QStringList m_playlist;
    bool m_playing = false;
    bool m_completed = false;
    double m_position = 0;
    double m_duration = 0;
    double m_volume = 100;
    bool m_buffering = false;
    double m_buffer = 0;
    double m_speed = 1;
    bool m_released = false;
};
