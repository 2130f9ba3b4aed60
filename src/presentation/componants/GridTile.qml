import QtQuick
import QtQuick.Controls
import Quorvel.Core

// A card tile of the client's grids: the scheme's surface with rounded
// corners, a subtle highlight under the pointer, a focus ring for the
// keyboard and the hand cursor when it opens something. `activated` comes
// from a click, Enter, Return or Space, and only when `openable`.
Item {
    id: tile

    property bool openable: true
    property string accessibleName
    default property alias content: face.data

    signal activated()

    Accessible.role: openable ? Accessible.Button : Accessible.StaticText
    Accessible.name: accessibleName
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: if (tile.openable) tile.activated()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (tile.openable)
                tile.activated()
        }
    }

    // Elevation 1: a soft edge below the card, without an effect pass per tile.
    // Only its lower rounded end shows under the card, so only that is drawn.
    Rectangle {
        x: card.x
        y: card.y + card.height + 1 - height
        width: card.width
        height: Math.min(card.height, card.radius * 2)
        radius: card.radius
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.45 : 0.12)
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 15
        color: Theme.surface
        border.width: 1
        border.color: Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.25)
    }
    Rectangle {
        anchors.fill: card
        radius: card.radius
        color: Theme.primary
        opacity: tile.openable ? (tap.pressed ? 0.16 : hover.hovered ? 0.08 : 0) : 0
        visible: opacity > 0
    }
    Item {
        id: face
        anchors.fill: parent
    }
    Rectangle {
        objectName: "focusRing"
        anchors.fill: card
        anchors.margins: -3
        radius: card.radius + 3
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
        visible: tile.activeFocus
    }

    HoverHandler {
        id: hover
        cursorShape: tile.openable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        id: tap
        onTapped: if (tile.openable) tile.activated()
    }
}
