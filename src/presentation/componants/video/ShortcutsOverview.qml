pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel.Ui

// Every key of the video controls, opened with ? or F1 and closed with Escape.
Popup {
    id: overview
    objectName: "shortcutsOverview"

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 20
    width: Math.min(440, (parent ? parent.width : 440) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 600) - 32)
    Material.theme: Material.Dark

    readonly property var keys: [
        ["Space, K", "Play or pause"],
        ["J", "Back 10 seconds"],
        ["I, L", "Forward 10 seconds"],
        ["Left, Right", "Back or forward 2 seconds"],
        ["Up, Down", "Volume up or down by 5"],
        ["M", "Mute or unmute"],
        ["Shift+. , Shift+,", "Faster or slower"],
        ["F, double click", "Full screen on or off"],
        ["Escape", "Leave full screen"],
        ["Wheel, drag up or down", "Volume"],
        ["?, F1", "This overview"]
    ]

    background: Rectangle {
        color: "#EE202020"
        radius: 12
    }

    contentItem: Flickable {
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.Dialog
        Accessible.name: "Keyboard shortcuts"

        Column {
            id: column
            width: parent.width
            spacing: 8

            Label {
                text: "Keyboard shortcuts"
                font.pixelSize: 18
                font.weight: Font.Bold
                color: "white"
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Repeater {
                model: overview.keys
                Row {
                    id: row
                    required property var modelData
                    width: column.width
                    spacing: 12
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData[0] + ": " + modelData[1]

                    Label {
                        width: Math.round(row.width * 0.42)
                        text: row.modelData[0]
                        color: "white"
                        font.weight: Font.Medium
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                    Label {
                        width: row.width - Math.round(row.width * 0.42) - row.spacing
                        text: row.modelData[1]
                        color: "#DDFFFFFF"
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
