/*
 * Reads one picture record; "id" and "name" are only type-checked and then dropped, so only "url"
 * is kept.
 */
#include "domain/models/MedialModel.h"

#include "domain/models/JsonFields.h"

std::optional<MedialModel> MedialModel::fromJson(const QJsonObject &json)
{
    MedialModel picture;
    std::optional<QString> unused;
    if (!JsonFields::readText(json, "id", unused) || !JsonFields::readText(json, "name", unused)
        || !JsonFields::readText(json, "url", picture.url))
        return std::nullopt;
    return picture;
}
