#pragma once

#include "domain/models/UserModel.h"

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

    const std::optional<UserModel> &currentUser() const { return m_currentUser; }
    void setCurrentUser(std::optional<UserModel> user);
    QVariantMap currentUserMap() const;
    bool hasCurrentUser() const { return m_currentUser.has_value(); }

    // Never set by this client; sent as null in the login body.
    std::optional<QString> mobileToken() const { return m_mobileToken; }

    QString appVersion() const { return m_appVersion; }
    void setAppVersion(const QString &version);

signals:
    void sessionTokenChanged();
    void currentUserChanged();
    void appVersionChanged();

private:
    Session() = default;

    QString m_sessionToken;
    std::optional<UserModel> m_currentUser;
    std::optional<QString> m_mobileToken;
    QString m_appVersion;
};
