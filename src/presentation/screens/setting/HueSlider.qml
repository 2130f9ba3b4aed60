import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// The hue slider of the colour picker. Arrow keys step by one degree (Shift:
// ten), Page Up/Down by thirty; the mouse wheel turns it too. The hue goes round.
Slider {
    id: slider

    required property ColorPickerState picker

    from: 0
    to: 359
    value: picker.hue
    live: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    Accessible.name: "Hue"
    Accessible.description: Math.round(picker.hue) + " degrees"

    onMoved: picker.setHue(value)

    Keys.onPressed: event => {
        const step = (event.modifiers & Qt.ShiftModifier) ? 10 : 1
        switch (event.key) {
        case Qt.Key_Left: case Qt.Key_Down: slider.picker.stepHue(-step); break
        case Qt.Key_Right: case Qt.Key_Up: slider.picker.stepHue(step); break
        case Qt.Key_PageDown: slider.picker.stepHue(-30); break
        case Qt.Key_PageUp: slider.picker.stepHue(30); break
        case Qt.Key_Home: slider.picker.setHue(0); break
        case Qt.Key_End: slider.picker.setHue(359); break
        default: return
        }
        event.accepted = true
    }

    WheelHandler {
        onWheel: event => {
            const notches = (event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x) / 120
            slider.picker.stepHue(notches * 5)
        }
    }

    background: Item {
        implicitWidth: 300
        implicitHeight: 36
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 14
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0 / 6; color: "#ff0000" }
                GradientStop { position: 1 / 6; color: "#ffff00" }
                GradientStop { position: 2 / 6; color: "#00ff00" }
                GradientStop { position: 3 / 6; color: "#00ffff" }
                GradientStop { position: 4 / 6; color: "#0000ff" }
                GradientStop { position: 5 / 6; color: "#ff00ff" }
                GradientStop { position: 6 / 6; color: "#ff0000" }
            }
        }
    }

    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: 24
        height: 24
        radius: 12
        color: slider.picker.hueColor
        border.width: 3
        border.color: "white"
        Rectangle {
            anchors.fill: parent
            anchors.margins: slider.visualFocus ? -4 : -1
            radius: width / 2
            color: "transparent"
            border.width: slider.visualFocus ? 2 : 1
            border.color: slider.visualFocus ? Theme.brightnessColor : "#99000000"
        }
    }
}
