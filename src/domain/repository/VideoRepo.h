#pragma once

#include "data/sources/api/ApiResult.h"
#include "domain/models/Video.h"
#include "domain/models/VideoCategory.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

// The video endpoints. Every operation yields the list or the failure in its
// place: the REST client's, or UnexpectedReply when the reply does not have the
// shape read here (a list is never half-read). Nothing is shown here; the
// caller reports the failure.
class VideoRepo
{
public:
    // "video-categories": the reply body itself is the array.
    static QCoro::Task<ApiResult<QList<VideoCategory>>> getVideosCategory();
    // "video-categories/{id}/children": the array under "data".
    static QCoro::Task<ApiResult<QList<VideoCategory>>> getChildCategories(qint64 id);
    // "free-videos" without a category, "videos" with one; the array under "data".
    static QCoro::Task<ApiResult<QList<Video>>> getVideos(int page, std::optional<qint64> category);
};
