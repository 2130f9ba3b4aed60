#pragma once

#include "player/Player.h"

#include <QtQml/qqmlregistration.h>

// A player without an engine, for the controls' tests: operations are recorded
// in `calls` and applied to the cached values at once; the report*() methods play
// the engine's part and drive the streams.
class FakePlayer : public Player
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    explicit FakePlayer(QObject *parent = nullptr);

    QStringList calls() const { return m_calls; }
    Q_INVOKABLE void clearCalls();

    QCoro::Task<> open(QString link) override;
    QCoro::Task<> stop() override;
    QCoro::Task<> seek(double seconds) override;
    QCoro::Task<> setVolume(double volume) override;
    void setSpeed(double speed) override;
    void play() override;
    void pause() override;
    void playOrPause() override;
    void next() override;
    void previous() override;
    void release() override;

    Q_INVOKABLE void reportPlaylist(const QStringList &links) { setPlaylist(links); }
    Q_INVOKABLE void reportPlaying(bool playing) { setPlaying(playing); }
    Q_INVOKABLE void reportCompleted(bool completed) { setCompleted(completed); }
    Q_INVOKABLE void reportPosition(double seconds) { setPosition(seconds); }
    Q_INVOKABLE void reportDuration(double seconds) { setDuration(seconds); }
    Q_INVOKABLE void reportVolume(double volume) { setVolumeValue(volume); }
    Q_INVOKABLE void reportBuffering(bool buffering) { setBuffering(buffering); }
    Q_INVOKABLE void reportBuffer(double seconds) { setBuffer(seconds); }
    Q_INVOKABLE void reportSpeed(double speed) { setSpeedValue(speed); }

signals:
    void callsChanged();

private:
    bool record(const QString &call);

    QStringList m_calls;
};
