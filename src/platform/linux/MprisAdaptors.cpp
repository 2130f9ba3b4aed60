/*
 * Implements the two MPRIS D-Bus interfaces on top of an MprisSession. Property reads come from
 * the session's cached title, state, duration and position. Method calls go to the session's
 * handlers, and each call is skipped when its handler is empty. Times cross the bus in
 * microseconds and reach the handlers in seconds.
 */
#include "platform/linux/MprisAdaptors.h"

#include "platform/linux/MprisSession.h"

#include <cmath>

namespace {

const QString kTrack = QStringLiteral("/org/quorvel/lesson");

// Rounds to the nearest microsecond; for example, 12.5 s gives 12500000.
qlonglong microseconds(double seconds)
{
    return std::llround(seconds * 1e6);
}

} // namespace

MprisRootAdaptor::MprisRootAdaptor(QObject *parent)
    : QDBusAbstractAdaptor(parent)
{
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisSession *session)
    : QDBusAbstractAdaptor(session)
    , m_session(session)
{
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_session->playing() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    QVariantMap map{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(kTrack))},
        {QStringLiteral("xesam:title"), m_session->title()},
    };
    // A duration of zero or less is left out of the metadata, so no length is offered until one is
    // known.
    if (m_session->duration() > 0)
        map.insert(QStringLiteral("mpris:length"), microseconds(m_session->duration()));
    return map;
}

qlonglong MprisPlayerAdaptor::position() const
{
    return microseconds(m_session->position());
}

void MprisPlayerAdaptor::Play() { if (m_session->handlers().play) m_session->handlers().play(); }
void MprisPlayerAdaptor::Pause() { if (m_session->handlers().pause) m_session->handlers().pause(); }
void MprisPlayerAdaptor::PlayPause() { if (m_session->handlers().playOrPause) m_session->handlers().playOrPause(); }
void MprisPlayerAdaptor::Stop() { if (m_session->handlers().stop) m_session->handlers().stop(); }
void MprisPlayerAdaptor::Next() { if (m_session->handlers().next) m_session->handlers().next(); }
void MprisPlayerAdaptor::Previous() { if (m_session->handlers().previous) m_session->handlers().previous(); }

void MprisPlayerAdaptor::Seek(qlonglong offset)
{
    // The offset is relative: at 30 s, an offset of -5000000 seeks to 25 s.
    if (m_session->handlers().seekTo)
        m_session->handlers().seekTo(m_session->position() + double(offset) / 1e6);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &track, qlonglong position)
{
    // Requests for another track, or outside the media, are ignored as the protocol says.
    if (track.path() != kTrack || position < 0)
        return;
    // The upper bound applies only once a duration is known; for example, a duration of 60 s
    // rejects 61000000.
    if (m_session->duration() > 0 && position > microseconds(m_session->duration()))
        return;
    if (m_session->handlers().seekTo)
        m_session->handlers().seekTo(double(position) / 1e6);
}
