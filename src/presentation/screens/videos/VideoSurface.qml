import QtQuick
import Quorvel.Player

// The video output of a player on black, with a control layer over it. Full
// screen shows the same video over the whole window with a fresh control layer
// and puts the window into native full screen; leaving restores the window.
Rectangle {
    id: surface
    objectName: "videoSurface"

    property Player player
    // Builds the control layer; the layer gets `surface` set to this item.
    property Component controls
    readonly property bool isFullScreen: fullScreen
    // Space under the subtitles; changes glide over 100 ms.
    property real subtitleBottomInset: 24
    readonly property alias video: video

    property bool fullScreen: false
    property int windowedVisibility: Window.Windowed
    property Item homeParent: null

    function enterFullScreen() {
        const w = Window.window
        if (fullScreen || !w)
            return
        windowedVisibility = w.visibility === Window.Maximized ? Window.Maximized : Window.Windowed
        homeParent = parent
        // The window's root item: above the frame's own content item, header and footer.
        let root = w.contentItem
        while (root.parent)
            root = root.parent
        parent = root
        z = 1000
        fullScreen = true
        w.showFullScreen()
        reloadControls()
    }

    function exitFullScreen() {
        const w = Window.window
        if (!fullScreen)
            return
        fullScreen = false
        parent = homeParent
        z = 0
        if (w) {
            if (windowedVisibility === Window.Maximized)
                w.showMaximized()
            else
                w.showNormal()
        }
        reloadControls()
    }

    function toggleFullScreen() {
        if (fullScreen)
            exitFullScreen()
        else
            enterFullScreen()
    }

    function reloadControls() {
        controlLayer.active = false
        controlLayer.active = true
    }

    color: "black"
    Accessible.role: Accessible.Animation
    Accessible.name: "Video"

    // Leaving the page in full screen gives the window back as it was.
    Component.onDestruction: {
        const w = Window.window
        if (fullScreen && w) {
            if (windowedVisibility === Window.Maximized)
                w.showMaximized()
            else
                w.showNormal()
        }
    }

    MpvVideoItem {
        id: video
        objectName: "videoOutput"
        anchors.fill: parent
        player: surface.player
        subtitleBottomInset: surface.subtitleBottomInset

        Behavior on subtitleBottomInset { NumberAnimation { duration: 100 } }
    }

    Loader {
        id: controlLayer
        objectName: "controlLayer"
        anchors.fill: parent
        focus: true
        sourceComponent: surface.controls
        onLoaded: {
            item.surface = surface
            item.forceActiveFocus()
        }
    }
}
