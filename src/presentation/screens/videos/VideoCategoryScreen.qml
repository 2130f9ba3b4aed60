import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// The top-level video categories: the middle tab of the home layout.
Page {
    id: screen
    objectName: "videoCategoryScreen"

    background: Rectangle { color: Theme.background }
    header: VideosTitleBar {
        title: "Videos"
        showBack: back.active
    }

    VideoCubit {
        id: cubit
        Component.onCompleted: getCategories()
    }
    Component.onDestruction: cubit.close()

    BackNavigation {
        id: back
        page: screen
    }

    LoadingAndError {
        anchors.fill: parent
        isError: cubit.state === VideoCubit.VideosCategoryError
        isLoading: cubit.state === VideoCubit.VideosCategoryLoading

        CategoryGrid {
            objectName: "categoryGrid"
            anchors.fill: parent
            columns: 2
            model: cubit.categories
            focus: true
            onOpened: (index) => cubit.openCategory(index)
        }
    }
}
