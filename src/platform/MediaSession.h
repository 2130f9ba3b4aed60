#pragma once

#include <QString>
#include <functional>
#include <memory>

// The desktop's media controls (media keys, the media widget, the lock screen)
// for one open lesson: they show its title and state and call back to play,
// pause and move. Going away takes the lesson off the desktop's controls.
class MediaSession
{
public:
    // What the desktop may ask for; positions in seconds.
    struct Handlers
    {
        std::function<void()> play;
        std::function<void()> pause;
        std::function<void()> playOrPause;
        std::function<void()> stop;
        std::function<void()> next;
        std::function<void()> previous;
        std::function<void(double)> seekTo;
    };

    virtual ~MediaSession() = default;
    virtual void setTitle(const QString &title) = 0;
    virtual void setPlaying(bool playing) = 0;
    virtual void setDuration(double seconds) = 0;
    // Read by the desktop when it asks; not announced on every change.
    virtual void setPosition(double seconds) = 0;

    // The one for this platform; one that does nothing where the desktop has none.
    static std::unique_ptr<MediaSession> create(Handlers handlers);
};
