#pragma once

#include "core/utils/Cubit.h"
#include "presentation/screens/auth/cubit/RegistrationForm.h"

struct ApiFailure;

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The account state holder: sign-in, registration with its code, password
// change, profile update, sign-out and account deletion. It owns the
// registration being prepared, which the registration and code screens fill.
class AuthCubit : public Cubit
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // True while a request of this holder is under way.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // What the member was told about the last failure; empty after a success.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(RegistrationForm *registration READ registration CONSTANT)

public:
    enum State {
        AuthInitial,
        LoginSuccessState,
        LoginErrorState,
        RegisterSuccessState,
        RegisterErrorState,
        SendOtpSuccessState,
        SendOtpErrorState,
        ChangePasswordLoadingState,
        ChangePasswordSuccessState,
        ChangePasswordErrorState,
        UpdateUserDataLoadingState,
        UpdateUserDataSuccessState,
        UpdateUserDataErrorState,
    };
    Q_ENUM(State)

    State state() const { return State(stateValue()); }

    static AuthCubit *instance();
    static AuthCubit *create(class QQmlEngine *, class QJSEngine *);

    bool busy() const { return m_running > 0; }
    QString errorText() const { return m_errorText; }

    RegistrationForm *registration() { return &m_registration; }
    const RegisterRequest &registerRequest() const { return m_registration.request(); }
    RegisterRequest &registerRequest() { return m_registration.request(); }

    Q_INVOKABLE void login(QString email, QString password);
    Q_INVOKABLE void registerAccount();
    Q_INVOKABLE void sendOtp();
    // Ends in ChangePasswordSuccessState or ChangePasswordErrorState.
    Q_INVOKABLE void changePassword(QString confirmation, QString oldPassword, QString newPassword);
    Q_INVOKABLE void updateUserData(QString email, QString name, QString phone);
    Q_INVOKABLE void logout();
    Q_INVOKABLE void deleteAccount();

    QCoro::Task<bool> doChangePassword(QString confirmation, QString oldPassword, QString newPassword);
    QCoro::Task<> doLogin(QString email, QString password);
    QCoro::Task<> doRegister();
    QCoro::Task<> doSendOtp();
    QCoro::Task<> doUpdateUserData(QString email, QString name, QString phone);
    QCoro::Task<bool> doLogout();
    QCoro::Task<bool> doDeleteAccount();

signals:
    void busyChanged();

private:
    AuthCubit();

    // Counts one request under way for as long as it lives.
    class Running;
    void show(State state);
    void fail(State state, const ApiFailure &failure);

    RegistrationForm m_registration;
    int m_running = 0;
    QString m_errorText;
};
