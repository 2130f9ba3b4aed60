import QtQuick
import Quorvel.Player
import Quorvel.Ui

// "position / duration" in the bar, each in the form the duration calls for.
Text {
    id: indicator
    objectName: "positionIndicator"

    required property Player player
    // Copies from the engine's reports, from the player's state when built.
    property real position: player ? player.position : 0
    property real duration: player ? player.duration : 0

    text: DurationLabel.of(position, duration) + " / " + DurationLabel.of(duration, duration)
    color: "white"
    font.pixelSize: 12
    lineHeight: 1.0
    verticalAlignment: Text.AlignVCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: DurationLabel.of(position, duration) + " of " + DurationLabel.of(duration, duration)
}
