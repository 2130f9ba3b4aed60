#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

// A real stand-in service on loopback for one test program, with its test
// controls: faults to inject, the requests it received, the mail outbox.
class StandinProcess
{
public:
    StandinProcess();
    ~StandinProcess();

    // Starts the service on a free port; false (with a QWARN) when it does not come up.
    bool start(const QStringList &extraArguments = {});
    void stop();
    // Stops and starts again on the same data folder (and a new port).
    bool restart();

    QUrl apiBase() const { return m_apiBase; }
    QUrl videoApiBase() const { return m_videoApiBase; }
    QString videoToken() const { return m_videoToken; }
    // The base64 public key the service signs its test update with.
    QString updateKey() const { return m_updateKey; }
    QString dataDir() const { return m_data.path(); }

    // POST /__test/faults with the given fault description.
    bool addFault(const QJsonObject &fault);
    bool clearFaults();
    // The next `count` requests to the API path (such as "videos") get this reply.
    bool armReply(const QString &apiPath, int status, const QByteArray &body, int count = 1);
    // What the service received on a path such as "/api/v1/auth/login", oldest first.
    QJsonArray requests(const QString &path);
    bool clearRequests();
    // Switches the update feed to a variant (good, bad-signature, wrong-length,
    // truncated, not-xml, huge) offering `version`.
    bool setAppcast(const QString &variant, const QString &version = {});
    // The code of the last confirmation mail to this address.
    QString latestCode(const QString &email);

    // Sends a plain request to the service and waits; for checks outside the client.
    QJsonDocument call(const QByteArray &method, const QString &path, const QByteArray &body = {},
                       const QByteArray &bearer = {}, int *status = nullptr);
    // Signs a member in directly and returns the token ("" when refused).
    QString signIn(const QString &email, const QString &password);

private:
    QUrl controlUrl(const QString &path) const;

    QTemporaryDir m_data;
    QProcess m_process;
    QUrl m_apiBase;
    QUrl m_videoApiBase;
    QString m_videoToken;
    QString m_updateKey;
};
