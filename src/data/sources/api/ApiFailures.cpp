#include "data/sources/api/ApiFailures.h"

#include "core/utils/Alerts.h"
#include "core/utils/MyLoading.h"
#include "core/utils/Utils.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApi)

// How each failure is reported, the one place that decides it. Every report
// starts with the line "---------------autherrr" and MyLoading::dismis().
//
// | how the request ended                                    | Failure         | snack (failed)       | log lines           |
// |----------------------------------------------------------|-----------------|----------------------|---------------------|
// | no connection within the connect time-out; TimeoutError  | ConnectTimeout  | "Connetion timeout"  | case 1              |
// | no reply data within the receive time-out                | ReceiveTimeout  | "Connetion timeout"  | case 1              |
// | an HTTP status outside 200..299, whatever NetworkError   | ErrorReply      | the body's "message",| case 2, then after  |
// |   came with it                                           |                 | else "Request failed | the snack "hello im |
// |                                                          |                 | (HTTP n)"            | errroe"; 401 then   |
// |                                                          |                 |                      | Utils::removeToken()|
// | RemoteHostClosedError, UnknownNetworkError (the          | SocketFailure   | "No Network"         | Network error,      |
// |   connection broke with no more particular cause);       |                 |                      | case 3              |
// |   ContentReSendError (it broke after the body was sent:  |                 |                      |                     |
// |   the request is not sent again)                         |                 |                      |                     |
// | ProtocolFailure, UnknownServerError, UnknownContentError,| UnknownFailure  | —                    | —                   |
// |   UnknownProxyError, any code not named here             |                 |                      |                     |
// | no upload progress within the send time-out              | SendTimeout     | —                    | case 4              |
// | ConnectionRefusedError, HostNotFoundError,               | ConnectionError | —                    | case 4              |
// |   OperationCanceledError, SslHandshakeFailedError,       |                 |                      |                     |
// |   TemporaryNetworkFailureError, NetworkSessionFailedError|                 |                      |                     |
// |   BackgroundRequestNotAllowedError, TooManyRedirectsError|                 |                      |                     |
// |   InsecureRedirectError, Proxy*Error (but Unknown),      |                 |                      |                     |
// |   ProtocolUnknownError, ProtocolInvalidOperationError;   |                 |                      |                     |
// |   a redirect loop or one to another origin or to a       |                 |                      |                     |
// |   non-http(s) address; a reply body over 32 MiB once     |                 |                      |                     |
// |   decompressed, or one that does not decompress;         |                 |                      |                     |
// |   no service configured                                  |                 |                      |                     |
//
// Failures outside the HTTP client (a form file that cannot be read, an address
// that cannot be built) dismiss the overlay and show "لا يمكن الوصول للسيرفير".
// TLS errors are never ignored.

namespace ApiFailures {

ApiService::Failure classify(QNetworkReply::NetworkError error)
{
    using F = ApiService::Failure;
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

void report(ApiService::Failure failure, int status, const QByteArray &body, const QString &detail)
{
    qCInfo(lcApi).noquote() << "---------------autherrr";
    MyLoading::dismis();
    switch (failure) {
    case ApiService::Failure::ConnectTimeout:
    case ApiService::Failure::ReceiveTimeout:
        Alerts::snack(SnakState::failed, QStringLiteral("Connetion timeout"));
        qCInfo(lcApi).noquote() << "case 1";
        qCInfo(lcApi).noquote() << "Server is not reachable. Please verify your internet connection and try again";
        break;
    case ApiService::Failure::ErrorReply: {
        qCInfo(lcApi).noquote() << "case 2";
        qCInfo(lcApi).noquote() << "Server reachable. Error in resposne";
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        const QJsonValue message = doc.isObject() ? doc.object().value(QStringLiteral("message")) : QJsonValue();
        const QString text = message.isString() && !message.toString().isEmpty()
            ? message.toString()
            : QStringLiteral("Request failed (%1)").arg(detail);
        Alerts::snack(SnakState::failed, text);
        qCInfo(lcApi).noquote() << "hello im errroe";
        if (status == 401)
            Utils::removeToken();
        break;
    }
    case ApiService::Failure::SocketFailure:
        Alerts::snack(SnakState::failed, QStringLiteral("No Network"));
        qCInfo(lcApi).noquote() << "Network error";
        qCInfo(lcApi).noquote() << "case 3";
        break;
    case ApiService::Failure::UnknownFailure:
        break;
    case ApiService::Failure::SendTimeout:
    case ApiService::Failure::ConnectionError:
        qCInfo(lcApi).noquote() << "case 4";
        qCInfo(lcApi).noquote() << "Problem connecting to the server. Please try again.";
        break;
    }
}

void reportNotSent(const QString &detail)
{
    qCWarning(lcApi).noquote() << "request not sent:" << detail;
    MyLoading::dismis();
    Alerts::snack(SnakState::failed, QStringLiteral("لا يمكن الوصول للسيرفير"));
}

} // namespace ApiFailures
