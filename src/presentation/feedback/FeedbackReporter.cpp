#include "presentation/feedback/FeedbackReporter.h"

#include "core/utils/Alerts.h"
#include "core/utils/MyLoading.h"
#include "core/utils/Session.h"
#include "data/sources/api/ApiService.h"

#include <QLoggingCategory>

// The REST client's diagnostic lines keep the REST client's category.
Q_LOGGING_CATEGORY(lcApiReport, "quorvel.api")

// What each failure shows and writes. Every failure of the HTTP client starts
// with the line "---------------autherrr" and takes the loading overlay down.
//
// | kind                           | snack (failed)                     | log lines                          |
// |--------------------------------|------------------------------------|------------------------------------|
// | ConnectTimeout, ReceiveTimeout | "Connetion timeout"                | case 1, "Server is not reachable…" |
// | ErrorReply                     | the service's "message", else      | case 2, "Server reachable…", then  |
// |                                | "Request failed (HTTP n)"          | after the snack "hello im errroe"; |
// |                                |                                    | a 401 then ends the session        |
// | SocketFailure                  | "No Network"                       | Network error, case 3              |
// | UnknownFailure                 | —                                  | —                                  |
// | SendTimeout, ConnectionError   | —                                  | case 4, "Problem connecting…"      |
//
// Failures outside the HTTP client: NotSent takes the overlay down and shows
// "لا يمكن الوصول للسيرفير"; UnexpectedReply shows unexpectedReplyText();
// MissingData shows nothing.

FeedbackReporter *FeedbackReporter::instance()
{
    static FeedbackReporter *reporter = new FeedbackReporter;
    return reporter;
}

void FeedbackReporter::follow(ApiService &api)
{
    if (m_following)
        return;
    m_following = true;
    connect(&api, &ApiService::writeStarted, this, [] { MyLoading::show(); });
    connect(&api, &ApiService::writeFinished, this, [] { MyLoading::dismis(); });
    connect(&api, &ApiService::failed, this, [](const ApiFailure &failure) { report(failure); });
}

QString FeedbackReporter::unexpectedReplyText()
{
    return QStringLiteral("Unexpected reply from the server. Please try again later.");
}

QString FeedbackReporter::textOf(const ApiFailure &failure)
{
    using Kind = ApiFailure::Kind;
    switch (failure.kind) {
    case Kind::NotSent:
        return QStringLiteral("لا يمكن الوصول للسيرفير");
    case Kind::UnexpectedReply:
        return unexpectedReplyText();
    case Kind::ConnectTimeout:
    case Kind::ReceiveTimeout:
        return QStringLiteral("Connetion timeout");
    case Kind::ErrorReply:
        return !failure.message.isEmpty() ? failure.message : QStringLiteral("Request failed (%1)").arg(failure.detail);
    case Kind::SocketFailure:
        return QStringLiteral("No Network");
    default:
        return {};
    }
}

void FeedbackReporter::report(const ApiFailure &failure)
{
    using Kind = ApiFailure::Kind;
    switch (failure.kind) {
    case Kind::NotSent:
        MyLoading::dismis();
        Alerts::snack(SnakState::failed, textOf(failure));
        return;
    case Kind::UnexpectedReply:
        Alerts::snack(SnakState::failed, textOf(failure));
        return;
    case Kind::MissingData:
        return;
    default:
        break;
    }

    qCInfo(lcApiReport).noquote() << "---------------autherrr";
    MyLoading::dismis();
    switch (failure.kind) {
    case Kind::ConnectTimeout:
    case Kind::ReceiveTimeout:
        Alerts::snack(SnakState::failed, textOf(failure));
        qCInfo(lcApiReport).noquote() << "case 1";
        qCInfo(lcApiReport).noquote() << "Server is not reachable. Please verify your internet connection and try again";
        break;
    case Kind::ErrorReply:
        qCInfo(lcApiReport).noquote() << "case 2";
        qCInfo(lcApiReport).noquote() << "Server reachable. Error in resposne";
        Alerts::snack(SnakState::failed, textOf(failure));
        qCInfo(lcApiReport).noquote() << "hello im errroe";
        if (failure.status == 401)
            Session::instance()->reportUnauthorised();
        break;
    case Kind::SocketFailure:
        Alerts::snack(SnakState::failed, textOf(failure));
        qCInfo(lcApiReport).noquote() << "Network error";
        qCInfo(lcApiReport).noquote() << "case 3";
        break;
    case Kind::SendTimeout:
    case Kind::ConnectionError:
        qCInfo(lcApiReport).noquote() << "case 4";
        qCInfo(lcApiReport).noquote() << "Problem connecting to the server. Please try again.";
        break;
    default:
        break;
    }
}
