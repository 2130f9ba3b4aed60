#include "presentation/screens/auth/cubit/AuthCubit.h"

#include "core/routes/Navigator.h"
#include "core/utils/Alerts.h"
#include "core/utils/Session.h"
#include "core/utils/Utils.h"
#include "data/sources/local/CacheHelper.h"
#include "domain/repository/AuthRepository.h"
#include "domain/session/CurrentUser.h"
#include "presentation/feedback/FeedbackReporter.h"

#include <QJSEngine>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>

namespace {

QString messageOf(const QJsonValue &body)
{
    return body.toObject().value(QLatin1String("message")).toString();
}

using TextField = std::optional<QString> RegisterRequest::*;

// The request field behind a name used by the screens; null for an unknown name.
TextField fieldNamed(const QString &field)
{
    static const QHash<QString, TextField> fields{
        {QStringLiteral("name"), &RegisterRequest::name},
        {QStringLiteral("email"), &RegisterRequest::email},
        {QStringLiteral("phone"), &RegisterRequest::phone},
        {QStringLiteral("password"), &RegisterRequest::password},
        {QStringLiteral("passwordConfirmation"), &RegisterRequest::passwordConfirmation},
        {QStringLiteral("code"), &RegisterRequest::code},
        {QStringLiteral("identificationCard"), &RegisterRequest::identificationCard},
        {QStringLiteral("moneyReceipt"), &RegisterRequest::moneyReceipt},
    };
    return fields.value(field);
}

} // namespace

AuthCubit::AuthCubit()
    : Cubit(AuthInitial)
{
}

AuthCubit *AuthCubit::instance()
{
    static AuthCubit *cubit = new AuthCubit;
    return cubit;
}

AuthCubit *AuthCubit::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void AuthCubit::setRegisterField(const QString &field, const QString &value)
{
    if (const TextField member = fieldNamed(field))
        m_registerRequest.*member = value;
    else
        qWarning("unknown registration field %s", qPrintable(field));
}

QString AuthCubit::registerField(const QString &field) const
{
    const TextField member = fieldNamed(field);
    return member ? (m_registerRequest.*member).value_or(QString()) : QString();
}

void AuthCubit::login(QString email, QString password) { doLogin(std::move(email), std::move(password)); }
void AuthCubit::registerAccount() { doRegister(); }
void AuthCubit::sendOtp() { doSendOtp(); }
void AuthCubit::updateUserData(QString email, QString name, QString phone)
{
    doUpdateUserData(std::move(email), std::move(name), std::move(phone));
}
void AuthCubit::logout() { doLogout(); }
void AuthCubit::deleteAccount() { doDeleteAccount(); }

void AuthCubit::changePassword(QString confirmation, QString oldPassword, QString newPassword)
{
    doChangePassword(std::move(confirmation), std::move(oldPassword), std::move(newPassword));
}

QCoro::Task<> AuthCubit::doLogin(QString email, QString password)
{
    QPointer self(this);
    const auto user = co_await AuthRepository::login(email.trimmed(), password);
    if (!self)
        co_return;
    if (!user) {
        FeedbackReporter::report(user.failure());
        emitState(LoginErrorState);
        co_return;
    }
    emitState(LoginSuccessState);
    const QString token = user->token.value_or(QString());
    CacheHelper::saveData(token); // not awaited: the sign-in does not wait for the store
    Session::instance()->setSessionToken(token);
    CurrentUser::set(user.value());
    Utils::navigatorKey()->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
}

QCoro::Task<> AuthCubit::doRegister()
{
    QPointer self(this);
    const auto reply = co_await AuthRepository::registerAccount(&m_registerRequest);
    if (!self)
        co_return;
    if (!reply) {
        FeedbackReporter::report(reply.failure());
        emitState(RegisterErrorState);
        co_return;
    }
    emitState(RegisterSuccessState);
    Alerts::snack(SnakState::success, messageOf(*reply));
    Utils::navigatorKey()->popUntil(QStringLiteral("auth"));
    m_registerRequest = RegisterRequest{};
}

QCoro::Task<> AuthCubit::doSendOtp()
{
    QPointer self(this);
    const auto code = co_await AuthRepository::sendOtp(m_registerRequest.email.value_or(QString()));
    if (!self)
        co_return;
    if (!code)
        FeedbackReporter::report(code.failure());
    emitState(code ? SendOtpSuccessState : SendOtpErrorState);
}

QCoro::Task<bool> AuthCubit::doChangePassword(QString confirmation, QString oldPassword, QString newPassword)
{
    QPointer self(this);
    emitState(ChangePasswordLoadingState);
    const auto reply = co_await AuthRepository::changPassword(confirmation, oldPassword, newPassword);
    if (!self)
        co_return false;
    if (!reply) {
        FeedbackReporter::report(reply.failure());
        emitState(ChangePasswordErrorState);
        co_return false;
    }
    emitState(ChangePasswordSuccessState);
    Alerts::snack(SnakState::success, messageOf(*reply));
    co_return true;
}

QCoro::Task<> AuthCubit::doUpdateUserData(QString email, QString name, QString phone)
{
    QPointer self(this);
    emitState(UpdateUserDataLoadingState);
    const auto reply = co_await AuthRepository::updateUserData(email, name, phone);
    if (!self)
        co_return;
    if (!reply) {
        FeedbackReporter::report(reply.failure());
        emitState(UpdateUserDataErrorState);
        co_return;
    }
    emitState(UpdateUserDataSuccessState);
    Alerts::snack(SnakState::success, messageOf(*reply));
}

QCoro::Task<bool> AuthCubit::doLogout()
{
    const auto reply = co_await AuthRepository::logout();
    if (!reply) {
        FeedbackReporter::report(reply.failure());
        co_return false;
    }
    Utils::removeToken();
    co_return true;
}

QCoro::Task<bool> AuthCubit::doDeleteAccount()
{
    const auto reply = co_await AuthRepository::deleteAccount();
    if (!reply) {
        FeedbackReporter::report(reply.failure());
        co_return false;
    }
    Utils::removeToken();
    co_return true;
}
