#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>

// One category of videos as the service returns it. Every field is optional.
// Screens read it through the gadget properties.
struct VideoCategory {
    Q_GADGET
    Q_PROPERTY(QString name READ nameText)
    Q_PROPERTY(bool canOpen READ canOpen)

public:
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<bool> hasChildren;

    // Nullopt when a present key holds a value of another type.
    static std::optional<VideoCategory> fromJson(const QJsonObject &json);
    // Exactly "id" (0 when absent) and "name" ("" when absent).
    QJsonObject toJson() const;

    QString nameText() const { return name.value_or(QString()); }
    // Without an identifier there is no page to open.
    bool canOpen() const { return id.has_value(); }

    bool operator==(const VideoCategory &) const = default;
};
Q_DECLARE_METATYPE(VideoCategory)
