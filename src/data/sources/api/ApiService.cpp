#include "data/sources/api/ApiService.h"

#include "core/config/AppConfig.h"
#include "core/utils/MyLoading.h"
#include "data/sources/api/ApiEncoding.h"
#include "data/sources/api/ApiFailures.h"

#include <QCoro/QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

// How each failure is reported is decided in ApiFailures.cpp.

Q_LOGGING_CATEGORY(lcApi, "quorvel.api")

namespace {

ApiService::Timeouts g_timeouts;

QString failureName(ApiService::Failure failure)
{
    return QString::fromLatin1(QMetaEnum::fromType<ApiService::Failure>().valueToKey(int(failure)));
}

// The address as logged: secret query values masked.
QString logUrl(QUrl url)
{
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

} // namespace

ApiService::ApiService()
{
    // Redirects stay within the same or a safer scheme; TLS errors are never ignored.
    m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

ApiService &ApiService::instance()
{
    static ApiService *service = new ApiService;
    return *service;
}

ApiService::Timeouts ApiService::timeouts()
{
    return g_timeouts;
}

void ApiService::setTimeouts(const Timeouts &timeouts)
{
    g_timeouts = timeouts;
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
    // One limit on reply size, counted after decompression: maxReplyBytes in send().
    request.setDecompressedSafetyCheckThreshold(-1);
    request.setRawHeader("Accept", "application/json");
    if (json)
        request.setRawHeader("Content-type", "application/json");
    // Taken when the request starts, so a later change does not touch it.
    if (m_authorization)
        request.setRawHeader("Authorization", *m_authorization);
    return request;
}

QCoro::Task<std::optional<ApiReply>> ApiService::getData(QString token, QString path, QVariantMap *query)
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
    const Outcome outcome = co_await send(request, "GET", {}, nullptr, {});
    if (outcome.failure)
        ApiFailures::report(*outcome.failure, outcome.status, outcome.body, outcome.detail);
    co_return outcome.reply;
}

QCoro::Task<std::optional<ApiReply>> ApiService::postData(QString path, std::optional<ApiBody> body, bool isForm,
                                                           std::optional<QString> token)
{
    if (token)
        m_authorization = "Bearer " + token->toUtf8();
    MyLoading::show();
    QNetworkRequest request = makeRequest(path, nullptr, !isForm);
    const ApiBody entries = body.value_or(ApiBody{});
    QByteArray bytes;
    QHttpMultiPart *form = nullptr;
    QStringList bodyLog;
    if (isForm) {
        QString error;
        form = ApiEncoding::formData(entries, nullptr, &error);
        if (!form) {
            ApiFailures::reportNotSent(error);
            co_return std::nullopt;
        }
        request.setRawHeader("Content-type", "multipart/form-data; boundary=" + form->boundary());
        bodyLog = ApiEncoding::formLogLines(entries);
    } else if (body) {
        bytes = ApiEncoding::jsonObject(entries);
        bodyLog << QStringLiteral("body: ") + QString::fromUtf8(ApiEncoding::jsonObject(entries, true));
    } // without a body the request goes with none at all
    const Outcome outcome = co_await send(request, "POST", bytes, form, bodyLog);
    if (outcome.failure) {
        ApiFailures::report(*outcome.failure, outcome.status, outcome.body, outcome.detail);
        co_return std::nullopt;
    }
    MyLoading::dismis();
    co_return outcome.reply;
}

QCoro::Task<std::optional<ApiReply>> ApiService::putData(ApiBody body, QString token, QString path)
{
    m_authorization = "Bearer " + token.toUtf8();
    MyLoading::show();
    const QNetworkRequest request = makeRequest(path, nullptr, true);
    const QStringList bodyLog{QStringLiteral("body: ") + QString::fromUtf8(ApiEncoding::jsonObject(body, true))};
    const Outcome outcome = co_await send(request, "PUT", ApiEncoding::jsonObject(body), nullptr, bodyLog);
    if (outcome.failure) {
        ApiFailures::report(*outcome.failure, outcome.status, outcome.body, outcome.detail);
        co_return std::nullopt;
    }
    MyLoading::dismis();
    co_return outcome.reply;
}

QCoro::Task<ApiService::Outcome> ApiService::send(QNetworkRequest request, QByteArray verb, QByteArray body,
                                                  QHttpMultiPart *form, QStringList bodyLog)
{
    const Timeouts limits = g_timeouts;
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
        delete form;
        qCWarning(lcApi).noquote() << "no service configured: the request is not sent";
        outcome.failure = Failure::ConnectionError;
        outcome.detail = QStringLiteral("no service configured");
        qCDebug(lcApi).noquote() << "!!!" << where << failureName(*outcome.failure) << outcome.detail;
        co_return outcome;
    }

    QNetworkReply *reply = nullptr;
    if (verb == "GET")
        reply = m_manager.get(request);
    else if (form)
        reply = m_manager.sendCustomRequest(request, verb, form);
    else
        reply = m_manager.sendCustomRequest(request, verb, body);
    if (form)
        form->setParent(reply); // the form and its open files go with the reply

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
    connect(reply, &QNetworkReply::metaDataChanged, &timer, [&] {
        if (stopped)
            return;
        arm(Phase::Receiving);
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxReplyBytes)
            stop(Failure::ConnectionError);
    });
    connect(reply, &QNetworkReply::readyRead, &timer, [&] {
        if (stopped)
            return;
        arm(Phase::Receiving);
        data += reply->readAll();
        if (data.size() > maxReplyBytes)
            stop(Failure::ConnectionError);
    });
    arm(Phase::Connecting);

    co_await reply;
    timer.stop();
    timer.disconnect();
    reply->disconnect(&timer);
    if (!stopped)
        data += reply->readAll();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    outcome.status = status;
    if (stopped) {
        outcome.failure = stopped;
        outcome.detail = *stopped == Failure::ConnectionError
            ? QStringLiteral("reply body over %1 bytes").arg(maxReplyBytes)
            : QStringLiteral("no progress within the time-out");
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
        qCDebug(lcApi).noquote() << "!!!" << where << failureName(*outcome.failure) << outcome.detail;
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
