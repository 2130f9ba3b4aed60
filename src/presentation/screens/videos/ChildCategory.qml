import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// The sub-categories of one category; every tile opens its videos.
Page {
    id: screen
    objectName: "childCategoryScreen"

    // The parent category's identifier (route argument "id").
    property int categoryId

    background: Rectangle { color: Theme.background }
    header: VideosTitleBar {
        title: "Videos"
        showBack: back.active
    }

    VideoCubit {
        id: cubit
        Component.onCompleted: getChildCategories(screen.categoryId)
    }
    Component.onDestruction: cubit.close()

    BackNavigation {
        id: back
        page: screen
    }

    LoadingAndError {
        anchors.fill: parent
        // These state names start with a lower-case letter, which QML cannot
        // look up as enum values: the holder says what they mean.
        isError: cubit.failed
        isLoading: cubit.busy

        CategoryGrid {
            objectName: "childCategoryGrid"
            anchors.fill: parent
            columns: 3
            model: cubit.childCategories
            focus: true
            onOpened: (index) => cubit.openChildCategory(index)
        }
    }
}
