/*
 * Builds a GET to the API base plus "/videos/" and the id, with the caller's headers and the
 * inactivity time-out, sends it on one shared network manager, and hands the body to
 * VimeoQualityReader. Each failure, whether from configuration, transfer or parsing, goes through
 * fail(), which logs it and returns it as the result.
 */
#include "data/sources/vimeo/VimeoService.h"

#include "core/config/AppConfig.h"
#include "data/sources/vimeo/VimeoQualityReader.h"

#include <QCoro/QCoroNetworkReply>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <memory>

Q_LOGGING_CATEGORY(lcVimeo, "quorvel.vimeo")

namespace {

QNetworkAccessManager *network()
{
    // One manager for the process: its connections are reused from one video to the next.
    static auto *manager = new QNetworkAccessManager;
    return manager;
}

VimeoQualities fail(const QString &text)
{
    if (text.contains(QLatin1String("XMLHttpRequest")))
        qCInfo(lcVimeo) << "(INFO) To play vimeo video in WEB, Please enable CORS in your browser";
    // The failure only: the request, and so the token, is never printed.
    qCWarning(lcVimeo).noquote() << "===== VIMEO API ERROR: " + text + " ==========";
    return {{}, text};
}

} // namespace

VimeoService::VimeoService(QUrl apiBase)
    : m_apiBase(apiBase.isEmpty() ? AppConfig::current().vimeoApiBase : std::move(apiBase))
{
}

QString VimeoService::vimeoIdFromUrl(const QString &link)
{
    // Takes the first digits right after "vimeo.com/": "vimeo.com/123" gives "123", while
    // "player.vimeo.com/video/123" gives "" since "video" follows.
    static const QRegularExpression pattern(QStringLiteral(R"(vimeo\.com/(\d+))"));
    const QRegularExpressionMatch match = pattern.match(link);
    return match.hasMatch() ? match.captured(1) : QString();
}

QMap<QString, QString> VimeoService::authorizationHeaders()
{
    return {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + AppConfig::current().vimeoAccessToken}};
}

QCoro::Task<VimeoQualities> VimeoService::getPrivateVimeoVideoQualityUrls(QString id, QMap<QString, QString> headers) const
{
    if (m_apiBase.isEmpty())
        co_return fail(QStringLiteral("no video host is configured"));
    QString base = m_apiBase.toString();
    // Without this, a base ending in "/" would produce "//videos/".
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QNetworkRequest request(QUrl(base + QStringLiteral("/videos/") + id));
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    request.setTransferTimeout(m_inactivityTimeoutMs);
    const int timeoutMs = m_inactivityTimeoutMs;

    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(network()->get(request),
                                                                    [](QNetworkReply *r) { r->deleteLater(); });
    // Awaiting the reply resumes once it has finished, successfully or not.
    co_await reply.get();

    // Any reply the host sent is read, whatever its status; only a failed transfer is a failure here.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Both errors are reported as silence; example: a 2500 ms time-out reads "sent nothing for 2.5
    // s".
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
        co_return fail(QStringLiteral("the video host sent nothing for %1 s").arg(timeoutMs / 1000.0));
    // No status means no HTTP reply arrived at all, such as when the connection is refused.
    if (!status.isValid())
        co_return fail(reply->errorString());
    // Example: a 401 reply whose JSON body has no "files" list fails as having no files list.
    const QString text = VimeoQualityReader::decodeBody(reply->readAll(), reply->rawHeader("Content-Type"));
    const VimeoQualities result = VimeoQualityReader::read(text);
    if (!result.ok())
        co_return fail(result.failure);
    co_return result;
}
