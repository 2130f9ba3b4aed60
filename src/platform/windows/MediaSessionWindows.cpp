#include "platform/MediaSession.h"

namespace {

// The system media controls are not wired yet: a lesson is played from the window.
class NoMediaSession : public MediaSession
{
public:
    void setTitle(const QString &) override {}
    void setPlaying(bool) override {}
    void setDuration(double) override {}
    void setPosition(double) override {}
};

} // namespace

std::unique_ptr<MediaSession> MediaSession::create(Handlers)
{
    return std::make_unique<NoMediaSession>();
}
