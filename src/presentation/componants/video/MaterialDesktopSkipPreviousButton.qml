import QtQuick
import Quorvel.Player
import Quorvel.Ui

// Back to the previous item; takes no space for a playlist of fewer than two.
ControlBarButton {
    required property Player player

    visible: player !== null && player.playlist.length >= 2
    iconCode: 0xe045 // skip_previous
    Accessible.name: "Previous"
    onClicked: player.previous()
}
