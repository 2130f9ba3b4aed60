#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// Strict readers of optional record fields: an absent key or null leaves the
// field empty; a value of another type makes the read fail, so a record is
// never half-filled.
namespace JsonFields {

inline bool readText(const QJsonObject &json, const char *key, std::optional<QString> &out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

inline bool readBool(const QJsonObject &json, const char *key, std::optional<bool> &out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isBool())
        return false;
    out = value.toBool();
    return true;
}

// JSON numbers are doubles: only a whole number that an integer holds exactly counts.
inline bool readInteger(const QJsonObject &json, const char *key, std::optional<qint64> &out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    constexpr double limit = 9007199254740992.0; // 2^53: beyond it doubles skip integers
    if (number != static_cast<double>(static_cast<qint64>(number)) || number > limit || number < -limit)
        return false;
    out = static_cast<qint64>(number);
    return true;
}

inline QJsonValue orNull(const std::optional<QString> &field)
{
    return field ? QJsonValue(*field) : QJsonValue(QJsonValue::Null);
}

} // namespace JsonFields
