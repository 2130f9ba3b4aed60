#pragma once

#include "data/sources/api/ApiTypes.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The registration being prepared. Every field starts absent.
struct RegisterRequest {
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QString> passwordConfirmation;
    std::optional<QString> mobileToken;
    std::optional<QString> phone;
    std::optional<QString> code;
    std::optional<QString> identificationCard; // local file path
    std::optional<QString> moneyReceipt;       // local file path

    // The multipart form entries, present fields only, in the service's order
    // (the receipt before the ID card). Texts go in untrimmed.
    QCoro::Task<ApiBody> toJson() const;

    // The part's file name: the text after the last "/" of the path, or the whole path.
    static QString fileNameOf(const QString &path);
};
