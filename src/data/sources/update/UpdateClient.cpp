/*
 * Every request goes through get(), which lets a redirect proceed only when its target passes
 * isAllowedAddress() and aborts it otherwise. fetchFeed() and download() check the first address
 * the same way, await the reply and count bytes as they arrive, aborting once a limit is passed;
 * the reply is released with deleteLater() when the coroutine ends.
 */
#include "data/sources/update/UpdateClient.h"

#include "data/sources/update/AppcastFeed.h"

#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>

Q_LOGGING_CATEGORY(lcUpdateClient, "quorvel.update")

UpdateClient::UpdateClient(QObject *parent)
    : QObject(parent)
{
}

bool UpdateClient::isAllowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    // No name lookup is made: "localhost" and loopback IP literals pass, while any other http host
    // name fails even if it resolves to this machine.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QNetworkReply *UpdateClient::get(const QUrl &url)
{
    QNetworkRequest request(url);
    // With this policy a redirect is followed only after redirectAllowed() is emitted; the handler
    // below emits it or aborts.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(m_transferTimeoutMs);
    QNetworkReply *reply = m_network.get(request);
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        if (isAllowedAddress(target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    return reply;
}

QCoro::Task<std::variant<QByteArray, QString>> UpdateClient::fetchFeed(QUrl url)
{
    if (!isAllowedAddress(url))
        co_return QStringLiteral("The update feed is not at a secure address, so it was not read.");
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(get(url), [](QNetworkReply *r) { r->deleteLater(); });
    QByteArray body;
    bool tooLarge = false;
    QNetworkReply *raw = reply.get();
    // The body is read as it streams in, so an oversized feed is aborted before it is fully
    // downloaded.
    connect(raw, &QNetworkReply::readyRead, raw, [raw, &body, &tooLarge] {
        body += raw->readAll();
        if (body.size() > AppcastFeed::maxBytes) {
            tooLarge = true;
            raw->abort();
        }
    });
    co_await qCoro(raw).waitForFinished();
    if (tooLarge)
        co_return QStringLiteral("The update feed is too large.");
    if (raw->error() != QNetworkReply::NoError) {
        qCInfo(lcUpdateClient) << "feed request failed:" << raw->error();
        co_return QStringLiteral("The update feed could not be fetched.");
    }
    // Data that came with the finish and was not yet read is taken here, then the size limit is
    // checked again.
    body += raw->readAll();
    if (body.size() > AppcastFeed::maxBytes)
        co_return QStringLiteral("The update feed is too large.");
    co_return body;
}

QCoro::Task<QString> UpdateClient::download(QUrl url, qint64 length, QString path, Progress progress)
{
    if (!isAllowedAddress(url))
        co_return QStringLiteral("The update is not offered at a secure address, so it was not downloaded.");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        co_return QStringLiteral("The update could not be saved on this computer.");
    // A failed transfer still leaves the truncated file at path.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(get(url), [](QNetworkReply *r) { r->deleteLater(); });
    QNetworkReply *raw = reply.get();
    qint64 received = 0;
    bool tooLong = false;
    bool writeFailed = false;
    // Returns false once the transfer must stop; the caller aborts after it.
    auto take = [&]() {
        // A chunk that would pass length is not written, so the file never holds more than the
        // announced size.
        const QByteArray chunk = raw->readAll();
        received += chunk.size();
        if (received > length)
            return !(tooLong = true);
        if (file.write(chunk) != chunk.size())
            return !(writeFailed = true);
        // Example: length 1000 with chunks of 400 and 600 reports (400, 1000) then (1000, 1000).
        if (progress && !chunk.isEmpty())
            progress(received, length);
        return true;
    };
    connect(raw, &QNetworkReply::readyRead, raw, [&take, raw] {
        if (!take())
            raw->abort();
    });
    co_await qCoro(raw).waitForFinished();
    // Drains bytes left after the last readyRead, unless the transfer was already stopped or
    // failed.
    if (!tooLong && !writeFailed && raw->error() == QNetworkReply::NoError)
        take();
    file.close();
    if (tooLong)
        co_return QStringLiteral("The downloaded update is larger than announced, so it was not installed.");
    if (writeFailed)
        co_return QStringLiteral("The update could not be saved on this computer.");
    if (raw->error() != QNetworkReply::NoError)
        qCInfo(lcUpdateClient) << "download failed:" << raw->error();
    // A connection closed early may or may not count as an error; the count decides.
    if (received > 0 && received < length)
        co_return QStringLiteral("The download of the update broke off, so it was not installed.");
    if (raw->error() != QNetworkReply::NoError)
        co_return QStringLiteral("The update could not be downloaded.");
    co_return QString();
}
