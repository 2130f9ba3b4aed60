import QtQuick
import QtQuick.Layouts
import Quorvel.Ui

// The seek bar over the top of the bottom bar: skip previous, play/pause, skip
// next, volume, position, a gap, full screen and the view's trailing button.
FocusScope {
    id: bars

    required property MaterialDesktopVideoControls controls
    readonly property VideoControlsState rules: controls.controlsState
    readonly property alias seekBar: seekBar

    MaterialDesktopSeekBar {
        id: seekBar
        // Drawn 16 below its place in the column, over the top of the bottom bar.
        x: 16
        y: 16
        z: 1
        width: bars.width - 32
        height: 36
        player: bars.controls.player
        animationDuration: bars.controls.fadeDuration
        onSeekStart: bars.rules.seekStart()
        onSeekEnd: bars.rules.seekEnd()
        onPointerPressed: (x, y) => {
            const p = mapToItem(bars.controls, x, y)
            bars.rules.pointerPressed(p.x, p.y)
        }
        onPointerMoved: (x, y) => {
            const p = mapToItem(bars.controls, x, y)
            bars.rules.pointerMoved(p.x, p.y)
        }
        onPointerReleased: bars.rules.pointerReleased()
        // The controls see its keys first: Tab keeps the bars up, the arrows seek.
        Keys.forwardTo: [bars.controls]
    }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        height: 56
        spacing: 0

        MaterialDesktopSkipPreviousButton {
            objectName: "skipPreviousButton"
            player: bars.controls.player
            keyTarget: bars.controls
        }
        MaterialDesktopPlayOrPauseButton {
            objectName: "playPauseButton"
            player: bars.controls.player
            keyTarget: bars.controls
        }
        MaterialDesktopSkipNextButton {
            objectName: "skipNextButton"
            player: bars.controls.player
            keyTarget: bars.controls
        }
        MaterialDesktopVolumeButton {
            player: bars.controls.player
            keyTarget: bars.controls
            animationDuration: bars.controls.fadeDuration
            // The mute key goes through this button's rules while it is shown.
            Component.onCompleted: bars.rules.volumeButton = volumeState
        }
        MaterialDesktopPositionIndicator {
            player: bars.controls.player
            Layout.leftMargin: 4
        }
        Item { Layout.fillWidth: true }
        MaterialDesktopFullscreenButton {
            objectName: "fullScreenButton"
            fullScreen: bars.controls.inFullScreen
            keyTarget: bars.controls
            onToggle: bars.controls.surface.toggleFullScreen()
        }
        Loader {
            sourceComponent: bars.controls.trailingButton
            onLoaded: if (item instanceof ControlBarButton) (item as ControlBarButton).keyTarget = bars.controls
        }
    }
}
