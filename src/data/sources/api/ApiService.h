#pragma once

#include "data/sources/api/ApiTypes.h"

#include <QCoro/QCoroTask>
#include <QByteArray>
#include <QUrlQuery>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <chrono>
#include <optional>

class OneShotBody;

// The one gateway to the organisation's REST service. Each operation yields the
// reply, or nullopt after the failure has been reported (snack or log).
class ApiService : public QObject
{
    Q_OBJECT

public:
    static ApiService &instance();

    // GET. Entries of `query` whose value is null or "" are removed from the
    // caller's map before the request is sent.
    QCoro::Task<std::optional<ApiReply>> getData(QString token, QString path, QVariantMap *query = nullptr);
    // POST of `body` as JSON, or as multipart form data when `isForm`.
    // Without a token the request carries the "Authorization" value set last.
    QCoro::Task<std::optional<ApiReply>> postData(QString path, std::optional<ApiBody> body = std::nullopt,
                                                  bool isForm = false, std::optional<QString> token = std::nullopt);
    // PUT of `body` as JSON.
    QCoro::Task<std::optional<ApiReply>> putData(ApiBody body, QString token, QString path);

    // Bounds on connecting, on each wait while sending and on each wait for
    // reply data; 30 s each. Tests shorten them.
    struct Timeouts {
        std::chrono::milliseconds connect{30000};
        std::chrono::milliseconds send{30000};
        std::chrono::milliseconds receive{30000};
    };
    static Timeouts timeouts();
    static void setTimeouts(const Timeouts &timeouts);

    // A reply body larger than this, once decompressed, is a failure; the transfer
    // is stopped the moment it is passed.
    static constexpr qint64 maxReplyBytes = 32 * 1024 * 1024;
    // Redirects are followed within the same scheme, host and port only.
    static constexpr int maxRedirects = 5;

    // How a request ended badly; each kind is reported as its row of the table in the .cpp.
    enum class Failure {
        ConnectTimeout,
        SendTimeout,
        ReceiveTimeout,
        ErrorReply,      // an HTTP status outside 200..299
        SocketFailure,   // the connection broke with no more particular cause
        UnknownFailure,  // the HTTP client could not say what went wrong
        ConnectionError, // refused, host unknown, TLS, cancelled, redirect trouble, no service configured
    };
    Q_ENUM(Failure)

private:
    ApiService();

    struct Outcome {
        std::optional<ApiReply> reply;
        std::optional<Failure> failure;
        int status = 0;
        QByteArray body;   // the raw error reply body, for its "message"
        QString detail;    // what went wrong, for the log
    };

    QNetworkRequest makeRequest(const QString &path, const QUrlQuery *query, bool json) const;
    // `body` is null for a GET; it goes with the reply.
    QCoro::Task<Outcome> send(QNetworkRequest request, QByteArray verb, OneShotBody *body, QStringList bodyLog);

    QNetworkAccessManager m_manager;
    // The "Authorization" default header; unset until an operation sets it.
    std::optional<QByteArray> m_authorization;
};
