/*
 * Reads and writes one video record. toJson writes absent fields as null and fromJson takes null
 * as absent, so a video reads back equal from its own JSON.
 */
#include "domain/models/Video.h"

#include "domain/models/JsonFields.h"

std::optional<Video> Video::fromJson(const QJsonObject &json)
{
    Video video;
    if (!JsonFields::readInteger(json, "id", video.id) || !JsonFields::readText(json, "url", video.url)
        || !JsonFields::readText(json, "title", video.title) || !JsonFields::readText(json, "poster", video.poster))
        return std::nullopt;
    return video;
}

QJsonObject Video::toJson() const
{
    // The id returns through readInteger, so it only reads back unchanged while its size is at
    // most 2^53.
    return QJsonObject{{QStringLiteral("id"), id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("url"), JsonFields::orNull(url)},
                       {QStringLiteral("title"), JsonFields::orNull(title)},
                       {QStringLiteral("poster"), JsonFields::orNull(poster)}};
}
