#include "player/MpvHandle.h"

#include "player/MpvApi.h"

#include <QByteArray>
#include <QtGlobal>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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
    // Links are plain files: none of the engine's own scripts (web-page
    // resolution, overlays, profiles) is wanted, and each would start with
    // every lesson and hold up its first load.
    set("ytdl", "no");
    set("load-scripts", "no");
    set("load-stats-overlay", "no");
    set("load-osd-console", "no");
    set("load-auto-profiles", "no");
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
    // A lesson streams from the network; a bounded cache keeps the process
    // small: 16 MiB ahead is about half a minute of a 720p lesson.
    set("cache", "yes");
    set("demuxer-max-bytes", "16MiB");
    set("demuxer-max-back-bytes", "8MiB");
    // Decoding stays on the processor, so the render context loads no
    // hardware-decoding bridges (each probe costs time at every opening).
    set("hwdec", "no");
    set("gpu-hwdec-interop", "no");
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
    std::thread([api, h] {
        api->terminate_destroy(h);
#ifdef __GLIBC__
        malloc_trim(0); // hands the engine's freed buffers back to the system
#endif
    }).detach();
}
