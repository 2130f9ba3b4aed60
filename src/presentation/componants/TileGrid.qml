import QtQuick
import QtQuick.Controls

// A grid of tiles of one shape: `columns` across, `spacing` between them and
// around them, each tile `childAspectRatio` times as wide as it is high.
// Delegates size themselves with tileWidth and tileHeight, and are reused
// (GridView.onReused) as rows scroll in and out. Tab reaches it,
// the arrow keys move between tiles, the tile in focus handles Enter and Space.
GridView {
    id: view

    property int columns: 2
    property real spacing: 10
    property real childAspectRatio: 1
    readonly property real tileWidth: cellWidth - spacing
    readonly property real tileHeight: tileWidth / childAspectRatio

    leftMargin: spacing
    topMargin: spacing
    bottomMargin: spacing
    // Whole pixels, rounded down, so the view always fits `columns` cells.
    cellWidth: Math.max(1, Math.floor((width - spacing) / columns))
    cellHeight: tileHeight + spacing
    clip: true
    activeFocusOnTab: true
    keyNavigationEnabled: true
    highlightFollowsCurrentItem: false
    pixelAligned: true
    // Tiles scrolled out are kept in a pool and given the next item, instead
    // of being destroyed and built anew on every row.
    reuseItems: true
    boundsMovement: Flickable.StopAtBounds

    ScrollBar.vertical: ScrollBar {}
}
