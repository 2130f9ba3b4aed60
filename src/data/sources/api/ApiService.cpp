#include "data/sources/api/ApiService.h"

#include "core/config/AppConfig.h"
#include "data/sources/api/ApiEncoding.h"
#include "data/sources/api/ApiFailures.h"
#include "data/sources/api/OneShotBody.h"
#include "data/sources/api/ReplyInflater.h"

#include <QCoro/QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

// Failures are told apart in ApiFailures.cpp; what the member sees of them is
// the presentation's feedback reporter's business.

Q_LOGGING_CATEGORY(lcApi, "quorvel.api")

namespace {

// The address as logged: credentials in it and secret query values masked.
QString logUrl(QUrl url)
{
    if (!url.userInfo().isEmpty())
        url.setUserInfo(QStringLiteral("***"));
    QUrlQuery query(url);
    auto items = query.queryItems(QUrl::FullyDecoded);
    for (auto &[key, value] : items)
        if (ApiEncoding::isSecretKey(key))
            value = QStringLiteral("***");
    query.setQueryItems(items);
    url.setQuery(query);
    return url.toString();
}

void logHeader(const QByteArray &name, const QByteArray &value)
{
    const QByteArray lower = name.toLower();
    const bool secret = lower == "authorization" || lower == "cookie" || lower == "set-cookie";
    qCDebug(lcApi).noquote() << QStringLiteral("header %1: %2")
                                    .arg(QString::fromLatin1(name),
                                         secret ? QStringLiteral("***") : QString::fromUtf8(value));
}

int effectivePort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && effectivePort(a) == effectivePort(b);
}

} // namespace

ApiService::ApiService()
{
    // Each redirect is checked in send(): the token and the body must not go to
    // another origin. TLS errors are never ignored.
    m_manager.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

ApiService &ApiService::instance()
{
    static ApiService *service = new ApiService;
    return *service;
}


ApiResult<ApiReply> ApiService::toResult(const Outcome &outcome)
{
    if (!outcome.failure)
        return *outcome.reply;
    if (*outcome.failure == Failure::ErrorReply)
        return ApiFailures::errorReply(outcome.status, outcome.body);
    ApiFailure failure;
    failure.kind = *outcome.failure;
    failure.status = outcome.status;
    failure.detail = outcome.detail;
    return failure;
}

std::optional<ApiReply> ApiService::passOn(const ApiResult<ApiReply> &result)
{
    if (!result)
        emit failed(result.failure());
    return result.toOptional();
}

QCoro::Task<std::optional<ApiReply>> ApiService::getData(QString token, QString path, QVariantMap *query)
{
    co_return passOn(co_await get(std::move(token), std::move(path), query));
}

QCoro::Task<std::optional<ApiReply>> ApiService::postData(QString path, std::optional<ApiBody> body, bool isForm,
                                                          std::optional<QString> token)
{
    co_return passOn(co_await post(std::move(path), std::move(body), isForm, std::move(token)));
}

QCoro::Task<std::optional<ApiReply>> ApiService::putData(ApiBody body, QString token, QString path)
{
    co_return passOn(co_await put(std::move(body), std::move(token), std::move(path)));
}

QNetworkRequest ApiService::makeRequest(const QString &path, const QUrlQuery *query, bool json) const
{
    QUrl base = AppConfig::current().apiBase;
    QUrl url;
    if (!base.isEmpty()) {
        if (!base.path().endsWith(QLatin1Char('/')))
            base.setPath(base.path() + QLatin1Char('/'));
        QString relative = path;
        while (relative.startsWith(QLatin1Char('/')))
            relative.remove(0, 1); // every path stays under the base address
        url = base.resolved(QUrl(relative));
        if (query && !query->isEmpty())
            url.setQuery(*query);
    }
    QNetworkRequest request(url);
    // Asked for by us, so Qt leaves the reply compressed and send() inflates it
    // under the one size limit, maxReplyBytes.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    request.setMaximumRedirectsAllowed(maxRedirects);
    request.setRawHeader("Accept", "application/json");
    if (json)
        request.setRawHeader("Content-type", "application/json");
    // Taken when the request starts, so a later change does not touch it.
    if (m_authorization)
        request.setRawHeader("Authorization", *m_authorization);
    return request;
}

QCoro::Task<ApiResult<ApiReply>> ApiService::get(QString token, QString path, QVariantMap *query)
{
    // Done before the first suspension: the caller's map is not touched later.
    QUrlQuery params;
    if (query) {
        for (auto it = query->begin(); it != query->end();) {
            const QVariant &value = it.value();
            if (!value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
                it = query->erase(it);
            else
                ++it;
        }
        for (auto it = query->cbegin(); it != query->cend(); ++it) {
            if (it.value().typeId() == QMetaType::QVariantList) {
                for (const QVariant &item : it.value().toList())
                    params.addQueryItem(it.key(), item.toString());
            } else if (it.value().typeId() == QMetaType::Bool) {
                params.addQueryItem(it.key(), it.value().toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            } else {
                params.addQueryItem(it.key(), it.value().toString());
            }
        }
        query = nullptr;
    }
    m_authorization = "Bearer " + token.toUtf8();
    const QNetworkRequest request = makeRequest(path, &params, true);
    co_return toResult(co_await send(request, "GET", nullptr, {}));
}

QCoro::Task<ApiResult<ApiReply>> ApiService::post(QString path, std::optional<ApiBody> body, bool isForm,
                                                  std::optional<QString> token)
{
    if (token)
        m_authorization = "Bearer " + token->toUtf8();
    emit writeStarted();
    QNetworkRequest request = makeRequest(path, nullptr, !isForm);
    const ApiBody entries = body.value_or(ApiBody{});
    OneShotBody *upload = nullptr;
    QStringList bodyLog;
    if (isForm) {
        QString error;
        const QByteArray boundary = ApiEncoding::newBoundary();
        upload = ApiEncoding::formData(entries, boundary, nullptr, &error);
        if (!upload) {
            qCWarning(lcApi).noquote() << "request not sent:" << error;
            emit writeFinished();
            ApiFailure failure;
            failure.kind = Failure::NotSent;
            failure.detail = error;
            co_return failure;
        }
        request.setRawHeader("Content-type", "multipart/form-data; boundary=" + boundary);
        bodyLog = ApiEncoding::formLogLines(entries);
    } else {
        upload = new OneShotBody;
        if (body) {
            upload->append(ApiEncoding::jsonObject(entries));
            bodyLog << QStringLiteral("body: ") + QString::fromUtf8(ApiEncoding::jsonObject(entries, true));
        } // without a body the request goes with none at all (and Content-Length 0)
    }
    QPointer self(this);
    const Outcome outcome = co_await send(request, "POST", upload, bodyLog);
    if (self)
        emit writeFinished();
    co_return toResult(outcome);
}

QCoro::Task<ApiResult<ApiReply>> ApiService::put(ApiBody body, QString token, QString path)
{
    m_authorization = "Bearer " + token.toUtf8();
    emit writeStarted();
    const QNetworkRequest request = makeRequest(path, nullptr, true);
    const QStringList bodyLog{QStringLiteral("body: ") + QString::fromUtf8(ApiEncoding::jsonObject(body, true))};
    auto *upload = new OneShotBody;
    upload->append(ApiEncoding::jsonObject(body));
    QPointer self(this);
    const Outcome outcome = co_await send(request, "PUT", upload, bodyLog);
    if (self)
        emit writeFinished();
    co_return toResult(outcome);
}

QCoro::Task<ApiService::Outcome> ApiService::send(QNetworkRequest request, QByteArray verb, OneShotBody *body,
                                                  QStringList bodyLog)
{
    // A member's action reaches the service at most once: the body cannot be
    // rewound for a silent second try, and Qt streams it instead of buffering it
    // (which would let it rewind).
    if (body) {
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->total());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    }
    const Timeouts limits = m_timeouts;
    const QString where = QStringLiteral("%1 %2").arg(QString::fromLatin1(verb), logUrl(request.url()));
    qCDebug(lcApi).noquote() << "-->" << where;
    qCDebug(lcApi).noquote() << QStringLiteral("timeouts: connect %1 ms, send %2 ms, receive %3 ms")
                                    .arg(limits.connect.count()).arg(limits.send.count()).arg(limits.receive.count());
    for (const QByteArray &name : request.rawHeaderList())
        logHeader(name, request.rawHeader(name));
    for (const QString &line : bodyLog)
        qCDebug(lcApi).noquote() << line;

    Outcome outcome;
    if (request.url().isEmpty()) {
        delete body;
        qCWarning(lcApi).noquote() << "no service configured: the request is not sent";
        outcome.failure = Failure::ConnectionError;
        outcome.detail = QStringLiteral("no service configured");
        qCDebug(lcApi).noquote() << "!!!" << where << ApiFailure{*outcome.failure, 0, {}, {}}.kindName() << outcome.detail;
        co_return outcome;
    }

    QNetworkReply *reply = nullptr;
    if (body) {
        reply = m_manager.sendCustomRequest(request, verb, body);
        body->setParent(reply); // the body and its open files go with the reply
    } else {
        reply = m_manager.get(request);
    }
    // Qt would otherwise read ahead without bound while the limit below is checked.
    reply->setReadBufferSize(256 * 1024);

    // One inactivity timer per reply whose limit follows the phase: waiting for the
    // connection, writing the request, waiting for reply data. Any progress restarts it.
    enum class Phase { Connecting, Sending, Receiving };
    Phase phase = Phase::Connecting;
    std::optional<Failure> stopped;
    QByteArray data;
    QTimer timer;
    timer.setSingleShot(true);
    const auto arm = [&](Phase next) {
        phase = next;
        timer.start(next == Phase::Connecting ? limits.connect : next == Phase::Sending ? limits.send : limits.receive);
    };
    // Aborting from inside a reply signal could finish the reply under the handler; queue it.
    const auto stop = [&](Failure why) {
        if (stopped)
            return;
        stopped = why;
        timer.stop();
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    connect(&timer, &QTimer::timeout, &timer, [&] {
        stop(phase == Phase::Connecting ? Failure::ConnectTimeout
             : phase == Phase::Sending  ? Failure::SendTimeout
                                        : Failure::ReceiveTimeout);
    });
    // Qt reports upload progress at most every 100 ms and announces requestSent
    // before a large body has gone out, so the body counts as sent only when the
    // progress says so.
    const bool expectBody = verb != "GET";
    bool uploaded = false;
    connect(reply, &QNetworkReply::uploadProgress, &timer, [&](qint64 sent, qint64 total) {
        if (stopped || phase == Phase::Receiving || sent <= 0)
            return;
        uploaded = total > 0 && sent >= total;
        arm(uploaded ? Phase::Receiving : Phase::Sending);
    });
    connect(reply, &QNetworkReply::requestSent, &timer, [&] {
        if (!stopped && phase != Phase::Receiving)
            arm(!expectBody || uploaded ? Phase::Receiving : Phase::Sending);
    });
    QString refused; // why the transfer was stopped, for the log
    // Redirects are followed only to the same origin: elsewhere the token and the
    // body (a password, say) would go to a host the member never chose.
    const QUrl origin = request.url();
    connect(reply, &QNetworkReply::redirected, &timer, [&](const QUrl &target) {
        if (stopped)
            return;
        const QUrl next = origin.resolved(target);
        if (next.scheme() != QLatin1String("http") && next.scheme() != QLatin1String("https")) {
            refused = QStringLiteral("redirect to a non-http(s) address %1").arg(logUrl(next));
            stop(Failure::ConnectionError);
        } else if (!sameOrigin(origin, next)) {
            refused = QStringLiteral("redirect to another origin %1").arg(logUrl(next));
            stop(Failure::ConnectionError);
        } else {
            // A 307 or 308 of a POST or PUT would need the body sent again, which the
            // one-shot body refuses: that request then fails as a transport failure.
            qCDebug(lcApi).noquote() << "redirected to" << logUrl(next);
            emit reply->redirectAllowed();
        }
    });
    std::unique_ptr<ReplyInflater> inflater;
    const auto take = [&] {
        if (!inflater)
            inflater = std::make_unique<ReplyInflater>(reply->rawHeader("Content-Encoding"), maxReplyBytes);
        switch (inflater->feed(reply->readAll(), data)) {
        case ReplyInflater::Result::Ok:
            return;
        case ReplyInflater::Result::OverLimit:
            refused = QStringLiteral("reply body over %1 bytes").arg(maxReplyBytes);
            break;
        case ReplyInflater::Result::Corrupt:
            refused = QStringLiteral("reply body does not decompress");
            break;
        case ReplyInflater::Result::UnknownEncoding:
            refused = QStringLiteral("reply in an unknown Content-Encoding %1").arg(QString::fromLatin1(reply->rawHeader("Content-Encoding")));
            break;
        }
        // Nothing more is inflated from here; the read buffer bounds what Qt still takes in.
        stop(Failure::ConnectionError);
    };
    connect(reply, &QNetworkReply::metaDataChanged, &timer, [&] {
        if (stopped)
            return;
        arm(Phase::Receiving);
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxReplyBytes) {
            refused = QStringLiteral("reply body over %1 bytes").arg(maxReplyBytes);
            stop(Failure::ConnectionError);
        }
    });
    connect(reply, &QNetworkReply::readyRead, &timer, [&] {
        if (stopped)
            return;
        arm(Phase::Receiving);
        take();
    });
    arm(Phase::Connecting);

    if (!reply->isFinished())
        co_await reply;
    timer.stop();
    timer.disconnect();
    reply->disconnect(&timer);
    if (!stopped && reply->error() == QNetworkReply::NoError) {
        take();
        if (!stopped && inflater && !inflater->finished()) {
            refused = QStringLiteral("reply body ends before its compressed stream does");
            stopped = Failure::ConnectionError;
        }
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    outcome.status = status;
    const bool redirectTrouble = reply->error() == QNetworkReply::TooManyRedirectsError
        || reply->error() == QNetworkReply::InsecureRedirectError || (status >= 300 && status < 400 && reply->error() != QNetworkReply::NoError);
    if (stopped) {
        outcome.failure = stopped;
        outcome.detail = !refused.isEmpty() ? refused : QStringLiteral("no progress within the time-out");
    } else if (redirectTrouble) {
        // A loop, or a redirect Qt cannot follow: the transfer failed, whatever status came last.
        outcome.failure = Failure::ConnectionError;
        outcome.detail = QStringLiteral("%1 at %2").arg(reply->errorString(), logUrl(reply->url()));
    } else if (status > 0 && (status < 200 || status > 299)) {
        outcome.failure = Failure::ErrorReply;
        outcome.body = data;
        outcome.detail = QStringLiteral("HTTP %1").arg(status);
    } else if (reply->error() != QNetworkReply::NoError) {
        outcome.failure = ApiFailures::classify(reply->error());
        outcome.detail = reply->errorString();
    }

    qCDebug(lcApi).noquote() << "<--" << (status > 0 ? QString::number(status) : QStringLiteral("-")) << where;
    for (const auto &[name, value] : reply->rawHeaderPairs())
        logHeader(name, value);
    qCDebug(lcApi).noquote() << "body:" << ApiEncoding::bodyLogText(outcome.failure == Failure::ConnectionError ? QByteArray() : data);

    if (outcome.failure) {
        qCDebug(lcApi).noquote() << "!!!" << where << ApiFailure{*outcome.failure, 0, {}, {}}.kindName() << outcome.detail;
        outcome.reply.reset();
    } else {
        ApiReply result;
        result.status = status;
        result.headers = reply->rawHeaderPairs();
        QJsonParseError parsed;
        const QJsonDocument doc = QJsonDocument::fromJson(data, &parsed);
        if (parsed.error != QJsonParseError::NoError)
            result.data = QJsonValue(QJsonValue::Undefined); // not the expected shape; callers treat it as absent
        else
            result.data = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
        outcome.reply = std::move(result);
    }
    reply->deleteLater();
    co_return outcome;
}
