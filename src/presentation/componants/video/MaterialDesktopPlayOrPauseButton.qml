import QtQuick
import Quorvel.Player
import Quorvel.Ui

// Play or pause. The icon turns between a triangle and two bars in 200 ms, but
// only when the engine reports the change, never on the press itself.
ControlBarButton {
    id: button

    required property Player player
    // 0: play triangle, 1: pause bars.
    property real animation: 0

    Accessible.name: player !== null && player.playing ? "Pause" : "Play"
    onClicked: player.playOrPause()

    Component.onCompleted: animation = player !== null && player.playing ? 1 : 0

    NumberAnimation {
        id: turn
        target: button
        property: "animation"
        duration: 200
    }
    Connections {
        target: button.player
        function onPlayingChanged() {
            turn.stop()
            turn.to = button.player.playing ? 1 : 0
            turn.start()
        }
    }

    contentItem: Canvas {
        id: icon
        objectName: "playPauseIcon"
        implicitWidth: button.iconSize
        implicitHeight: button.iconSize
        readonly property real t: button.animation
        onTChanged: requestPaint()
        Accessible.ignored: true

        function mix(a, b) { return a + (b - a) * t }

        onPaint: {
            const ctx = getContext("2d")
            const s = width / 24
            ctx.reset()
            ctx.fillStyle = "white"
            // Each half of the triangle becomes one bar (glyph grid of 24).
            const shapes = [
                [[8, 5, 6, 5], [13.5, 8.5, 10, 5], [13.5, 15.5, 10, 19], [8, 19, 6, 19]],
                [[13.5, 8.5, 14, 5], [19, 12, 18, 5], [19, 12, 18, 19], [13.5, 15.5, 14, 19]]
            ]
            for (const shape of shapes) {
                ctx.beginPath()
                shape.forEach((p, i) => {
                    const x = mix(p[0], p[2]) * s
                    const y = mix(p[1], p[3]) * s
                    if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y)
                })
                ctx.closePath()
                ctx.fill()
            }
        }
    }
}
