pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.Player

// The control layer over the video, in the page and again in full screen. The
// bars stay away until the mouse moves over the video and fade out 3 s after it
// rests or at once when it leaves; they are built afresh each time they show.
// Keys act whenever the focus is in the layer; a double click toggles full
// screen; the wheel and vertical drags change the volume.
FocusScope {
    id: controls
    objectName: "materialDesktopVideoControls"

    // Set by the surface that builds the layer.
    property VideoSurface surface
    // Placed last in the bottom bar.
    property Component trailingButton
    readonly property Player player: surface ? surface.player : null
    readonly property bool inFullScreen: surface ? surface.isFullScreen : false
    readonly property alias controlsState: state
    // Milliseconds; tests shorten them.
    property alias hideAfter: state.hideAfter
    property int fadeDuration: 150
    property int speedNoteDuration: 1500
    readonly property bool barsFocused: bars.mounted && barColumn.activeFocus

    Material.theme: Material.Dark
    Material.foreground: "white"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Video controls"

    VideoControlsState {
        id: state
        player: controls.player
        fullScreen: controls.inFullScreen
        volumeButton: volumeButton.item ? volumeButton.item.volumeState : null
        onToggleFullScreenRequested: controls.surface.toggleFullScreen()
        onExitFullScreenRequested: controls.surface.exitFullScreen()
        onSubtitleInsetRequested: bottom => controls.surface.subtitleBottomInset = bottom
        onSpeedStepped: speed => speedNote.show(speed)
        onShortcutsRequested: shortcuts.open()
        // A focused bar control leaves with the bars: the layer keeps the focus.
        onVisibleChanged: if (!visible && controls.barsFocused) controls.forceActiveFocus()
    }

    Keys.onPressed: event => {
        if (state.handleKey(event.key, event.modifiers)) {
            event.accepted = true
            if (controls.barsFocused)
                state.keepShown()
        }
    }
    // Tab brings the bars for keyboard members and walks through them.
    Keys.onTabPressed: event => {
        if (!state.mount) {
            state.onHover()
            controls.focusFirstControl()
        } else {
            state.keepShown()
            event.accepted = false
        }
    }

    function focusFirstControl() {
        Qt.callLater(() => { if (seekBar.item) seekBar.item.forceActiveFocus(Qt.TabFocusReason) })
    }

    HoverHandler {
        id: hover
        onHoveredChanged: hovered ? state.onEnter() : state.onExit()
        onPointChanged: if (hovered && point.pressedButtons === Qt.NoButton) state.onHover()
    }

    // Presses, taps and drags on the video itself, and the wheel.
    MouseArea {
        id: pointer
        anchors.fill: parent
        onPressed: mouse => {
            controls.forceActiveFocus(Qt.MouseFocusReason)
            state.pointerPressed(mouse.x, mouse.y)
        }
        onPositionChanged: mouse => state.pointerMoved(mouse.x, mouse.y)
        onReleased: state.pointerReleased()
        onCanceled: state.pointerReleased()
        onWheel: wheel => state.wheel(wheel.angleDelta.y !== 0 ? -wheel.angleDelta.y : -wheel.pixelDelta.y)
    }

    // The bars, over a gradient that darkens the lower half.
    Item {
        id: bars
        objectName: "controlBars"
        readonly property bool mounted: state.mount
        anchors.fill: parent
        opacity: state.visible ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                id: fade
                duration: controls.fadeDuration
                easing.type: Easing.InOutQuad
                onRunningChanged: if (!running) state.fadeFinished()
            }
        }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.5; color: "#00000000" }
                GradientStop { position: 1.0; color: "#61000000" }
            }
        }

        ColumnLayout {
            id: barColumn
            anchors.fill: parent
            spacing: 0
            visible: state.mount

            Item { // the top bar, an empty row
                Layout.fillWidth: true
                Layout.preferredHeight: 56
            }
            Item { // the middle area, an empty row, out of sight while buffering
                Layout.fillWidth: true
                Layout.fillHeight: true
                opacity: state.buffering ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: controls.fadeDuration; easing.type: Easing.InOutQuad } }
            }
            Loader {
                id: seekBar
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.preferredHeight: 36
                // Drawn 16 lower, over the top of the bottom bar.
                transform: Translate { y: 16 }
                z: 1
                active: state.mount
                sourceComponent: MaterialDesktopSeekBar {
                    player: controls.player
                    animationDuration: controls.fadeDuration
                    onSeekStart: state.seekStart()
                    onSeekEnd: state.seekEnd()
                    onPointerPressed: (x, y) => {
                        const p = mapToItem(controls, x, y)
                        state.pointerPressed(p.x, p.y)
                    }
                    onPointerMoved: (x, y) => {
                        const p = mapToItem(controls, x, y)
                        state.pointerMoved(p.x, p.y)
                    }
                    onPointerReleased: state.pointerReleased()
                    Keys.onTabPressed: event => {
                        state.keepShown()
                        event.accepted = false
                    }
                }
            }
            Loader {
                id: bottomBar
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                active: state.mount
                sourceComponent: RowLayout {
                    spacing: 0

                    Item { Layout.preferredWidth: 16 }
                    MaterialDesktopSkipPreviousButton {
                        objectName: "skipPreviousButton"
                        player: controls.player
                        keyTarget: controls
                    }
                    MaterialDesktopPlayOrPauseButton {
                        objectName: "playPauseButton"
                        player: controls.player
                        keyTarget: controls
                    }
                    MaterialDesktopSkipNextButton {
                        objectName: "skipNextButton"
                        player: controls.player
                        keyTarget: controls
                    }
                    Loader {
                        id: volumeButton
                        sourceComponent: MaterialDesktopVolumeButton {
                            player: controls.player
                            keyTarget: controls
                            animationDuration: controls.fadeDuration
                        }
                    }
                    MaterialDesktopPositionIndicator {
                        player: controls.player
                        Layout.leftMargin: 4
                    }
                    Item { Layout.fillWidth: true }
                    MaterialDesktopFullscreenButton {
                        objectName: "fullScreenButton"
                        fullScreen: controls.inFullScreen
                        keyTarget: controls
                        onToggle: controls.surface.toggleFullScreen()
                    }
                    Loader {
                        sourceComponent: controls.trailingButton
                        onLoaded: if (item instanceof ControlBarButton) (item as ControlBarButton).keyTarget = controls
                    }
                    Item { Layout.preferredWidth: 16 }
                }
            }
        }
    }

    // The buffering spinner, over the bars and shown whether they are or not.
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item { Layout.fillWidth: true; Layout.preferredHeight: 56 }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "bufferingIndicator"
                anchors.centerIn: parent
                running: opacity > 0
                visible: opacity > 0
                opacity: state.buffering ? 1 : 0
                Material.accent: "white"
                Accessible.name: "Buffering"
                Behavior on opacity { NumberAnimation { duration: controls.fadeDuration; easing.type: Easing.InOutQuad } }
            }
        }
        Item { Layout.fillWidth: true; Layout.preferredHeight: 56 }
    }

    SpeedNote {
        id: speedNote
        anchors.horizontalCenter: parent.horizontalCenter
        y: 24
        duration: controls.speedNoteDuration
    }

    ShortcutsOverview {
        id: shortcuts
        onClosed: controls.forceActiveFocus()
    }
}
