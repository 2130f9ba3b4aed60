#pragma once

#include "data/sources/api/ApiResult.h"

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

// The one gateway to the organisation's REST service. get/post/put yield the
// reply or a typed failure and show nothing. getData/postData/putData yield the
// reply or nothing; their failures go out through `failed` for the feedback
// reporter, so "nothing" still means "the member has been told".
class ApiService : public QObject
{
    Q_OBJECT

public:
    static ApiService &instance();

    // GET. Entries of `query` whose value is null or "" are removed from the
    // caller's map before the request is sent.
    QCoro::Task<ApiResult<ApiReply>> get(QString token, QString path, QVariantMap *query = nullptr);
    // POST of `body` as JSON, or as multipart form data when `isForm`.
    // Without a token the request carries the "Authorization" value set last.
    QCoro::Task<ApiResult<ApiReply>> post(QString path, std::optional<ApiBody> body = std::nullopt,
                                          bool isForm = false, std::optional<QString> token = std::nullopt);
    // PUT of `body` as JSON.
    QCoro::Task<ApiResult<ApiReply>> put(ApiBody body, QString token, QString path);

    QCoro::Task<std::optional<ApiReply>> getData(QString token, QString path, QVariantMap *query = nullptr);
    QCoro::Task<std::optional<ApiReply>> postData(QString path, std::optional<ApiBody> body = std::nullopt,
                                                  bool isForm = false, std::optional<QString> token = std::nullopt);
    QCoro::Task<std::optional<ApiReply>> putData(ApiBody body, QString token, QString path);

    // Bounds on connecting, on each wait while sending and on each wait for
    // reply data; 30 s each. Tests shorten them.
    struct Timeouts {
        std::chrono::milliseconds connect{30000};
        std::chrono::milliseconds send{30000};
        std::chrono::milliseconds receive{30000};
    };
    Timeouts timeouts() const { return m_timeouts; }
    void setTimeouts(const Timeouts &timeouts) { m_timeouts = timeouts; }

    // A reply body larger than this, once decompressed, is a failure; the transfer
    // is stopped the moment it is passed.
    static constexpr qint64 maxReplyBytes = 32 * 1024 * 1024;
    // Redirects are followed within the same scheme, host and port only.
    static constexpr int maxRedirects = 5;

    using Failure = ApiFailure::Kind;

signals:
    // A POST or PUT has started / has ended, whatever its outcome (the loading overlay follows).
    void writeStarted();
    void writeFinished();
    // A failure of getData/postData/putData, whose callers only learn "nothing".
    void failed(const ApiFailure &failure);

private:
    ApiService();

    // How send() saw the request end, before it becomes a result.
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
    static ApiResult<ApiReply> toResult(const Outcome &outcome);
    std::optional<ApiReply> passOn(const ApiResult<ApiReply> &result);

    QNetworkAccessManager m_manager;
    Timeouts m_timeouts;
    // The "Authorization" default header; unset until an operation sets it.
    std::optional<QByteArray> m_authorization;
};
