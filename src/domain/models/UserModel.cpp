#include "domain/models/UserModel.h"

#include <QJsonValue>

namespace {

// Reads an optional text key; false when the key holds something other than text.
bool readText(const QJsonObject &json, const char *key, std::optional<QString> &out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

QJsonValue toValue(const std::optional<QString> &field)
{
    return field ? QJsonValue(*field) : QJsonValue(QJsonValue::Null);
}

} // namespace

std::optional<UserModel> UserModel::fromJson(const QJsonObject &json)
{
    UserModel user;
    if (!readText(json, "id", user.id) || !readText(json, "name", user.name)
        || !readText(json, "phone", user.phone) || !readText(json, "email", user.email)
        || !readText(json, "profile", user.profile) || !readText(json, "token", user.token))
        return std::nullopt;

    const QJsonValue admin = json.value(QLatin1String("is_admin"));
    if (!admin.isUndefined() && !admin.isNull()) {
        if (!admin.isBool())
            return std::nullopt;
        user.isAdmin = admin.toBool();
    }
    return user;
}

QJsonObject UserModel::toJson() const
{
    // QJsonObject keeps keys sorted; callers that need the wire order build it themselves.
    QJsonObject json;
    json.insert(QStringLiteral("id"), toValue(id));
    json.insert(QStringLiteral("name"), toValue(name));
    json.insert(QStringLiteral("phone"), toValue(phone));
    json.insert(QStringLiteral("email"), toValue(email));
    json.insert(QStringLiteral("profile"), toValue(profile));
    json.insert(QStringLiteral("token"), toValue(token));
    json.insert(QStringLiteral("is_admin"), isAdmin ? QJsonValue(*isAdmin) : QJsonValue(QJsonValue::Null));
    return json;
}
