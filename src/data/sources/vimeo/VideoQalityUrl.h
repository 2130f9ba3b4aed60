#pragma once

#include <QList>
#include <QString>

// One playable rendition of a video: its resolution number and its stream link.
struct VideoQalityUrl {
    int quality = 0;
    QString link;

    friend bool operator==(const VideoQalityUrl &, const VideoQalityUrl &) = default;
};

// The renditions of one video as the host listed them, or the failure that stopped the read.
struct VimeoQualities {
    QList<VideoQalityUrl> qualities;
    QString failure;  // "" when the read succeeded

    bool ok() const { return failure.isEmpty(); }
};
