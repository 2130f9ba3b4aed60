#pragma once

#include <mpv/client.h>
#include <mpv/render_gl.h>

// The functions of libmpv the player uses, resolved when video is first needed.
// The client does not link libmpv: loading it and its many dependencies at
// process start cost more than all of Qt's own libraries.
#define QUORVEL_MPV_FUNCTIONS(X)                                                                              \
    X(create) X(initialize) X(terminate_destroy) X(set_option_string) X(set_property_async)                 \
    X(command_async) X(observe_property) X(set_wakeup_callback) X(wait_event) X(error_string)                \
    X(render_context_create) X(render_context_free) X(render_context_render)                                 \
    X(render_context_set_update_callback) X(render_context_update)

struct MpvApi {
#define QUORVEL_MPV_MEMBER(name) decltype(&::mpv_##name) name = nullptr;
    QUORVEL_MPV_FUNCTIONS(QUORVEL_MPV_MEMBER)
#undef QUORVEL_MPV_MEMBER

    // The library, loaded once for the process (from any thread); nothing when it
    // is missing or lacks a function. The first call carries the loading cost.
    static const MpvApi *load();
};
