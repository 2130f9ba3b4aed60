/*
 * Singleton holding the session token, the current user's record and the app version, each with a
 * change signal. end() clears the token before signalling `ended`.
 */
#include "core/utils/Session.h"

#include <QJSEngine>
#include <QQmlEngine>

Session *Session::instance()
{
    static Session *session = new Session;
    return session;
}

Session *Session::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void Session::setSessionToken(const QString &token)
{
    if (m_sessionToken == token)
        return;
    m_sessionToken = token;
    emit sessionTokenChanged();
}

void Session::setCurrentUserRecord(std::optional<QJsonObject> record)
{
    // Always notifies, even when the record is unchanged.
    m_currentUser = std::move(record);
    emit currentUserChanged();
}

QVariantMap Session::currentUserMap() const
{
    if (!m_currentUser)
        return {};
    // The token key is dropped, so QML never sees it.
    QVariantMap map = m_currentUser->toVariantMap();
    map.remove(QStringLiteral("token")); // the view has no use for the secret
    return map;
}

void Session::setAppVersion(const QString &version)
{
    m_appVersion = version;
    emit appVersionChanged();
}

void Session::end()
{
    // Clearing first means `ended` listeners already read an empty token; sessionTokenChanged
    // fires only if one was set.
    setSessionToken(QString());
    emit ended();
}

void Session::reportUnauthorised()
{
    emit unauthorised();
}
