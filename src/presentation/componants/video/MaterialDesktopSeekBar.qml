import QtQuick
import Quorvel.Player
import Quorvel.Ui

// The line of played, buffered and hovered media above the bottom bar. It grows
// and shows a red thumb under the pointer; a press makes the played part follow
// the pointer and the release seeks there. For the keyboard it is a slider:
// the arrows of the controls seek by 2 seconds while it has the focus.
FocusScope {
    id: bar
    objectName: "seekBar"

    required property Player player
    property int animationDuration: 150
    readonly property alias seekState: seek
    // What assistive tools read: the position in seconds within 0..duration.
    readonly property real value: seek.position
    readonly property real minimumValue: 0
    readonly property real maximumValue: seek.duration
    readonly property real stepSize: 2

    signal seekStart()
    signal seekEnd()
    // A press at, a move to and a release, in the bar's own coordinates.
    signal pointerPressed(real x, real y)
    signal pointerMoved(real x, real y)
    signal pointerReleased()

    implicitHeight: 36
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: "Seek"
    Accessible.description: DurationLabel.of(seek.position, seek.duration) + " of " + DurationLabel.of(seek.duration, seek.duration)
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onIncreaseAction: bar.player.seekTo(bar.player.position + bar.stepSize)
    Accessible.onDecreaseAction: bar.player.seekTo(bar.player.position - bar.stepSize)

    SeekBarState {
        id: seek
        player: bar.player
        width: bar.width
        onSeekStart: bar.seekStart()
        onSeekEnd: bar.seekEnd()
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: seek.pointAt(mouseX)
        onExited: seek.exit()
        onPositionChanged: mouse => {
            seek.pointAt(mouse.x)
            if (pressed)
                bar.pointerMoved(mouse.x, mouse.y)
        }
        onPressed: mouse => {
            seek.pointerDown()
            bar.pointerPressed(mouse.x, mouse.y)
        }
        onReleased: {
            seek.pointerUp()
            // Released off the bar: no hover is left behind (the thumb would stay big).
            if (!containsMouse)
                seek.exit()
            bar.pointerReleased()
        }
        onCanceled: bar.pointerReleased()
    }

    Rectangle {
        id: line
        objectName: "seekLine"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: seek.hover ? 5.6 : 3.2
        color: "#3DFFFFFF"

        Behavior on height { NumberAnimation { duration: bar.animationDuration } }

        Rectangle {
            objectName: "seekHovered"
            width: line.width * seek.slider
            height: parent.height
            color: "#3DFFFFFF"
        }
        Rectangle {
            objectName: "seekBuffered"
            width: line.width * seek.bufferPercent
            height: parent.height
            color: "#3DFFFFFF"
        }
        Rectangle {
            objectName: "seekPlayed"
            width: line.width * seek.playedFraction
            height: parent.height
            color: "#FF0000"
        }
    }

    Rectangle {
        id: thumb
        objectName: "seekThumb"
        property real size: seek.hover || seek.click ? 12 : 0
        x: (bar.width - 6) * seek.playedFraction
        anchors.verticalCenter: line.verticalCenter
        width: size
        height: size
        radius: 6
        color: "#FF0000"

        Behavior on size { NumberAnimation { duration: bar.animationDuration } }
    }

    // The focus ring, for keyboard members.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        color: "transparent"
        radius: 4
        border.width: 2
        border.color: "white"
        visible: bar.activeFocus
    }

    // The time at the hovered point.
    Rectangle {
        id: hoverTime
        objectName: "seekHoverTime"
        visible: seek.hover && seek.duration > 0
        width: hoverLabel.implicitWidth + 12
        height: hoverLabel.implicitHeight + 6
        radius: 4
        color: "#CC000000"
        x: Math.max(0, Math.min(bar.width - width, bar.width * seek.slider - width / 2))
        y: -height - 2
        Accessible.ignored: true

        Text {
            id: hoverLabel
            objectName: "seekHoverLabel"
            anchors.centerIn: parent
            text: DurationLabel.of(seek.duration * seek.slider, seek.duration)
            color: "white"
            font.pixelSize: 12
        }
    }
}
