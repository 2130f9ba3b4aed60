import QtQuick
import Quorvel.Core
import Quorvel.Ui

// The square of the colour picker: saturation grows to the right, value
// (brightness) upwards. Drag with the mouse or move the point with the arrow
// keys (Shift for larger steps, Home/End for the edges).
Item {
    id: area

    required property ColorPickerState picker

    implicitWidth: 300
    implicitHeight: width
    activeFocusOnTab: true

    Accessible.role: Accessible.ColorChooser
    Accessible.name: "Saturation and brightness"
    Accessible.description: Math.round(picker.saturation * 100) + "% saturation, "
                            + Math.round(picker.value * 100) + "% brightness"
    Accessible.focusable: true

    // Hue, whitened to the left and darkened downwards: exactly the HSV colour at each point.
    Rectangle {
        anchors.fill: parent
        color: area.picker.hueColor
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#ffffffff" }
            GradientStop { position: 1; color: "#00ffffff" }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#00000000" }
            GradientStop { position: 1; color: "#ff000000" }
        }
    }

    // The picked point: a white ring with a dark edge, visible on any colour.
    Rectangle {
        objectName: "saturationValuePoint"
        width: 18
        height: 18
        radius: 9
        x: area.picker.saturation * area.width - width / 2
        y: (1 - area.picker.value) * area.height - height / 2
        color: area.picker.currentColor
        border.width: 3
        border.color: "white"
        Rectangle {
            anchors.fill: parent
            anchors.margins: -1
            radius: width / 2
            color: "transparent"
            border.width: 1
            border.color: "#99000000"
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        color: "transparent"
        border.width: 2
        border.color: Theme.brightnessColor
        visible: area.activeFocus
    }

    MouseArea {
        anchors.fill: parent
        preventStealing: true
        function pick(mouse) {
            area.picker.setSaturationValue(mouse.x / area.width, 1 - mouse.y / area.height)
        }
        onPressed: mouse => { area.forceActiveFocus(Qt.MouseFocusReason); pick(mouse) }
        onPositionChanged: mouse => pick(mouse)
    }

    Keys.onPressed: event => {
        const step = (event.modifiers & Qt.ShiftModifier) ? 0.1 : 0.01
        switch (event.key) {
        case Qt.Key_Left: area.picker.moveSaturationValue(-step, 0); break
        case Qt.Key_Right: area.picker.moveSaturationValue(step, 0); break
        case Qt.Key_Up: area.picker.moveSaturationValue(0, step); break
        case Qt.Key_Down: area.picker.moveSaturationValue(0, -step); break
        case Qt.Key_Home: area.picker.moveSaturationValue(-1, 0); break
        case Qt.Key_End: area.picker.moveSaturationValue(1, 0); break
        case Qt.Key_PageUp: area.picker.moveSaturationValue(0, 1); break
        case Qt.Key_PageDown: area.picker.moveSaturationValue(0, -1); break
        default: return
        }
        event.accepted = true
    }
}
