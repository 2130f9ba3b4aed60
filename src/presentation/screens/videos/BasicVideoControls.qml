import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel.Player
import Quorvel.Ui

// A plain control layer until the desktop controls arrive: a bottom bar that shows
// while the mouse moves over the video (and while a bar button has the keyboard
// focus), play/pause, full screen and the view's trailing button. Space plays or
// pauses, F toggles full screen, Escape leaves it, a double click toggles it.
FocusScope {
    id: layer
    objectName: "basicVideoControls"

    // Set by the surface that builds the layer.
    property VideoSurface surface
    property Component trailingButton
    readonly property Player player: surface ? surface.player : null
    property bool shown: false
    readonly property bool barVisible: shown || bar.activeFocus

    Keys.onPressed: event => {
        if (event.modifiers !== Qt.NoModifier || !surface)
            return
        if (event.key === Qt.Key_Space && player)
            player.playOrPause()
        else if (event.key === Qt.Key_F)
            surface.toggleFullScreen()
        else if (event.key === Qt.Key_Escape && surface.isFullScreen)
            surface.exitFullScreen()
        else
            return
        event.accepted = true
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        onPositionChanged: {
            layer.shown = true
            hideTimer.restart()
        }
        onExited: layer.shown = false
        onPressed: layer.forceActiveFocus()
        onDoubleClicked: if (layer.surface) layer.surface.toggleFullScreen()
    }

    Timer {
        id: hideTimer
        interval: 3000
        onTriggered: layer.shown = false
    }

    FocusScope {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 56
        opacity: layer.barVisible ? 1 : 0
        Material.foreground: "white"

        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#00000000" }
                GradientStop { position: 1; color: "#61000000" }
            }
        }

        Row {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16

            ToolButton {
                objectName: "playPauseButton"
                anchors.verticalCenter: parent.verticalCenter
                text: layer.player && layer.player.playing ? "\ue034" : "\ue037" // pause, play_arrow
                font.family: "Material Icons"
                font.pixelSize: 28
                Accessible.name: layer.player && layer.player.playing ? "Pause" : "Play"
                onClicked: if (layer.player) layer.player.playOrPause()
            }
            Item {
                width: parent.width - 2 * 48 - trailing.width
                height: 1
            }
            ToolButton {
                objectName: "fullScreenButton"
                anchors.verticalCenter: parent.verticalCenter
                text: layer.surface && layer.surface.isFullScreen ? "\ue5d1" : "\ue5d0" // fullscreen_exit, fullscreen
                font.family: "Material Icons"
                font.pixelSize: 28
                Accessible.name: layer.surface && layer.surface.isFullScreen ? "Leave full screen" : "Full screen"
                onClicked: if (layer.surface) layer.surface.toggleFullScreen()
            }
            Loader {
                id: trailing
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: layer.trailingButton
            }
        }
    }
}
