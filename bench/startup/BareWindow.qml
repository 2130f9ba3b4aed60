import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The baseline: a Qt Quick window with the Material style and one text, the
// size of the client's window.
ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    title: "Bare window"

    Text {
        anchors.centerIn: parent
        text: "Bare window"
        color: Material.foreground
    }
}
