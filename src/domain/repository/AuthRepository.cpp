#include "domain/repository/AuthRepository.h"

#include "core/utils/Alerts.h"
#include "core/utils/Session.h"
#include "data/sources/api/ApiService.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAuthRepo, "quorvel.accounts")

namespace {

// Operation names for the log.
const char *const kLogin = "login";
const char *const kRegister = "register";
const char *const kSendOtp = "send-otp";
const char *const kPassword = "password";
const char *const kProfile = "profile";
const char *const kUserData = "user-data";

// A reply the client cannot read is a failure the member must hear about once.
void reportUnexpected(const char *operation)
{
    qCWarning(lcAuthRepo) << operation << "reply does not have the expected shape";
    Alerts::snack(SnakState::failed, AuthRepository::unexpectedReplyText());
}

std::optional<UserModel> readUser(const std::optional<ApiReply> &reply, const char *operation)
{
    if (!reply)
        return std::nullopt;
    if (!reply->data.isObject()) {
        reportUnexpected(operation);
        return std::nullopt;
    }
    auto user = UserModel::fromJson(reply->data.toObject());
    if (!user)
        reportUnexpected(operation);
    return user;
}

// Bodies the callers read "message" from: any JSON reply will do.
std::optional<QJsonValue> readBody(const std::optional<ApiReply> &reply, const char *operation)
{
    if (!reply)
        return std::nullopt;
    if (reply->data.isUndefined()) {
        reportUnexpected(operation);
        return std::nullopt;
    }
    return reply->data;
}

QVariant textOrNull(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// Sign-out and deletion interpret nothing: any success reply will do.
std::optional<QJsonValue> anyBody(const std::optional<ApiReply> &reply)
{
    return reply ? std::optional<QJsonValue>(reply->data) : std::nullopt;
}

} // namespace

QString AuthRepository::unexpectedReplyText()
{
    return QStringLiteral("Unexpected reply from the server. Please try again later.");
}

QCoro::Task<std::optional<UserModel>> AuthRepository::login(QString email, QString password)
{
    const ApiBody body{{QStringLiteral("email"), email},
                       {QStringLiteral("password"), password},
                       {QStringLiteral("mobile_token"), textOrNull(Session::instance()->mobileToken())}};
    const auto reply = co_await ApiService::instance().postData(QStringLiteral("auth/login"), body);
    co_return readUser(reply, kLogin);
}

QCoro::Task<std::optional<QJsonValue>> AuthRepository::registerAccount(RegisterRequest *request)
{
    request->mobileToken = QString(QLatin1String(""));
    const ApiBody form = co_await request->toJson();
    const auto reply = co_await ApiService::instance().postData(QStringLiteral("auth/register"), form, true);
    co_return readBody(reply, kRegister);
}

QCoro::Task<std::optional<QString>> AuthRepository::sendOtp(QString email)
{
    const ApiBody body{{QStringLiteral("email"), email}};
    const auto reply = co_await ApiService::instance().postData(QStringLiteral("auth/send-otp"), body);
    if (!reply)
        co_return std::nullopt;
    const QJsonValue data = reply->data.toObject().value(QStringLiteral("data"));
    if (!data.isObject()) {
        reportUnexpected(kSendOtp);
        co_return std::nullopt;
    }
    const QJsonValue code = data.toObject().value(QStringLiteral("code"));
    if (!code.isString())
        co_return std::nullopt; // no code: a failure without a message of its own
    co_return code.toString();
}

QCoro::Task<std::optional<QJsonValue>> AuthRepository::changPassword(QString confirmation, QString oldPassword,
                                                                     QString newPassword)
{
    const ApiBody body{{QStringLiteral("old_password"), oldPassword},
                       {QStringLiteral("password"), newPassword},
                       {QStringLiteral("password_confirmation"), confirmation}};
    const auto reply = co_await ApiService::instance().putData(body, Session::instance()->sessionToken(),
                                                               QStringLiteral("auth/password"));
    co_return readBody(reply, kPassword);
}

QCoro::Task<std::optional<QJsonValue>> AuthRepository::updateUserData(QString email, QString name, QString phone)
{
    const ApiBody body{{QStringLiteral("email"), email}, {QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}};
    const auto reply = co_await ApiService::instance().putData(body, Session::instance()->sessionToken(),
                                                               QStringLiteral("auth/profile"));
    co_return readBody(reply, kProfile);
}

QCoro::Task<std::optional<QJsonValue>> AuthRepository::logout()
{
    const auto reply = co_await ApiService::instance().postData(QStringLiteral("auth/logout"), std::nullopt, false,
                                                                Session::instance()->sessionToken());
    co_return anyBody(reply);
}

QCoro::Task<std::optional<QJsonValue>> AuthRepository::deleteAccount()
{
    const auto reply = co_await ApiService::instance().postData(QStringLiteral("auth/delete-account"), std::nullopt,
                                                                false, Session::instance()->sessionToken());
    co_return anyBody(reply);
}

QCoro::Task<std::optional<UserModel>> AuthRepository::getUserData()
{
    const auto reply = co_await ApiService::instance().getData(Session::instance()->sessionToken(),
                                                               QStringLiteral("auth/user-data"));
    co_return readUser(reply, kUserData);
}
