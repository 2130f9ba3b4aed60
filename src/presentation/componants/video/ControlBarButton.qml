import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// An icon button of the video bar: white glyph, no hover or press highlight, a
// ring while it has the keyboard focus. Keys go to the controls first, so Space
// plays or pauses wherever the focus is; Return presses the button.
ToolButton {
    id: button

    // The controls the button sits in; they see every key first.
    property Item keyTarget
    property int iconCode
    property real iconSize: 28

    implicitWidth: Math.max(40, iconSize + 16)
    implicitHeight: Math.max(40, iconSize + 16)
    padding: 0
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button

    Keys.forwardTo: button.keyTarget ? [button.keyTarget] : []
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    contentItem: AppIcon {
        code: button.iconCode
        size: button.iconSize
        color: "white"
    }
    background: Rectangle {
        color: "transparent"
        radius: width / 2
        border.width: 2
        border.color: "white"
        visible: button.visualFocus
    }
}
