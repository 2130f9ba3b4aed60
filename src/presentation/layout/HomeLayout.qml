import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The signed-in member's page: three tabs behind the bottom bar only.
Page {
    id: page
    objectName: "homeLayout"

    background: Rectangle { color: Theme.background }

    // A new page opens on the video categories, whatever was open before.
    Component.onCompleted: HomeLayoutCubit.attachNewLayout()

    StackLayout {
        id: tabs
        objectName: "homeTabs"
        anchors.fill: parent
        currentIndex: HomeLayoutCubit.currentIndex

        // Tabs are built the first time they are shown and then kept.
        Repeater {
            model: ["../screens/profile/ProfileScreen.qml",
                    "../screens/videos/VideoCategoryScreen.qml",
                    "../screens/setting/SettingScreen.qml"]
            Loader {
                required property int index
                required property string modelData
                active: (parent as StackLayout).currentIndex === index || item !== null
                source: Qt.resolvedUrl(modelData)
            }
        }
    }

    footer: CustomBottomNavBar {}
}
