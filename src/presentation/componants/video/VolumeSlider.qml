import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// The thin white volume slider of the video bar: a 1.2-high track over the
// full width, a white 12 thumb, no shadow or highlight.
Slider {
    id: slider

    from: 0
    to: 100
    padding: 0
    focusPolicy: Qt.NoFocus
    Accessible.name: "Volume"

    background: Item {
        x: slider.leftPadding
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.availableWidth
        height: 1.2
        Rectangle {
            anchors.fill: parent
            color: "#3DFFFFFF"
        }
        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            color: "white"
        }
    }
    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * slider.availableWidth - width / 2
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: 12
        height: 12
        radius: 6
        color: "white"
    }
}
