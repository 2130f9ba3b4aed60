import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel.Core

// The look of a card: the scheme's surface, corners of 15 and a low shadow
// (elevation 1), so it stands out from a page of the same colour.
Item {
    Rectangle {
        id: shape
        anchors.fill: parent
        radius: 15
        color: Theme.surface
        border.width: 1
        border.color: Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.25)
        visible: false
    }
    DropShadow {
        anchors.fill: shape
        source: shape
        verticalOffset: 1
        radius: 4
        samples: 9
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.5 : 0.2)
    }
}
