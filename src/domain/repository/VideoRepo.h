#pragma once

#include "domain/models/Video.h"
#include "domain/models/VideoCategory.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

// The video endpoints. Every operation yields nullopt when the request failed
// (already reported by the REST client) or when the reply does not have the
// shape read here (reported here, once, as a failure snack): a list is never
// half-read.
class VideoRepo
{
public:
    // "video-categories": the reply body itself is the array.
    static QCoro::Task<std::optional<QList<VideoCategory>>> getVideosCategory();
    // "video-categories/{id}/children": the array under "data".
    static QCoro::Task<std::optional<QList<VideoCategory>>> getChildCategories(qint64 id);
    // "free-videos" without a category, "videos" with one; the array under "data".
    static QCoro::Task<std::optional<QList<Video>>> getVideos(int page, std::optional<qint64> category);
};
