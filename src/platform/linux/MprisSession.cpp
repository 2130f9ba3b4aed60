/*
 * Publishes one lesson as an MPRIS player. The constructor attaches both adaptors, exports them at
 * the MPRIS object path and takes a bus name. Each of the title, playing and duration setters
 * caches its value and, on a real change, sends PropertiesChanged with the player property derived
 * from it. When the bus is not connected, refuses the object, or has no free name, m_service stays
 * empty. In that case announcements are dropped and the destructor leaves the bus alone.
 */
#include "platform/linux/MprisSession.h"

#include "platform/linux/MprisAdaptors.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMpris, "quorvel.platform.mpris")

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.quorvel");

} // namespace

std::unique_ptr<MediaSession> MediaSession::create(Handlers handlers)
{
    return std::make_unique<MprisSession>(std::move(handlers));
}

MprisSession::MprisSession(Handlers handlers)
    : m_handlers(std::move(handlers))
{
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(this);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.registerObject(kPath, this, QDBusConnection::ExportAdaptors))
        return;
    // A second client (or a lesson still closing) holds the plain name: the
    // protocol's per-instance name is for that.
    const QString instance = kName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    // The plain name is tried first, then the per-process one; for example, process 4321 gets
    // org.mpris.MediaPlayer2.quorvel.instance4321.
    for (const QString &name : {kName, instance}) {
        if (bus.registerService(name)) {
            m_service = name;
            break;
        }
    }
    if (m_service.isEmpty()) {
        qCDebug(lcMpris) << "no media-player name on the session bus";
        bus.unregisterObject(kPath);
    }
}

MprisSession::~MprisSession()
{
    if (m_service.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(m_service);
    bus.unregisterObject(kPath);
}

void MprisSession::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    announce({{QStringLiteral("Metadata"), m_player->metadata()}});
}

void MprisSession::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    announce({{QStringLiteral("PlaybackStatus"), m_player->playbackStatus()}});
}

void MprisSession::setDuration(double seconds)
{
    if (seconds == m_duration)
        return;
    m_duration = seconds;
    announce({{QStringLiteral("Metadata"), m_player->metadata()}});
}

void MprisSession::announce(const QVariantMap &changed)
{
    if (m_service.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The arguments are the interface name, the changed values, and an empty list of invalidated
    // properties.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}
