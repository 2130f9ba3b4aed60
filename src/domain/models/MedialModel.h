#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// One picture of a catalogue item.
struct MedialModel {
    std::optional<QString> url;

    // Nullopt when "url" is not a text, or when "id" or "name" is present and
    // neither a text nor null (neither is kept).
    static std::optional<MedialModel> fromJson(const QJsonObject &json);

    bool operator==(const MedialModel &) const = default;
};
