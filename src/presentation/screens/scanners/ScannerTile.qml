import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Quorvel.Core
import Quorvel.Ui

// One scanner of the grid: the cover over the card's height above the text
// area; below it the name in bold beside the price, then the description cut
// after one line, shown as plain text.
GridTile {
    id: tile

    required property int index
    required property scannerModel item
    // The product tile shares the layout with a lighter name and no margin under it.
    property bool boldName: true
    property real descriptionMargin: 8

    accessibleName: tile.item.tileName + ", " + tile.item.tilePrice

    NetworkImagesWidgets {
        id: cover
        objectName: "cover"
        x: 4
        y: 4
        width: tile.width - 8
        height: Math.max(0, textArea.y - 4)
        url: tile.item.coverImage
        Accessible.ignored: true
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: cover.width
                height: cover.height
                radius: 8
            }
        }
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
