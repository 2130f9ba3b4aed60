import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// A tappable title-sized text in the primary colour (the sign-in pages' links).
AbstractButton {
    id: link

    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.role: Accessible.Link
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    padding: 4
    hoverEnabled: true

    contentItem: CustomText {
        kind: TextStyleEnum.title
        text: link.text
        color: Theme.primary
        font.underline: link.hovered || link.visualFocus
        horizontalAlignment: Text.AlignHCenter
    }
    background: Rectangle {
        radius: 8
        color: link.pressed ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.18) : "transparent"
    }
}
