#include "player/MpvHandle.h"

#include <QByteArray>
#include <QtGlobal>
#include <mpv/client.h>
#include <thread>

namespace {

void set(mpv_handle *h, const char *name, const char *value)
{
    mpv_set_option_string(h, name, value);
}

} // namespace

std::shared_ptr<MpvHandle> MpvHandle::create()
{
    mpv_handle *h = mpv_create();
    if (!h)
        return {};
    // Drawn through the render API inside the scene; no window, input or config of mpv's own.
    set(h, "vo", "libmpv");
    set(h, "config", "no");
    set(h, "terminal", "no");
    set(h, "input-default-bindings", "no");
    set(h, "input-vo-keyboard", "no");
    set(h, "osc", "no");
    set(h, "idle", "yes");
    // The last picture stays at the end instead of a black surface.
    set(h, "keep-open", "yes");
    // Contain fit on black, centred, low filter quality.
    set(h, "keepaspect", "yes");
    set(h, "background", "#000000");
    set(h, "video-align-x", "0");
    set(h, "video-align-y", "0");
    set(h, "scale", "bilinear");
    set(h, "dscale", "bilinear");
    set(h, "cscale", "bilinear");
    // A lesson streams from the network; a bounded cache keeps the process small.
    set(h, "cache", "yes");
    set(h, "demuxer-max-bytes", "48MiB");
    set(h, "demuxer-max-back-bytes", "16MiB");
    // Subtitles: white 32 pt, normal weight, no spacing, on black at alpha 0xAA, centred, inset 16/24.
    set(h, "sub-font-size", "32");
    set(h, "sub-color", "#FFFFFFFF");
    set(h, "sub-back-color", "#AA000000");
    set(h, "sub-border-size", "0");
    set(h, "sub-bold", "no");
    set(h, "sub-spacing", "0");
    set(h, "sub-align-x", "center");
    set(h, "sub-justify", "center");
    set(h, "sub-margin-x", "16");
    set(h, "sub-margin-y", "24");
    set(h, "sub-use-margins", "yes");
    // Tests and benchmarks run without a sound device.
    const QByteArray ao = qgetenv("MPV_AO");
    if (!ao.isEmpty())
        set(h, "ao", ao.constData());
    if (mpv_initialize(h) < 0) {
        mpv_terminate_destroy(h);
        return {};
    }
    return std::shared_ptr<MpvHandle>(new MpvHandle(h));
}

MpvHandle::~MpvHandle()
{
    mpv_handle *h = m_handle;
    std::thread([h] { mpv_terminate_destroy(h); }).detach();
}
