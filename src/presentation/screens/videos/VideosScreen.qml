import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// A paged grid of videos: one category's, or the free videos without one.
Page {
    id: screen
    objectName: "videosScreen"

    // Route arguments: the category (none for the free videos) and, in the
    // page's own `title`, the bar's title.
    property var cateId

    background: Rectangle { color: Theme.background }
    header: VideosTitleBar {
        title: screen.title !== "" ? screen.title : "Videos"
        showBack: back.active
    }

    VideoCubit {
        id: cubit
        Component.onCompleted: addPageLisner(screen.cateId)
    }
    Component.onDestruction: cubit.close()

    BackNavigation {
        id: back
        page: screen
    }

    PagedGrid {
        id: grid
        objectName: "videoGrid"
        anchors.fill: parent
        focus: true
        controller: cubit.videoPages
        columns: 3
        spacing: 10
        childAspectRatio: 0.9

        // Qt 6.4's linter does not see this file's ids from inside a component.
        // qmllint disable unqualified
        delegate: VideoTile {
            width: grid.tileWidth
            height: grid.tileHeight
            onActivated: cubit.openVideo(index)
            Component.onCompleted: cubit.videoPages.itemBuilt(index)
            GridView.onReused: cubit.videoPages.itemBuilt(index)
        }
        // qmllint enable unqualified
    }
}
