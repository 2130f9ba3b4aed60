#pragma once

#include "player/Player.h"

#include <QHash>
#include <QList>
#include <coroutine>
#include <memory>
#include <QtQml/qqmlregistration.h>

class MpvHandle;
struct mpv_event;

// The player on libmpv. Nothing here waits for the engine: commands go out
// asynchronously and their replies, like the observed properties, come back as
// events drained on the user-interface thread.
class MpvPlayer : public Player
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MpvPlayer(QObject *parent = nullptr);
    ~MpvPlayer() override;

    // False when the engine could not be created; every operation then does nothing.
    bool isValid() const { return m_handle != nullptr; }
    // For the video output; nothing once released.
    std::shared_ptr<MpvHandle> handle() const { return m_handle; }
    // The video output reports whether its render context exists: items are only
    // loaded once it does, or the engine would give up on video for them.
    void setRenderAttached(bool attached);
    bool renderAttached() const { return m_renderAttached; }
    // Sets an engine property without waiting (e.g. the subtitles' margin).
    void setPropertyAsync(const char *name, const QString &value);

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

signals:
    void renderAttachedChanged();

private:
    // Suspends the caller until the engine replies to request `id` (or the player is released).
    struct Reply {
        MpvPlayer *player;
        quint64 id;
        bool await_ready() const noexcept { return id == 0; }
        void await_suspend(std::coroutine_handle<> h) { player->m_waiting.insert(id, h); }
        void await_resume() const noexcept {}
    };
    // Suspends the caller until the render context exists (or the player is released).
    struct RenderReady {
        MpvPlayer *player;
        bool await_ready() const noexcept { return player->m_renderAttached || player->released(); }
        void await_suspend(std::coroutine_handle<> h) { player->m_waitingForRender.append(h); }
        void await_resume() const noexcept {}
    };

    // Suspends the caller until the item being loaded is ready or failed (or the player is released).
    struct Loaded {
        MpvPlayer *player;
        bool await_ready() const noexcept { return !player->m_loading || player->released(); }
        void await_suspend(std::coroutine_handle<> h) { player->m_waitingForLoad.append(h); }
        void await_resume() const noexcept {}
    };

    quint64 command(const QList<QByteArray> &args);
    quint64 setFlag(const char *name, bool value);
    Q_INVOKABLE void drainEvents();
    void handleEvent(const mpv_event &event);
    void updatePlaying();
    void resume(quint64 id);
    void resumeAll();
    void setLoading(bool loading);

    std::shared_ptr<MpvHandle> m_handle;
    quint64 m_nextId = 1;
    QHash<quint64, std::coroutine_handle<>> m_waiting;
    QList<std::coroutine_handle<>> m_waitingForRender;
    QList<std::coroutine_handle<>> m_waitingForLoad;
    bool m_renderAttached = false;
    bool m_paused = false;
    bool m_loaded = false;
    bool m_loading = false; // an item was asked for and has not loaded or failed yet
    bool m_eof = false;
};
