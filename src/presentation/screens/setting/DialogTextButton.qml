import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// A text button of the settings dialogs: flat, or with a rounded outline in
// the text's colour; an optional icon before the text.
AbstractButton {
    id: button

    property int iconCode: 0
    property color textColor: Theme.brightnessColor
    property bool outlined: false
    property var fontSize
    property var fontWeight
    property real textPadding: 0

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    leftPadding: 12
    rightPadding: 12
    topPadding: 6
    bottomPadding: 6
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Row {
        spacing: 8
        AppIcon {
            visible: button.iconCode > 0
            anchors.verticalCenter: parent.verticalCenter
            code: button.iconCode
            size: 20
            color: button.textColor
        }
        CustomText {
            anchors.verticalCenter: parent.verticalCenter
            padding: button.textPadding
            text: button.text
            color: button.textColor
            fontSize: button.fontSize
            fontWeight: button.fontWeight
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
    }

    background: Rectangle {
        implicitHeight: 40
        radius: 10
        color: Qt.rgba(button.textColor.r, button.textColor.g, button.textColor.b,
                       button.down ? 0.20 : button.visualFocus ? 0.14 : button.hovered ? 0.08 : 0)
        border.width: button.visualFocus ? 2 : button.outlined ? 1 : 0
        border.color: button.textColor
    }
}
