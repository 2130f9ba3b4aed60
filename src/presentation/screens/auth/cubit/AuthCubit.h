#pragma once

#include "core/utils/Cubit.h"
#include "domain/requests/RegisterRequest.h"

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

    const RegisterRequest &registerRequest() const { return m_registerRequest; }
    RegisterRequest &registerRequest() { return m_registerRequest; }

    // Copies one edit of the registration screens into the request being prepared.
    // Keys: name, email, phone, password, passwordConfirmation, code,
    // identificationCard, moneyReceipt (the last two are local file paths).
    Q_INVOKABLE void setRegisterField(const QString &field, const QString &value);
    Q_INVOKABLE QString registerField(const QString &field) const;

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

private:
    AuthCubit();

    RegisterRequest m_registerRequest;
};
