#pragma once

#include "data/sources/api/ApiTypes.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <optional>

// The one gateway to the organisation's REST service. Each operation yields the
// reply, or nullopt after the failure has been reported (snack or log).
class ApiService : public QObject
{
    Q_OBJECT

public:
    static ApiService &instance();

    // GET. Entries of `query` whose value is null or "" are removed from the
    // caller's map before the request is sent.
    QCoro::Task<std::optional<ApiReply>> getData(QString token, QString path, QVariantMap *query = nullptr);
    // POST of `body` as JSON, or as multipart form data when `isForm`.
    // Without a token the request carries the "Authorization" value set last.
    QCoro::Task<std::optional<ApiReply>> postData(QString path, std::optional<ApiBody> body = std::nullopt,
                                                  bool isForm = false, std::optional<QString> token = std::nullopt);
    // PUT of `body` as JSON.
    QCoro::Task<std::optional<ApiReply>> putData(ApiBody body, QString token, QString path);
};
