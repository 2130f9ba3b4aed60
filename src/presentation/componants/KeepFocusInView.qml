import QtQuick

// Scrolls a Flickable so that the control taking the keyboard focus inside it
// is in view: Tab would otherwise move the focus below the window's edge.
QtObject {
    id: keeper

    property Flickable flickable
    // Room kept above and below the focused control (its message, its label).
    property real margin: 32

    function reveal(item) {
        if (!flickable || !item)
            return
        const content = flickable.contentItem
        let p = item
        while (p && p !== content)
            p = p.parent
        if (!p)
            return
        const r = item.mapToItem(content, 0, 0, item.width, item.height)
        let y = flickable.contentY
        if (r.y + r.height + margin > y + flickable.height)
            y = r.y + r.height + margin - flickable.height
        if (r.y - margin < y)
            y = r.y - margin
        const last = Math.max(0, flickable.contentHeight - flickable.height)
        flickable.contentY = Math.max(0, Math.min(y, last))
    }

    readonly property Connections watcher: Connections {
        target: keeper.flickable ? keeper.flickable.Window.window : null
        function onActiveFocusItemChanged() {
            keeper.reveal(keeper.flickable.Window.window.activeFocusItem)
        }
    }
}
