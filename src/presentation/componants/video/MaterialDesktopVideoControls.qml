import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.Player
import Quorvel.Ui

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
    readonly property alias controlsState: rules
    // Milliseconds; tests shorten them.
    property alias hideAfter: rules.hideAfter
    property int fadeDuration: 150
    property int speedNoteDuration: 1500
    readonly property bool barsFocused: rules.mount && lowerBars.item !== null && (lowerBars.item as ControlBars).activeFocus

    Material.theme: Material.Dark
    Material.foreground: "white"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Video controls"

    VideoControlsState {
        id: rules
        player: controls.player
        fullScreen: controls.inFullScreen
        onToggleFullScreenRequested: controls.surface.toggleFullScreen()
        onExitFullScreenRequested: controls.surface.exitFullScreen()
        onSubtitleInsetRequested: bottom => controls.surface.subtitleBottomInset = bottom
        onSpeedStepped: speed => speedNote.show(speed)
        onShortcutsRequested: shortcuts.open()
        // A focused bar control leaves with the bars: the layer keeps the focus.
        onVisibleChanged: if (!visible && controls.barsFocused) controls.forceActiveFocus()
    }

    Keys.onPressed: event => {
        if (rules.handleKey(event.key, event.modifiers)) {
            event.accepted = true
            if (controls.barsFocused)
                rules.keepShown()
        }
    }
    // Tab brings the bars for keyboard members, starting at the seek bar, and walks through them.
    Keys.onTabPressed: event => {
        if (controls.barsFocused) {
            rules.keepShown()
            event.accepted = false
            return
        }
        if (rules.mount)
            rules.keepShown()
        else
            rules.hover()
        controls.focusFirstControl()
    }

    // The bars are built by the time the state says they are mounted.
    function focusFirstControl() {
        const shown = lowerBars.item as ControlBars
        if (shown)
            shown.seekBar.forceActiveFocus(Qt.TabFocusReason)
    }

    HoverHandler {
        id: hover
        // The scene sends hover again when items change under a resting pointer: only movement counts.
        property point last: Qt.point(-1, -1)
        onHoveredChanged: {
            if (hovered) {
                last = point.scenePosition
                rules.enter()
            } else {
                rules.exit()
            }
        }
        onPointChanged: {
            const at = point.scenePosition
            if (!hovered || point.pressedButtons !== Qt.NoButton || (at.x === last.x && at.y === last.y))
                return
            last = at
            rules.hover()
        }
    }

    // Presses, taps and drags on the video itself, and the wheel.
    MouseArea {
        id: pointer
        anchors.fill: parent
        onPressed: mouse => {
            controls.forceActiveFocus(Qt.MouseFocusReason)
            rules.pointerPressed(mouse.x, mouse.y)
        }
        onPositionChanged: mouse => rules.pointerMoved(mouse.x, mouse.y)
        onReleased: rules.pointerReleased()
        onCanceled: rules.pointerReleased()
        onWheel: wheel => rules.wheel(wheel.angleDelta.y !== 0 ? -wheel.angleDelta.y : -wheel.pixelDelta.y)
    }

    // The bars, over a gradient that darkens the lower half.
    Item {
        id: bars
        objectName: "controlBars"
        anchors.fill: parent
        // Faded out, the bars still take input until they leave, as they do while fading.
        opacity: rules.visible ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                id: fade
                duration: controls.fadeDuration
                easing.type: Easing.InOutQuad
                onRunningChanged: if (!running) rules.fadeFinished()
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
            visible: rules.mount

            Item { // the top bar, an empty row
                Layout.fillWidth: true
                Layout.preferredHeight: 56
            }
            Item { // the middle area, an empty row, out of sight while buffering
                Layout.fillWidth: true
                Layout.fillHeight: true
                opacity: rules.buffering ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: controls.fadeDuration; easing.type: Easing.InOutQuad } }
            }
            // The seek bar and the bottom bar, built afresh each time the bars show.
            Loader {
                id: lowerBars
                Layout.fillWidth: true
                Layout.preferredHeight: 36 + 56
                active: rules.mount
                Component.onCompleted: setSource(Qt.resolvedUrl("ControlBars.qml"), { controls: controls })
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
                opacity: rules.buffering ? 1 : 0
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
