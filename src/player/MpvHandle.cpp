#include "player/MpvHandle.h"

#include "player/MpvApi.h"

#include <QByteArray>
#include <QtGlobal>
#include <thread>

std::shared_ptr<MpvHandle> MpvHandle::create()
{
    const MpvApi *mpv = MpvApi::load();
    if (!mpv)
        return {};
    mpv_handle *h = mpv->create();
    if (!h)
        return {};
    const auto set = [mpv, h](const char *name, const char *value) { mpv->set_option_string(h, name, value); };
    // Drawn through the render API inside the scene; no window, input or config of mpv's own.
    set("vo", "libmpv");
    set("config", "no");
    set("terminal", "no");
    set("input-default-bindings", "no");
    set("input-vo-keyboard", "no");
    set("osc", "no");
    set("idle", "yes");
    // The last picture stays at the end instead of a black surface.
    set("keep-open", "yes");
    // Contain fit on black, centred, low filter quality.
    set("keepaspect", "yes");
    set("background", "#000000");
    set("video-align-x", "0");
    set("video-align-y", "0");
    set("scale", "bilinear");
    set("dscale", "bilinear");
    set("cscale", "bilinear");
    // A lesson streams from the network; a bounded cache keeps the process small.
    set("cache", "yes");
    set("demuxer-max-bytes", "48MiB");
    set("demuxer-max-back-bytes", "16MiB");
    // Subtitles: white 32 pt, normal weight, no spacing, on black at alpha 0xAA, centred, inset 16/24.
    set("sub-font-size", "32");
    set("sub-color", "#FFFFFFFF");
    set("sub-back-color", "#AA000000");
    set("sub-border-size", "0");
    set("sub-bold", "no");
    set("sub-spacing", "0");
    set("sub-align-x", "center");
    set("sub-justify", "center");
    set("sub-margin-x", "16");
    set("sub-margin-y", "24");
    set("sub-use-margins", "yes");
    // Tests and benchmarks run without a sound device.
    const QByteArray ao = qgetenv("MPV_AO");
    if (!ao.isEmpty())
        set("ao", ao.constData());
    if (mpv->initialize(h) < 0) {
        mpv->terminate_destroy(h);
        return {};
    }
    return std::shared_ptr<MpvHandle>(new MpvHandle(mpv, h));
}

MpvHandle::~MpvHandle()
{
    mpv_handle *h = m_handle;
    const MpvApi *api = m_api;
    std::thread([api, h] { api->terminate_destroy(h); }).detach();
}
