/*
 * Drives one mpv core for the player view without ever blocking. Commands and flag changes go out
 * asynchronously under increasing request ids. Their replies and the observed properties come back
 * as events, which the wakeup callback queues to the user-interface thread for drainEvents.
 * Awaiting coroutines park in three queues: by request id, for the render context, and for the
 * current load. Replies, the render attachment, a finished load or release resume them. After
 * release the handle is gone, so every request returns id 0 and every await completes at once.
 */
#include "player/MpvPlayer.h"

#include "player/MpvApi.h"
#include "player/MpvHandle.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>
#include <vector>

Q_LOGGING_CATEGORY(lcPlayer, "quorvel.player")

namespace {

// Observed properties: the cached values of the player and what "playing" is made of.
const char *const kObserved[][2] = {
    {"time-pos", "d"}, {"duration", "d"}, {"volume", "d"}, {"demuxer-cache-time", "d"},
    {"speed", "d"}, {"paused-for-cache", "f"}, {"pause", "f"}, {"eof-reached", "f"},
};

// Called possibly many times per burst; each queued drainEvents empties the whole queue, so extra
// calls find MPV_EVENT_NONE and stop.
void wakeup(void *context)
{
    // From an engine thread: hand the draining to the user-interface thread.
    QMetaObject::invokeMethod(static_cast<QObject *>(context), "drainEvents", Qt::QueuedConnection);
}

} // namespace

MpvPlayer::MpvPlayer(QObject *parent)
    : Player(parent)
    , m_handle(MpvHandle::create())
{
    if (!m_handle) {
        qCWarning(lcPlayer) << "the media engine could not be created";
        return;
    }
    const MpvApi &mpv = m_handle->api();
    mpv_handle *h = m_handle->get();
    // Userdata 0 for all: property events are told apart by name in handleEvent.
    for (const auto &property : kObserved)
        mpv.observe_property(h, 0, property[0], property[1][0] == 'd' ? MPV_FORMAT_DOUBLE : MPV_FORMAT_FLAG);
    mpv.set_wakeup_callback(h, wakeup, this);
}

MpvPlayer::~MpvPlayer()
{
    release();
}

void MpvPlayer::setRenderAttached(bool attached)
{
    if (attached == m_renderAttached)
        return;
    m_renderAttached = attached;
    emit renderAttachedChanged();
    if (attached) {
        // The list is taken before resuming, since a resumed coroutine may queue itself again and
        // must land in a fresh list.
        const auto waiting = std::exchange(m_waitingForRender, {});
        for (auto h : waiting)
            h.resume();
    }
}

void MpvPlayer::setPropertyAsync(const char *name, const QString &value)
{
    if (!m_handle)
        return;
    QByteArray text = value.toUtf8();
    char *data = text.data();
    m_handle->api().set_property_async(m_handle->get(), 0, name, MPV_FORMAT_STRING, &data);
}

// Ids start at 1, so 0 always means "no request", and a Reply on 0 does not suspend; a failed send
// returns 0 so no caller waits forever.
quint64 MpvPlayer::command(const QList<QByteArray> &args)
{
    if (!m_handle)
        return 0;
    std::vector<const char *> argv;
    for (const QByteArray &a : args)
        argv.push_back(a.constData());
    argv.push_back(nullptr);
    const quint64 id = m_nextId++;
    if (m_handle->api().command_async(m_handle->get(), id, argv.data()) < 0)
        return 0;
    return id;
}

quint64 MpvPlayer::setFlag(const char *name, bool value)
{
    if (!m_handle)
        return 0;
    int flag = value ? 1 : 0;
    const quint64 id = m_nextId++;
    if (m_handle->api().set_property_async(m_handle->get(), id, name, MPV_FORMAT_FLAG, &flag) < 0)
        return 0;
    return id;
}

QCoro::Task<> MpvPlayer::open(QString link)
{
    if (!m_handle)
        co_return;
    // Release also resumes this wait, hence the second handle check.
    co_await RenderReady{this};
    if (!m_handle)
        co_return;
    // Plays from the start also when the previous item was paused.
    setFlag("pause", false);
    // Requests are made outside co_await: GCC 12 cannot take a braced list inside one.
    const quint64 id = command({"loadfile", link.toUtf8(), "replace"});
    // A failed loadfile leaves nothing loading, so a later seek does not wait on it.
    setLoading(id != 0);
    co_await Reply{this, id};
    if (m_handle)
        setPlaylist({link});
}

QCoro::Task<> MpvPlayer::stop()
{
    // Without a handle the id is 0, the await passes at once and the playlist is kept.
    const quint64 id = command({"stop"});
    setLoading(false);
    co_await Reply{this, id};
    if (m_handle)
        setPlaylist({});
}

QCoro::Task<> MpvPlayer::seek(double seconds)
{
    // The engine refuses a seek while an item is still loading: it waits for the item.
    co_await Loaded{this};
    // Six decimals keep sub-second targets: 12.5 goes out as "12.500000".
    const quint64 id = command({"seek", QByteArray::number(seconds, 'f', 6), "absolute"});
    co_await Reply{this, id};
}

QCoro::Task<> MpvPlayer::setVolume(double volume)
{
    const quint64 id = command({"set", "volume", QByteArray::number(volume, 'f', 3)});
    co_await Reply{this, id};
}

void MpvPlayer::setSpeed(double speed)
{
    command({"set", "speed", QByteArray::number(speed, 'f', 3)});
}

void MpvPlayer::play()
{
    setFlag("pause", false);
}

void MpvPlayer::pause()
{
    setFlag("pause", true);
}

void MpvPlayer::playOrPause()
{
    // The engine flips its own pause state, so a stale cached m_paused cannot pick the wrong
    // direction.
    command({"cycle", "pause"});
}

void MpvPlayer::next()
{
    command({"playlist-next"});
}

void MpvPlayer::previous()
{
    command({"playlist-prev"});
}

void MpvPlayer::release()
{
    if (!m_handle)
        return;
    const MpvApi &mpv = m_handle->api();
    mpv_handle *h = m_handle->get();
    // No engine thread calls back into this object from here on.
    mpv.set_wakeup_callback(h, nullptr, nullptr);
    // Sound stops now; the core itself goes once the video output let go of it.
    const char *stop[] = {"stop", nullptr};
    // Userdata 0: this reply resumes no waiter, since no request ever gets id 0.
    mpv.command_async(h, 0, stop);
    // Reset before resuming, so each woken coroutine sees no handle and gets no further request
    // through.
    m_handle.reset();
    setPlaying(false);
    // Marked before resumeAll, so a resumed coroutine awaiting RenderReady or Loaded passes
    // straight through.
    markReleased();
    resumeAll();
}

void MpvPlayer::resume(quint64 id)
{
    // take returns an empty handle for unknown ids (including 0), which is falsy and skipped.
    if (auto h = m_waiting.take(id))
        h.resume();
}

void MpvPlayer::resumeAll()
{
    const auto waiting = std::exchange(m_waiting, {});
    for (auto h : waiting)
        h.resume();
    const auto forRender = std::exchange(m_waitingForRender, {});
    for (auto h : forRender)
        h.resume();
    const auto forLoad = std::exchange(m_waitingForLoad, {});
    for (auto h : forLoad)
        h.resume();
}

void MpvPlayer::setLoading(bool loading)
{
    m_loading = loading;
    // Seeks held back by Loaded go on once the load ends, whether it succeeded or failed.
    if (!loading) {
        const auto waiting = std::exchange(m_waitingForLoad, {});
        for (auto h : waiting)
            h.resume();
    }
}

void MpvPlayer::drainEvents()
{
    // Handling an event emits signals whose receivers may destroy or release this player; the
    // guard and the handle check end the loop then.
    QPointer<MpvPlayer> self(this);
    while (self && m_handle) {
        // A timeout of 0 returns at once; MPV_EVENT_NONE means the queue is empty.
        mpv_event *event = m_handle->api().wait_event(m_handle->get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (event.error < 0)
            qCDebug(lcPlayer) << "engine request failed:" << MpvApi::load()->error_string(event.error);
        resume(event.reply_userdata);
        break;
    case MPV_EVENT_FILE_LOADED:
        m_loaded = true;
        updatePlaying();
        setLoading(false);
        break;
    case MPV_EVENT_END_FILE:
        m_loaded = false;
        updatePlaying();
        // The end of the item replaced by a new one says nothing of the new one.
        if (static_cast<const mpv_event_end_file *>(event.data)->reason == MPV_END_FILE_REASON_ERROR)
            setLoading(false);
        break;
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *p = static_cast<const mpv_event_property *>(event.data);
        const QByteArray name(p->name);
        // An unavailable property (for example duration before a file loads) arrives without data;
        // numbers then read 0 and flags false.
        const bool has = p->format != MPV_FORMAT_NONE && p->data;
        const double number = has && p->format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(p->data) : 0;
        const bool flag = has && p->format == MPV_FORMAT_FLAG && *static_cast<int *>(p->data) != 0;
        if (name == "time-pos")
            setPosition(number);
        else if (name == "duration")
            setDuration(number);
        else if (name == "volume")
            setVolumeValue(has ? number : volume());
        else if (name == "speed")
            setSpeedValue(has ? number : speed());
        else if (name == "demuxer-cache-time")
            setBuffer(number);
        else if (name == "paused-for-cache")
            setBuffering(flag);
        else if (name == "pause") {
            m_paused = flag;
            updatePlaying();
        } else if (name == "eof-reached") {
            m_eof = flag;
            setCompleted(flag);
            updatePlaying();
        }
        break;
    }
    default:
        break;
    }
}

void MpvPlayer::updatePlaying()
{
    // Example: loaded, not paused, not at the end gives playing; reaching the end with keep-open
    // stops it while the last picture stays.
    setPlaying(m_loaded && !m_paused && !m_eof);
}
