/*
 * Shared account holder whose invokable methods each start a coroutine that calls the auth
 * repository while a Running guard keeps busy true. A failure is reported through
 * FeedbackReporter, its snack text kept as errorText, and an error state set; a success clears
 * errorText and sets its success state. Sign-in also stores the token and user and resets
 * navigation to home.
 */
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

// Empty when the body is not an object or has no "message".
QString messageOf(const QJsonValue &body)
{
    return body.toObject().value(QLatin1String("message")).toString();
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
    // C++ ownership keeps the QML engine from deleting the shared instance.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

class AuthCubit::Running
{
public:
    explicit Running(AuthCubit *cubit) : m_cubit(cubit)
    {
        // busyChanged fires only on 0 to 1 and 1 to 0, so overlapping requests give one pair of
        // notifications.
        if (++m_cubit->m_running == 1)
            emit m_cubit->busyChanged();
    }
    ~Running()
    {
        // If the holder is gone, the guard touches nothing.
        if (m_cubit && --m_cubit->m_running == 0)
            emit m_cubit->busyChanged();
    }

private:
    QPointer<AuthCubit> m_cubit;
};

void AuthCubit::show(State state)
{
    // Cleared before the state is emitted, since errorText shares the stateChanged notification
    // and readers must see the new value.
    m_errorText.clear();
    emitState(state);
}

void AuthCubit::fail(State state, const ApiFailure &failure)
{
    // The report comes first (snack, overlay down), then the same text is kept for errorText.
    FeedbackReporter::report(failure);
    m_errorText = FeedbackReporter::textOf(failure);
    emitState(state);
}

// These wrappers drop the task; each coroutine runs on by itself after its first suspension.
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
    // After an await the holder may be destroyed; members are touched only while self is still
    // set.
    QPointer self(this);
    // Lives for the whole coroutine frame, so busy stays true until it returns.
    const Running running(this);
    const auto user = co_await AuthRepository::login(email.trimmed(), password);
    if (!self)
        co_return;
    if (!user) {
        fail(LoginErrorState, user.failure());
        co_return;
    }
    show(LoginSuccessState);
    const QString token = user->token.value_or(QString());
    // The token is empty when the reply carries none.
    CacheHelper::saveData(token); // not awaited: the sign-in does not wait for the store
    Session::instance()->setSessionToken(token);
    CurrentUser::set(user.value());
    // Once the session has the token and the user, the whole navigation stack is replaced by
    // home_layout.
    Utils::navigatorKey()->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
}

QCoro::Task<> AuthCubit::doRegister()
{
    QPointer self(this);
    const Running running(this);
    const auto reply = co_await AuthRepository::registerAccount(&m_registration.request());
    if (!self)
        co_return;
    if (!reply) {
        fail(RegisterErrorState, reply.failure());
        co_return;
    }
    show(RegisterSuccessState);
    Alerts::snack(SnakState::success, messageOf(*reply));
    Utils::navigatorKey()->popUntil(QStringLiteral("auth"));
    // Cleared only after success; on failure the entered fields stay for another try.
    m_registration.clear();
}

QCoro::Task<> AuthCubit::doSendOtp()
{
    QPointer self(this);
    const Running running(this);
    // The code goes to the email typed into the registration form.
    const auto code = co_await AuthRepository::sendOtp(m_registration.email());
    if (!self)
        co_return;
    if (code)
        show(SendOtpSuccessState);
    else
        fail(SendOtpErrorState, code.failure());
}

QCoro::Task<bool> AuthCubit::doChangePassword(QString confirmation, QString oldPassword, QString newPassword)
{
    QPointer self(this);
    const Running running(this);
    // The loading state is set before the request, which also clears errorText.
    show(ChangePasswordLoadingState);
    const auto reply = co_await AuthRepository::changPassword(confirmation, oldPassword, newPassword);
    if (!self)
        co_return false;
    if (!reply) {
        fail(ChangePasswordErrorState, reply.failure());
        co_return false;
    }
    show(ChangePasswordSuccessState);
    Alerts::snack(SnakState::success, messageOf(*reply));
    // True only on success; changePassword discards the result.
    co_return true;
}

QCoro::Task<> AuthCubit::doUpdateUserData(QString email, QString name, QString phone)
{
    QPointer self(this);
    const Running running(this);
    show(UpdateUserDataLoadingState);
    const auto reply = co_await AuthRepository::updateUserData(email, name, phone);
    if (!self)
        co_return;
    if (!reply) {
        fail(UpdateUserDataErrorState, reply.failure());
        co_return;
    }
    show(UpdateUserDataSuccessState);
    Alerts::snack(SnakState::success, messageOf(*reply));
}

QCoro::Task<bool> AuthCubit::doLogout()
{
    // Sets no state: a failure is only reported, and on success the stored token is removed; the
    // bool tells an awaiting caller which happened.
    const Running running(this);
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
    const Running running(this);
    const auto reply = co_await AuthRepository::deleteAccount();
    if (!reply) {
        FeedbackReporter::report(reply.failure());
        co_return false;
    }
    Utils::removeToken();
    co_return true;
}
