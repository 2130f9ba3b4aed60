/*
 * Shared holder of the home layout's current tab index; requests are checked against the route
 * table's tab list, and each valid one emits the change-screen state.
 */
#include "presentation/layout/HomeLayoutCubit.h"

#include "core/routes/RouteGenerator.h"

#include <QJSEngine>
#include <QQmlEngine>

HomeLayoutCubit::HomeLayoutCubit()
    : Cubit(HomeLayoutInitial)
{
}

HomeLayoutCubit *HomeLayoutCubit::instance()
{
    static HomeLayoutCubit *cubit = new HomeLayoutCubit;
    return cubit;
}

HomeLayoutCubit *HomeLayoutCubit::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership keeps the QML engine from deleting the shared instance.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QList<QUrl> HomeLayoutCubit::tabPages() const
{
    QList<QUrl> pages;
    for (const PageRoute &tab : RouteGenerator::tabRoutes())
        pages << tab.page;
    return pages;
}

void HomeLayoutCubit::attachNewLayout()
{
    // Emits even when the index is already initialIndex, so a new layout reads it.
    m_currentIndex = initialIndex;
    emit currentIndexChanged();
}

void HomeLayoutCubit::changeTab(int index)
{
    // Out-of-range requests change nothing and emit no state.
    if (index < 0 || index >= int(RouteGenerator::tabRoutes().size()))
        return;
    if (m_currentIndex != index) {
        m_currentIndex = index;
        emit currentIndexChanged();
    }
    // Emitted even when the tab is reselected.
    emitState(HomeLayoutChangeScreenState);
}
