#pragma once

#include "domain/models/UserModel.h"
#include "domain/requests/RegisterRequest.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <optional>

// The account endpoints. Every operation yields nullopt when the request failed
// (already reported by the REST client) or when the reply does not have the
// shape read here (reported here, once, as a failure snack).
class AuthRepository
{
public:
    static QCoro::Task<std::optional<UserModel>> login(QString email, QString password);
    static QCoro::Task<std::optional<QJsonValue>> registerAccount(RegisterRequest *request);
    static QCoro::Task<std::optional<QString>> sendOtp(QString email);
    static QCoro::Task<std::optional<QJsonValue>> changPassword(QString confirmation, QString oldPassword,
                                                                QString newPassword);
    static QCoro::Task<std::optional<QJsonValue>> updateUserData(QString email, QString name, QString phone);
    static QCoro::Task<std::optional<QJsonValue>> logout();
    static QCoro::Task<std::optional<QJsonValue>> deleteAccount();
    static QCoro::Task<std::optional<UserModel>> getUserData();

    // The text shown when a reply succeeds but cannot be read.
    static QString unexpectedReplyText();
};
