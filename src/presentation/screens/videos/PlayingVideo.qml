import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel.Core
import Quorvel.Ui

// The playing page: the video's title centred in the title bar, an indicator while
// its renditions are resolved, then the player view with the lowest one first.
Page {
    id: page
    objectName: "playingVideo"

    // The video's page link and title, from the route's "url" and "name".
    property string url
    property string name

    background: Rectangle { color: Theme.background }

    header: ToolBar {
        background: Rectangle { color: Theme.background }

        ToolButton {
            id: backButton
            objectName: "playingVideoBack"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "\ue5c4" // arrow_back
            font.family: "Material Icons"
            font.pixelSize: 24
            Material.foreground: Theme.dark ? "white" : "black"
            Accessible.name: "Back"
            onClicked: Navigator.pop()
        }
        Label {
            objectName: "playingVideoTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * backButton.width - 16)
            text: page.name
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.brightnessColor
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    PlayingVideoCubit {
        id: cubit
        objectName: "playingVideoCubit"
    }

    Component.onCompleted: cubit.task(page.url)
    Component.onDestruction: cubit.close()

    Column {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 16
        visible: cubit.state !== PlayingVideoCubit.Ready

        BusyIndicator {
            objectName: "playingVideoIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: cubit.state === PlayingVideoCubit.Loading || cubit.state === PlayingVideoCubit.LoadFailed
            running: visible
            Material.accent: Theme.primary
            Accessible.name: "Loading the video"
        }
        Label {
            objectName: "playingVideoMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: text !== ""
            text: cubit.state === PlayingVideoCubit.LoadFailed ? "This video could not be loaded."
                : cubit.state === PlayingVideoCubit.CannotPlay ? "Video cannot play on this system." : ""
            color: Theme.onBackground
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }

    Loader {
        id: playerLoader
        anchors.fill: parent
        active: cubit.state === PlayingVideoCubit.Ready
        // Qt 6.4's linter does not see this file's ids from inside a component.
        // qmllint disable unqualified
        sourceComponent: VideoPlayerTwo {
            qualities: cubit.qualities
            title: page.name
        }
        // qmllint enable unqualified
    }
}
