import QtQuick
import Quorvel.Core
import Quorvel.Ui

// A tappable title-sized text in the primary colour (the sign-in pages' links).
// A plain item rather than a button: a button's own role would replace the
// link role as soon as a screen reader connects.
Item {
    id: link

    property string text
    // The drawn text, for its font and colour.
    readonly property alias contentItem: label
    readonly property bool hovered: hover.hovered
    readonly property bool pressed: tap.pressed
    signal clicked()

    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 8
    activeFocusOnTab: true

    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.focusable: true
    Accessible.onPressAction: link.clicked()
    Keys.onReturnPressed: link.clicked()
    Keys.onEnterPressed: link.clicked()
    Keys.onSpacePressed: link.clicked()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: link.pressed ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.18) : "transparent"
        border.width: link.activeFocus ? 2 : 0
        border.color: Theme.primary
    }

    CustomText {
        id: label
        anchors.centerIn: parent
        kind: TextStyleEnum.title
        text: link.text
        color: Theme.primary
        underline: link.hovered || link.activeFocus
        horizontalAlignment: Text.AlignHCenter
    }

    TapHandler {
        id: tap
        onTapped: link.clicked()
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
}
