/*
 * Holds a screensaver inhibition on the session bus while active. Becoming active sends an
 * asynchronous Inhibit and keeps the returned cookie; becoming inactive sends UnInhibit with that
 * cookie, and the destructor releases any cookie still held. m_pending stops a second Inhibit
 * while one is in flight. The reply handler hands back at once a cookie that arrives after playing
 * stopped. Errors are only logged at debug level, so without the service nothing is held.
 */
#include "platform/linux/KeepAwakeLinux.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcKeepAwake, "quorvel.platform.keepawake")

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace

std::unique_ptr<KeepAwake> KeepAwake::create()
{
    return std::make_unique<KeepAwakeLinux>();
}

KeepAwakeLinux::KeepAwakeLinux(QString service)
    : m_service(std::move(service))
{
}

KeepAwakeLinux::~KeepAwakeLinux()
{
    if (m_cookie)
        uninhibit(m_cookie);
}

void KeepAwakeLinux::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Turning active while a call is pending waits for that reply instead of sending another.
    // Turning inactive before the reply arrives leaves the release to the reply handler.
    if (active && !m_cookie && !m_pending)
        inhibit();
    else if (!active && m_cookie)
        uninhibit(std::exchange(m_cookie, 0));
}

void KeepAwakeLinux::inhibit()
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("Quorvel") << QStringLiteral("Playing a video");
    m_pending = true;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_pending = false;
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            qCDebug(lcKeepAwake) << "screensaver inhibition unavailable:" << reply.error().message();
            return;
        }
        m_cookie = reply.value();
        // Playing may have stopped while the call was on its way.
        if (!m_active)
            uninhibit(std::exchange(m_cookie, 0));
        qCDebug(lcKeepAwake) << "screensaver inhibited";
    });
}

void KeepAwakeLinux::uninhibit(uint cookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << cookie;
    QDBusConnection::sessionBus().asyncCall(call);
    qCDebug(lcKeepAwake) << "screensaver released";
}
