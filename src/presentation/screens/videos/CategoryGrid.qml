import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// Category tiles: the name, bold, in the middle of a card; no picture.
TileGrid {
    id: grid

    // Called with the index of the tile opened.
    signal opened(int index)

    spacing: 10
    childAspectRatio: 1.5

    // Qt 6.4's linter does not see this file's ids from inside a component.
    // qmllint disable unqualified
    delegate: GridTile {
        id: tile

        required property int index
        required property var modelData

        width: grid.tileWidth
        height: grid.tileHeight
        openable: modelData.canOpen
        accessibleName: modelData.name
        onActivated: grid.opened(index)

        CustomText {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 5 // below a gap of 10
            anchors.margins: 8
            text: tile.modelData.name
            fontSize: 16
            fontWeight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 3
            elide: Text.ElideRight
            color: Theme.onSurface
        }
    }
    // qmllint enable unqualified
}
