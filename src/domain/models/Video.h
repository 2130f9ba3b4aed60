#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>

// One video of a list as the service returns it. Every field is optional.
// Screens read it through the gadget properties ("" for an absent text).
struct Video {
    Q_GADGET
    Q_PROPERTY(QString url READ urlText)
    Q_PROPERTY(QString title READ titleText)
    Q_PROPERTY(QString poster READ posterText)
    Q_PROPERTY(bool canOpen READ canOpen)

public:
    std::optional<qint64> id;
    std::optional<QString> url;
    std::optional<QString> title;
    std::optional<QString> poster;

    // Nullopt when a present key holds a value of another type.
    static std::optional<Video> fromJson(const QJsonObject &json);
    // The four keys, each value unchanged (null when absent).
    QJsonObject toJson() const;

    QString urlText() const { return url.value_or(QString()); }
    QString titleText() const { return title.value_or(QString()); }
    QString posterText() const { return poster.value_or(QString()); }
    // The playing page needs a link; without one the tile opens nothing.
    bool canOpen() const { return url && !url->isEmpty(); }

    bool operator==(const Video &) const = default;
};
Q_DECLARE_METATYPE(Video)
