#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The member as the service returns it. Every field is optional.
struct UserModel {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> profile;
    std::optional<QString> token;
    std::optional<bool> isAdmin;

    // Nullopt when a present key holds a value of the wrong type: a record is
    // never half-filled.
    static std::optional<UserModel> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const UserModel &) const = default;
};
