pragma ComponentBehavior: Bound

import QtQuick
import Quorvel.Player
import Quorvel.Ui

// The mute toggle with its icon by volume, and a slider that opens beside it
// while the pointer is over either. The wheel over them changes the volume by 5.
Item {
    id: root
    objectName: "volumeButton"

    required property Player player
    property Item keyTarget
    property int animationDuration: 150
    readonly property alias volumeState: volume

    implicitWidth: row.width
    implicitHeight: row.height

    VolumeButtonState {
        id: volume
        player: root.player
        hover: hoverArea.hovered
    }

    HoverHandler {
        id: hoverArea
    }
    // Taken here: the layer would compute the same target, so one step moves 5.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: event => volume.wheel(event.angleDelta.y !== 0 ? -event.angleDelta.y : -event.pixelDelta.y)
    }

    Row {
        id: row

        Item { width: 4; height: 1 }

        ControlBarButton {
            id: icon
            objectName: "muteButton"
            anchors.verticalCenter: parent.verticalCenter
            keyTarget: root.keyTarget
            iconSize: 28 * 0.8
            Accessible.name: volume.mute || volume.volume === 0 ? "Unmute" : "Mute"
            Accessible.description: "Volume " + Math.round(volume.volume)
            onClicked: volume.toggleMute()

            contentItem: Item {
                implicitWidth: icon.iconSize
                implicitHeight: icon.iconSize
                Repeater {
                    // volume_off, volume_down, volume_up, in the order of the icon enumeration.
                    model: [0xe04f, 0xe04d, 0xe050]
                    AppIcon {
                        required property int modelData
                        required property int index
                        anchors.fill: parent
                        code: modelData
                        size: icon.iconSize
                        color: "white"
                        opacity: volume.icon === index ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: root.animationDuration } }
                    }
                }
            }
        }

        Item {
            id: sliderArea
            objectName: "volumeSliderArea"
            anchors.verticalCenter: parent.verticalCenter
            width: volume.hover ? 82 : 12
            height: icon.height
            opacity: volume.hover ? 1 : 0
            clip: true

            Behavior on width { NumberAnimation { duration: root.animationDuration } }
            Behavior on opacity { NumberAnimation { duration: root.animationDuration } }

            VolumeSlider {
                objectName: "volumeSlider"
                x: 12
                width: 52
                anchors.verticalCenter: parent.verticalCenter
                value: Math.max(0, Math.min(100, volume.volume))
                onMoved: volume.slide(value)
            }
        }
    }
}
