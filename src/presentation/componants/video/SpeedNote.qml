import QtQuick
import Quorvel.Ui

// A short note of the playback speed after it was changed by key; announced to
// screen readers as it shows.
Rectangle {
    id: note
    objectName: "speedNote"

    property int duration: 1500

    function show(speed) {
        label.text = speed === 1 ? "Normal speed" : "Speed " + speed + "×"
        opacity = 1
        hideTimer.restart()
    }

    width: label.implicitWidth + 24
    height: label.implicitHeight + 12
    radius: height / 2
    color: "#CC000000"
    opacity: 0
    visible: opacity > 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text

    Behavior on opacity { NumberAnimation { duration: 150 } }

    Timer {
        id: hideTimer
        interval: note.duration
        onTriggered: note.opacity = 0
    }
    Text {
        id: label
        objectName: "speedNoteText"
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 14
        font.weight: Font.Medium
    }
}
