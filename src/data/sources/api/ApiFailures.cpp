#include "data/sources/api/ApiFailures.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

// Which kind each way of ending badly is. What the member sees for each kind is
// decided by the presentation's feedback reporter.
//
// | how the request ended                                              | kind            |
// |--------------------------------------------------------------------|-----------------|
// | no connection within the connect time-out; TimeoutError            | ConnectTimeout  |
// | no reply data within the receive time-out                          | ReceiveTimeout  |
// | an HTTP status outside 200..299, whatever NetworkError came with it| ErrorReply      |
// | RemoteHostClosedError, UnknownNetworkError (the connection broke   | SocketFailure   |
// |   with no more particular cause); ContentReSendError (it broke     |                 |
// |   after the body was sent: the request is not sent again)          |                 |
// | ProtocolFailure, UnknownServerError, UnknownContentError,          | UnknownFailure  |
// |   UnknownProxyError, any code not named here                       |                 |
// | no upload progress within the send time-out                        | SendTimeout     |
// | ConnectionRefusedError, HostNotFoundError, OperationCanceledError, | ConnectionError |
// |   SslHandshakeFailedError, TemporaryNetworkFailureError,           |                 |
// |   NetworkSessionFailedError, BackgroundRequestNotAllowedError,     |                 |
// |   TooManyRedirectsError, InsecureRedirectError, Proxy*Error (but   |                 |
// |   Unknown), ProtocolUnknownError, ProtocolInvalidOperationError;   |                 |
// |   a redirect loop or one to another origin or to a non-http(s)     |                 |
// |   address; a reply body over 32 MiB once decompressed, or one that |                 |
// |   does not decompress; no service configured                       |                 |
// | a form file that cannot be read, an address that cannot be built  | NotSent         |
//
// TLS errors are never ignored.

QString ApiFailure::kindName() const
{
    return QString::fromLatin1(QMetaEnum::fromType<Kind>().valueToKey(int(kind)));
}

namespace ApiFailures {

ApiFailure::Kind classify(QNetworkReply::NetworkError error)
{
    using F = ApiFailure::Kind;
    switch (error) {
    case QNetworkReply::TimeoutError:
        return F::ConnectTimeout;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ContentReSendError: // dropped after sending; never sent twice
        return F::SocketFailure;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return F::ConnectionError;
    default:
        return F::UnknownFailure;
    }
}

ApiFailure errorReply(int status, const QByteArray &body)
{
    ApiFailure failure;
    failure.kind = ApiFailure::Kind::ErrorReply;
    failure.status = status;
    failure.detail = QStringLiteral("HTTP %1").arg(status);
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QJsonValue message = doc.isObject() ? doc.object().value(QStringLiteral("message")) : QJsonValue();
    if (message.isString())
        failure.message = message.toString();
    return failure;
}

} // namespace ApiFailures
