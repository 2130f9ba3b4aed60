import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// One video of the grid: the poster over two thirds of the card, the title
// below it, bold, at most three lines.
GridTile {
    id: tile

    required property int index
    required property var item // a Video record

    readonly property real inner: height - 16 - 10 // inner margin 8 twice, the gap
    readonly property string title: item.title

    openable: item.canOpen
    accessibleName: title !== "" ? title : "Untitled video"

    Image {
        id: poster
        objectName: "poster"
        x: 8
        y: 8
        width: tile.width - 16
        height: Math.round(tile.inner * 2 / 3)
        source: tile.item.poster
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        // Decoded at the drawn size, in steps, so a resize does not reload every poster.
        sourceSize.width: Math.ceil(width * Screen.devicePixelRatio / 32) * 32
        sourceSize.height: Math.ceil(height * Screen.devicePixelRatio / 32) * 32
        Accessible.ignored: true
    }

    // A plain Text rather than the client's CustomText (a Controls Label): a
    // grid rebinds three of these on every row that scrolls in. Glyphs drawn
    // by the system's rasteriser: cheaper to draw than the scalable default,
    // and crisp, as tiles never scale.
    Text {
        objectName: "videoTitle"
        x: 8
        y: poster.y + poster.height + 10
        width: tile.width - 16
        height: tile.height - 8 - y
        text: tile.title
        textFormat: Text.PlainText
        renderType: Text.NativeRendering
        font: TextStyleEnum.font(TextStyleEnum.normal, 16, Font.Bold)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        color: Theme.onSurface
        Accessible.ignored: true
    }
}
