#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Process-wide session state: who is signed in and the application version.
// Touched only on the user-interface thread.
class Session : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appVersion READ appVersion NOTIFY appVersionChanged)
    Q_PROPERTY(QVariantMap currentUser READ currentUserMap NOTIFY currentUserChanged)
    Q_PROPERTY(bool hasCurrentUser READ hasCurrentUser NOTIFY currentUserChanged)

public:
    static Session *instance();
    static Session *create(class QQmlEngine *, class QJSEngine *);

    QString sessionToken() const { return m_sessionToken; }
    void setSessionToken(const QString &token);

    // The signed-in member's record as the service returned it; the domain's
    // CurrentUser reads it as a UserModel.
    const std::optional<QJsonObject> &currentUserRecord() const { return m_currentUser; }
    void setCurrentUserRecord(std::optional<QJsonObject> record);
    QVariantMap currentUserMap() const;
    bool hasCurrentUser() const { return m_currentUser.has_value(); }

    // Never set by this client; sent as null in the login body.
    std::optional<QString> mobileToken() const { return m_mobileToken; }

    QString appVersion() const { return m_appVersion; }
    void setAppVersion(const QString &version);

    // Local sign-out: the token is forgotten now; the application layer answers
    // `ended` by deleting the stored token and showing the sign-in route.
    void end();
    // The service refused the member's token (HTTP 401); the application layer
    // answers by ending the session.
    void reportUnauthorised();

signals:
    void ended();
    void unauthorised();
    void sessionTokenChanged();
    void currentUserChanged();
    void appVersionChanged();

private:
    Session() = default;

    QString m_sessionToken;
    std::optional<QJsonObject> m_currentUser;
    std::optional<QString> m_mobileToken;
    QString m_appVersion;
};
