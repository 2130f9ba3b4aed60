/*
 * Backs the video screens. getCategories and getChildCategories emit a loading state, then fetch
 * through VideoRepo in a coroutine that stores the list, emits its change signal and ends on the
 * matching success or error state. The video list is paged: addPageLisner registers a handler on
 * the PagingController that calls fetchChat for each requested page key. The open methods turn a
 * tapped index into a Navigator route. Each coroutine checks a QPointer and isClosed after its
 * await, so a result that arrives after the screen went is ignored.
 */
#include "presentation/screens/videos/cubit/VideoCubit.h"

#include "core/routes/Navigator.h"
#include "domain/repository/VideoRepo.h"
#include "presentation/feedback/FeedbackReporter.h"

#include <QPointer>

VideoCubit::VideoCubit(QObject *parent)
    : Cubit(VideosInitial, parent)
    , m_videoPages(new PagingController(1, this))
{
}

void VideoCubit::getCategories()
{
    emitState(VideosCategoryLoading);
    doGetCategories();
}

QCoro::Task<> VideoCubit::doGetCategories()
{
    QPointer self(this);
    const auto list = co_await VideoRepo::getVideosCategory();
    if (!self || isClosed())
        co_return;
    if (!list) {
        FeedbackReporter::report(list.failure());
        emitState(VideosCategoryError);
        co_return;
    }
    m_categories = *list;
    emit categoriesChanged();
    emitState(VideosCategorySuccess);
}

void VideoCubit::getChildCategories(qint64 id)
{
    emitState(getChildCategoriesLoading);
    doGetChildCategories(id);
}

QCoro::Task<> VideoCubit::doGetChildCategories(qint64 id)
{
    QPointer self(this);
    const auto list = co_await VideoRepo::getChildCategories(id);
    if (!self || isClosed())
        co_return;
    if (!list) {
        FeedbackReporter::report(list.failure());
        emitState(getChildCategoriesError);
        co_return;
    }
    m_childCategories = *list;
    emit childCategoriesChanged();
    emitState(getChildCategoriesSuccess);
}

void VideoCubit::addPageLisner(const QVariant &cateId)
{
    std::optional<qint64> category;
    // A null or undefined QML value leaves category empty, so fetchChat asks for videos without a
    // category; any other value is read as a 64-bit identifier.
    if (cateId.isValid() && !cateId.isNull())
        category = cateId.toLongLong();
    // The category is captured by value, so every page request from this listener uses the same
    // filter.
    m_videoPages->addPageRequestListener([this, category](int pageKey) { fetchChat(pageKey, category); });
}

QCoro::Task<> VideoCubit::fetchChat(int pageKey, std::optional<qint64> cateId)
{
    QPointer self(this);
    const auto videos = co_await VideoRepo::getVideos(pageKey, cateId);
    if (!self || isClosed())
        co_return;
    // An empty optional stands for a failed fetch and is passed to completePage as such; a
    // successful reply always yields a list, even an empty one.
    std::optional<QVariantList> items;
    if (!videos)
        FeedbackReporter::report(videos.failure());
    else {
        items.emplace();
        items->reserve(videos->size());
        for (const Video &video : *videos)
            items->append(QVariant::fromValue(video));
    }
    // shorterThan(pageLength) marks a page as the last when it holds fewer than 10 items: 7 videos
    // end the list, while 10 leave room for another page.
    m_videoPages->completePage(pageKey, items, PagingController::shorterThan(pageLength));
}

void VideoCubit::openCategory(int index)
{
    // The bounds and canOpen checks come before either route reads *category.id.
    if (index < 0 || index >= m_categories.size() || !m_categories.at(index).canOpen())
        return;
    const VideoCategory &category = m_categories.at(index);
    // A category with children pushes the ChildCategory route with its id; a missing hasChildren
    // counts as false, so that category's videos open instead.
    if (category.hasChildren.value_or(false))
        Navigator::instance()->pushNamed(QStringLiteral("ChildCategory"), QVariantMap{{QStringLiteral("id"), *category.id}});
    else
        openVideoList(category);
}

void VideoCubit::openChildCategory(int index)
{
    // A sub-category always opens its videos, whatever its own hasChildren says.
    if (index >= 0 && index < m_childCategories.size() && m_childCategories.at(index).canOpen())
        openVideoList(m_childCategories.at(index));
}

void VideoCubit::openVideo(int index)
{
    const QVariantList &items = m_videoPages->items();
    if (index < 0 || index >= items.size())
        return;
    const Video video = items.at(index).value<Video>();
    if (!video.canOpen())
        return;
    Navigator::instance()->pushNamed(QStringLiteral("playVideo"),
                                     QVariantMap{{QStringLiteral("url"), video.urlText()},
                                                 {QStringLiteral("name"), video.titleText()}});
}

void VideoCubit::openVideoList(const VideoCategory &category)
{
    Navigator::instance()->pushNamed(QStringLiteral("videos"),
                                     QVariantMap{{QStringLiteral("cateId"), *category.id},
                                                 {QStringLiteral("title"), category.nameText()}});
}

QVariantList VideoCubit::toVariants(const QList<VideoCategory> &list)
{
    QVariantList variants;
    variants.reserve(list.size());
    for (const VideoCategory &category : list)
        variants.append(QVariant::fromValue(category));
    return variants;
}
