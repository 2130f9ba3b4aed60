import QtQuick
import Quorvel.Player
import Quorvel.Ui

// On to the next item; takes no space for a playlist of fewer than two.
ControlBarButton {
    required property Player player

    visible: player !== null && player.playlist.length >= 2
    iconCode: 0xe044 // skip_next
    Accessible.name: "Next"
    onClicked: player.next()
}
