/*
 * Fetches video categories, a category's child categories and a page of videos from the REST
 * service through the shared ApiService, sending the session token, and turns each reply into a
 * typed list. A transport failure is passed on as it came. A reply is turned into an
 * UnexpectedReply failure, with a warning logged, when its array is missing, or when one element
 * is not an object or is rejected by its record's fromJson. The category list is read from the
 * reply body itself; the other two lists are read from its "data" member.
 */
#include "domain/repository/VideoRepo.h"

#include "core/utils/Session.h"
#include "data/sources/api/ApiService.h"

#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVideoRepo, "quorvel.videos")

namespace {

// A reply the client cannot read: a failure of its own kind.
ApiFailure unexpected(const char *operation)
{
    qCWarning(lcVideoRepo) << operation << "reply does not have the expected shape";
    ApiFailure failure;
    failure.kind = ApiFailure::Kind::UnexpectedReply;
    failure.detail = QStringLiteral("%1 reply does not have the expected shape").arg(QLatin1String(operation));
    return failure;
}

// Reads every element with the record's reader; one bad element fails the whole list.
template<typename Record>
ApiResult<QList<Record>> readList(const QJsonValue &array, const char *operation)
{
    if (!array.isArray())
        return unexpected(operation);
    QList<Record> records;
    const QJsonArray elements = array.toArray();
    records.reserve(elements.size());
    for (const QJsonValue &element : elements) {
        // A non-object element counts as unreadable without calling fromJson, so fromJson only
        // ever sees objects.
        std::optional<Record> record = element.isObject() ? Record::fromJson(element.toObject()) : std::nullopt;
        if (!record)
            return unexpected(operation);
        records.append(std::move(*record));
    }
    return records;
}

// When the body is not an object, toObject gives an empty object and value yields an undefined
// value, which readList then rejects as not an array.
QJsonValue dataOf(const ApiReply &reply)
{
    return reply.data.toObject().value(QStringLiteral("data"));
}

} // namespace

QCoro::Task<ApiResult<QList<VideoCategory>>> VideoRepo::getVideosCategory()
{
    QVariantMap query;
    const auto reply = co_await ApiService::instance().get(Session::instance()->sessionToken(),
                                                           QStringLiteral("video-categories"), &query);
    if (!reply)
        co_return reply.failure();
    co_return readList<VideoCategory>(reply->data, "video-categories");
}

QCoro::Task<ApiResult<QList<VideoCategory>>> VideoRepo::getChildCategories(qint64 id)
{
    QVariantMap query;
    const QString path = QStringLiteral("video-categories/") + QString::number(id) + QStringLiteral("/children");
    const auto reply = co_await ApiService::instance().get(Session::instance()->sessionToken(), path, &query);
    if (!reply)
        co_return reply.failure();
    co_return readList<VideoCategory>(dataOf(*reply), "child-categories");
}

QCoro::Task<ApiResult<QList<Video>>> VideoRepo::getVideos(int page, std::optional<qint64> category)
{
    // The page goes out as text. For example, page 2 with category 5 queries "videos" with page=2
    // and category=5, while page 2 with no category queries "free-videos" with page=2 only.
    QVariantMap query{{QStringLiteral("page"), QString::number(page)}};
    if (category)
        query.insert(QStringLiteral("category"), QString::number(*category));
    const QString path = category ? QStringLiteral("videos") : QStringLiteral("free-videos");
    const auto reply = co_await ApiService::instance().get(Session::instance()->sessionToken(), path, &query);
    if (!reply)
        co_return reply.failure();
    co_return readList<Video>(dataOf(*reply), "videos");
}
