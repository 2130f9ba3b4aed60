import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel.Core
import Quorvel.Ui

// One scanner of a catalogue grid: the cover over the card's height above the
// text area; below it the name in bold beside the price, then the description
// cut after one line, shown as plain text. A tap opens the item's details.
GridTile {
    id: tile

    required property int index
    required property var item // a ScannerModel record
    // The product tile shares the layout with another route, a lighter name
    // and a narrower margin under it.
    property string route: "scannerDetails"
    property bool boldName: true
    property real descriptionMargin: 8

    readonly property TileGrid grid: tile.GridView.view as TileGrid

    // Tells the grid's controller, as each tile is built or reused, so the next page is asked for near the end.
    function built() {
        const pages = tile.grid ? tile.grid.model as PagingController : null
        if (pages)
            pages.itemBuilt(tile.index)
    }

    width: grid ? grid.tileWidth : 0
    height: grid ? grid.tileHeight : 0
    accessibleName: tile.item.tileName + ", " + tile.item.tilePrice
    onActivated: Navigator.pushNamed(tile.route, tile.item.detailsArguments)
    Component.onCompleted: tile.built()
    GridView.onReused: tile.built()

    NetworkImagesWidgets {
        id: cover
        objectName: "cover"
        x: 4
        y: 4
        width: tile.width - 8
        height: Math.max(0, textArea.y - 4)
        url: tile.item.coverImage
        visible: false
        layer.enabled: true
    }
    Rectangle {
        id: coverShape
        anchors.fill: cover
        radius: 8
        visible: false
        layer.enabled: true
    }
    OpacityMask {
        anchors.fill: cover
        source: cover
        maskSource: coverShape
        Accessible.ignored: true
    }

    Column {
        id: textArea
        x: 0
        y: tile.height - height
        width: tile.width
        bottomPadding: 8
        spacing: 4

        Row {
            x: 8
            width: parent.width - 16
            topPadding: 8
            spacing: 8

            CustomText {
                objectName: "tileName"
                width: parent.width - price.width - parent.spacing
                text: tile.item.tileName
                fontWeight: tile.boldName ? 700 : Font.Normal
                color: Theme.onSurface
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            CustomText {
                id: price
                objectName: "tilePrice"
                width: Math.min(implicitWidth, (parent.width - parent.spacing) / 2)
                text: tile.item.tilePrice
                color: Theme.onSurface
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        CustomText {
            objectName: "tileDescription"
            x: tile.descriptionMargin
            width: parent.width - 2 * tile.descriptionMargin
            text: tile.item.tileDescription
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
    }
}
