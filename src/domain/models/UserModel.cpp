/*
 * Reads and writes the member record. fromJson rejects the record at the first key of a wrong
 * type. toJson writes all seven keys, with an absent field as null. Note that "id" is read as text
 * here, not as a number.
 */
#include "domain/models/UserModel.h"

#include "domain/models/JsonFields.h"

using JsonFields::orNull;
using JsonFields::readBool;
using JsonFields::readText;

std::optional<UserModel> UserModel::fromJson(const QJsonObject &json)
{
    UserModel user;
    // The reads short-circuit: the first wrongly typed key stops the rest, and the partly filled
    // user is dropped.
    if (!readText(json, "id", user.id) || !readText(json, "name", user.name)
        || !readText(json, "phone", user.phone) || !readText(json, "email", user.email)
        || !readText(json, "profile", user.profile) || !readText(json, "token", user.token)
        || !readBool(json, "is_admin", user.isAdmin))
        return std::nullopt;
    return user;
}

QJsonObject UserModel::toJson() const
{
    // QJsonObject keeps keys sorted; callers that need the wire order build it themselves.
    QJsonObject json;
    json.insert(QStringLiteral("id"), orNull(id));
    json.insert(QStringLiteral("name"), orNull(name));
    json.insert(QStringLiteral("phone"), orNull(phone));
    json.insert(QStringLiteral("email"), orNull(email));
    json.insert(QStringLiteral("profile"), orNull(profile));
    json.insert(QStringLiteral("token"), orNull(token));
    // orNull only takes text, so the boolean builds its own null.
    json.insert(QStringLiteral("is_admin"), isAdmin ? QJsonValue(*isAdmin) : QJsonValue(QJsonValue::Null));
    return json;
}
