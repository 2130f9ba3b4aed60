#pragma once

#include "data/sources/api/ApiResult.h"
#include "domain/models/UserModel.h"
#include "domain/requests/RegisterRequest.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>

// The account endpoints. Every operation yields its value or the failure in its
// place: the REST client's, or UnexpectedReply when a reply does not have the
// shape read here. Nothing is shown here; the caller reports the failure.
class AuthRepository
{
public:
    static QCoro::Task<ApiResult<UserModel>> login(QString email, QString password);
    static QCoro::Task<ApiResult<QJsonValue>> registerAccount(RegisterRequest *request);
    static QCoro::Task<ApiResult<QString>> sendOtp(QString email);
    static QCoro::Task<ApiResult<QJsonValue>> changPassword(QString confirmation, QString oldPassword,
                                                            QString newPassword);
    static QCoro::Task<ApiResult<QJsonValue>> updateUserData(QString email, QString name, QString phone);
    static QCoro::Task<ApiResult<QJsonValue>> logout();
    static QCoro::Task<ApiResult<QJsonValue>> deleteAccount();
    static QCoro::Task<ApiResult<UserModel>> getUserData();
};
