#include "domain/repository/VideoRepo.h"

#include "core/utils/Alerts.h"
#include "core/utils/Session.h"
#include "data/sources/api/ApiService.h"
#include "domain/repository/AuthRepository.h"

#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVideoRepo, "quorvel.videos")

namespace {

void reportUnexpected(const char *operation)
{
    qCWarning(lcVideoRepo) << operation << "reply does not have the expected shape";
    Alerts::snack(SnakState::failed, AuthRepository::unexpectedReplyText());
}

// Reads every element with the record's reader; one bad element fails the whole list.
template<typename Record>
std::optional<QList<Record>> readList(const QJsonValue &array, const char *operation)
{
    if (!array.isArray()) {
        reportUnexpected(operation);
        return std::nullopt;
    }
    QList<Record> records;
    const QJsonArray elements = array.toArray();
    records.reserve(elements.size());
    for (const QJsonValue &element : elements) {
        std::optional<Record> record = element.isObject() ? Record::fromJson(element.toObject()) : std::nullopt;
        if (!record) {
            reportUnexpected(operation);
            return std::nullopt;
        }
        records.append(std::move(*record));
    }
    return records;
}

QJsonValue dataOf(const ApiReply &reply)
{
    return reply.data.toObject().value(QStringLiteral("data"));
}

} // namespace

QCoro::Task<std::optional<QList<VideoCategory>>> VideoRepo::getVideosCategory()
{
    QVariantMap query;
    const auto reply = co_await ApiService::instance().getData(Session::instance()->sessionToken(),
                                                               QStringLiteral("video-categories"), &query);
    if (!reply)
        co_return std::nullopt;
    co_return readList<VideoCategory>(reply->data, "video-categories");
}

QCoro::Task<std::optional<QList<VideoCategory>>> VideoRepo::getChildCategories(qint64 id)
{
    QVariantMap query;
    const QString path = QStringLiteral("video-categories/") + QString::number(id) + QStringLiteral("/children");
    const auto reply = co_await ApiService::instance().getData(Session::instance()->sessionToken(), path, &query);
    if (!reply)
        co_return std::nullopt;
    co_return readList<VideoCategory>(dataOf(*reply), "child-categories");
}

QCoro::Task<std::optional<QList<Video>>> VideoRepo::getVideos(int page, std::optional<qint64> category)
{
    QVariantMap query{{QStringLiteral("page"), QString::number(page)}};
    if (category)
        query.insert(QStringLiteral("category"), QString::number(*category));
    const QString path = category ? QStringLiteral("videos") : QStringLiteral("free-videos");
    const auto reply = co_await ApiService::instance().getData(Session::instance()->sessionToken(), path, &query);
    if (!reply)
        co_return std::nullopt;
    co_return readList<Video>(dataOf(*reply), "videos");
}
