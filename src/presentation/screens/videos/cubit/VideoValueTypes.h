#pragma once

#include "domain/models/Video.h"
#include "domain/models/VideoCategory.h"

#include <QtQml/qqmlregistration.h>

// The video records as QML value types, so tiles read their properties.
struct VideoValueType {
    Q_GADGET
    QML_FOREIGN(Video)
    QML_VALUE_TYPE(video)
};

struct VideoCategoryValueType {
    Q_GADGET
    QML_FOREIGN(VideoCategory)
    QML_VALUE_TYPE(videoCategory)
};
