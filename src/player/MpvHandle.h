#pragma once

#include <memory>

struct mpv_handle;
struct MpvApi;

// One mpv core, shared by the player and the video output that draws it. The
// output's render context must be freed before the core goes, so the output
// holds a reference while it has one. The last reference to go destroys the core
// on a thread of its own: destroying waits for the engine, and no window may wait.
class MpvHandle
{
public:
    // A configured, initialised core; nothing when the engine cannot start.
    static std::shared_ptr<MpvHandle> create();
    ~MpvHandle();

    mpv_handle *get() const { return m_handle; }
    // The library's functions; loaded, since the core exists.
    const MpvApi &api() const { return *m_api; }

    MpvHandle(const MpvHandle &) = delete;
    MpvHandle &operator=(const MpvHandle &) = delete;

private:
    MpvHandle(const MpvApi *api, mpv_handle *handle) : m_api(api), m_handle(handle) {}

    const MpvApi *m_api;
    mpv_handle *m_handle;
};
