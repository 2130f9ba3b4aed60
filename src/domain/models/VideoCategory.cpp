/*
 * Reads a video category, and writes back only its id and name.
 */
#include "domain/models/VideoCategory.h"

#include "domain/models/JsonFields.h"

std::optional<VideoCategory> VideoCategory::fromJson(const QJsonObject &json)
{
    VideoCategory category;
    if (!JsonFields::readInteger(json, "id", category.id) || !JsonFields::readText(json, "name", category.name)
        || !JsonFields::readBool(json, "hasChildren", category.hasChildren))
        return std::nullopt;
    return category;
}

QJsonObject VideoCategory::toJson() const
{
    // Absent fields are written as 0 and "", not null, and hasChildren is left out; reading this
    // back gives id 0, which canOpen accepts.
    return QJsonObject{{QStringLiteral("id"), id.value_or(0)}, {QStringLiteral("name"), name.value_or(QString())}};
}
