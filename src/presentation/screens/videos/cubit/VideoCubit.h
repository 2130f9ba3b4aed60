#pragma once

#include "core/utils/Cubit.h"
#include "domain/models/Video.h"
#include "domain/models/VideoCategory.h"
#include "presentation/componants/PagingController.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state holder of one video screen: the top-level categories, the
// sub-categories of one category, or a paged list of videos. Each screen
// creates its own and closes it when it goes.
class VideoCubit : public Cubit
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // A list is being fetched / the last fetch failed, whichever list the screen shows.
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(PagingController *videoPages READ videoPages CONSTANT)
    Q_PROPERTY(QVariantList categories READ categoriesList NOTIFY categoriesChanged)
    Q_PROPERTY(QVariantList childCategories READ childCategoriesList NOTIFY childCategoriesChanged)

public:
    enum State {
        VideosInitial,
        VideosCategoryLoading,
        VideosCategorySuccess,
        VideosCategoryError,
        getChildCategoriesLoading,
        getChildCategoriesSuccess,
        getChildCategoriesError,
    };
    Q_ENUM(State)

    // The service's page length: a shorter page is the last one.
    static constexpr int pageLength = 10;

    explicit VideoCubit(QObject *parent = nullptr);

    State state() const { return State(stateValue()); }
    bool busy() const { return state() == VideosCategoryLoading || state() == getChildCategoriesLoading; }
    bool failed() const { return state() == VideosCategoryError || state() == getChildCategoriesError; }
    PagingController *videoPages() const { return m_videoPages; }
    const QList<VideoCategory> &categories() const { return m_categories; }
    const QList<VideoCategory> &childCategories() const { return m_childCategories; }

    Q_INVOKABLE void getCategories();
    Q_INVOKABLE void getChildCategories(qint64 id);
    // `cateId`: a category identifier, or null/undefined for the free videos.
    Q_INVOKABLE void addPageLisner(const QVariant &cateId);

    // Tile taps: push the route that shows what the tile stands for. A record
    // that cannot be opened (no identifier, no link) opens nothing.
    Q_INVOKABLE void openCategory(int index);
    Q_INVOKABLE void openChildCategory(int index);
    Q_INVOKABLE void openVideo(int index);

    QVariantList categoriesList() const { return toVariants(m_categories); }
    QVariantList childCategoriesList() const { return toVariants(m_childCategories); }

signals:
    void categoriesChanged();
    void childCategoriesChanged();

private:
    QCoro::Task<> doGetCategories();
    QCoro::Task<> doGetChildCategories(qint64 id);
    QCoro::Task<> fetchChat(int pageKey, std::optional<qint64> cateId);

    static QVariantList toVariants(const QList<VideoCategory> &list);
    static void openVideoList(const VideoCategory &category);

    PagingController *m_videoPages;
    QList<VideoCategory> m_categories;
    QList<VideoCategory> m_childCategories;
};
