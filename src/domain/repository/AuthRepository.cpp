/*
 * Runs the account operations over the shared REST client, adding the session token where the
 * endpoint needs it, and turns each reply into a typed result. readUser serves login and
 * user-data, which must yield a member record. anyBody serves the operations that only need
 * success. sendOtp digs out its code itself. A client failure passes through unchanged; a reply of
 * the wrong shape becomes UnexpectedReply, with a warning in the log.
 */
#include "domain/repository/AuthRepository.h"

#include "core/utils/Session.h"
#include "data/sources/api/ApiService.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAuthRepo, "quorvel.accounts")

namespace {

// Operation names for the log.
const char *const kLogin = "login";
const char *const kSendOtp = "send-otp";
const char *const kUserData = "user-data";

// A reply the client cannot read: a failure of its own kind.
ApiFailure unexpected(const char *operation)
{
    // Logged once here, naming the operation; the same text goes into the failure's detail.
    qCWarning(lcAuthRepo) << operation << "reply does not have the expected shape";
    ApiFailure failure;
    failure.kind = ApiFailure::Kind::UnexpectedReply;
    failure.detail = QStringLiteral("%1 reply does not have the expected shape").arg(QLatin1String(operation));
    return failure;
}

ApiResult<UserModel> readUser(const ApiResult<ApiReply> &reply, const char *operation)
{
    // The client's failure is kept as it is, so the caller sees its kind rather than a shape
    // error.
    if (!reply)
        return reply.failure();
    // The member object is expected directly as the reply data. A non-object, or a record with a
    // wrongly typed key, becomes UnexpectedReply.
    if (!reply->data.isObject())
        return unexpected(operation);
    auto user = UserModel::fromJson(reply->data.toObject());
    if (!user)
        return unexpected(operation);
    return *user;
}

QVariant textOrNull(const std::optional<QString> &text)
{
    // With no text this gives an invalid QVariant, not an empty string.
    return text ? QVariant(*text) : QVariant();
}

// Registration, password change, profile update, sign-out and deletion read
// nothing of an accepted reply beyond an optional "message": any success will
// do, even without a JSON body (the visitor must not be stuck on the code screen).
ApiResult<QJsonValue> anyBody(const ApiResult<ApiReply> &reply)
{
    if (!reply)
        return reply.failure();
    return reply->data;
}

} // namespace

QCoro::Task<ApiResult<UserModel>> AuthRepository::login(QString email, QString password)
{
    // The device token is read from the session at call time; without one, the field carries an
    // invalid QVariant.
    const ApiBody body{{QStringLiteral("email"), email},
                       {QStringLiteral("password"), password},
                       {QStringLiteral("mobile_token"), textOrNull(Session::instance()->mobileToken())}};
    const auto reply = co_await ApiService::instance().post(QStringLiteral("auth/login"), body);
    co_return readUser(reply, kLogin);
}

QCoro::Task<ApiResult<QJsonValue>> AuthRepository::registerAccount(RegisterRequest *request)
{
    request->mobileToken = QString(QLatin1String(""));
    const ApiBody form = co_await request->toJson();
    const auto reply = co_await ApiService::instance().post(QStringLiteral("auth/register"), form, true);
    co_return anyBody(reply);
}

QCoro::Task<ApiResult<QString>> AuthRepository::sendOtp(QString email)
{
    const ApiBody body{{QStringLiteral("email"), email}};
    const auto reply = co_await ApiService::instance().post(QStringLiteral("auth/send-otp"), body);
    if (!reply)
        co_return reply.failure();
    // A non-object body gives an empty object here, so a missing envelope falls through to the
    // shape check below. For example, {"data":{"code":"1234"}} yields "1234".
    const QJsonValue data = reply->data.toObject().value(QStringLiteral("data"));
    if (!data.isObject())
        co_return unexpected(kSendOtp);
    const QJsonValue code = data.toObject().value(QStringLiteral("code"));
    // An envelope without a text code is MissingData, not UnexpectedReply, so callers can tell the
    // two cases apart.
    if (!code.isString()) {
        ApiFailure failure; // no code: a failure without a message of its own
        failure.kind = ApiFailure::Kind::MissingData;
        failure.detail = QStringLiteral("send-otp reply without a code");
        co_return failure;
    }
    co_return code.toString();
}

QCoro::Task<ApiResult<QJsonValue>> AuthRepository::changPassword(QString confirmation, QString oldPassword,
                                                                     QString newPassword)
{
    // The confirmation comes first in the signature, but it is sent as "password_confirmation"
    // next to the new password.
    const ApiBody body{{QStringLiteral("old_password"), oldPassword},
                       {QStringLiteral("password"), newPassword},
                       {QStringLiteral("password_confirmation"), confirmation}};
    // put takes the body first and the path last, unlike post.
    const auto reply = co_await ApiService::instance().put(body, Session::instance()->sessionToken(),
                                                               QStringLiteral("auth/password"));
    co_return anyBody(reply);
}

QCoro::Task<ApiResult<QJsonValue>> AuthRepository::updateUserData(QString email, QString name, QString phone)
{
    const ApiBody body{{QStringLiteral("email"), email}, {QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}};
    const auto reply = co_await ApiService::instance().put(body, Session::instance()->sessionToken(),
                                                               QStringLiteral("auth/profile"));
    co_return anyBody(reply);
}

QCoro::Task<ApiResult<QJsonValue>> AuthRepository::logout()
{
    // There is no body; the session token authorises the call, and any success the client reports
    // is accepted.
    const auto reply = co_await ApiService::instance().post(QStringLiteral("auth/logout"), std::nullopt, false,
                                                                Session::instance()->sessionToken());
    co_return anyBody(reply);
}

QCoro::Task<ApiResult<QJsonValue>> AuthRepository::deleteAccount()
{
    const auto reply = co_await ApiService::instance().post(QStringLiteral("auth/delete-account"), std::nullopt,
                                                                false, Session::instance()->sessionToken());
    co_return anyBody(reply);
}

QCoro::Task<ApiResult<UserModel>> AuthRepository::getUserData()
{
    // Authorised by the session token; the reply must carry the member object directly, as login's
    // reply does.
    const auto reply = co_await ApiService::instance().get(Session::instance()->sessionToken(),
                                                               QStringLiteral("auth/user-data"));
    co_return readUser(reply, kUserData);
}
