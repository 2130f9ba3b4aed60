import QtQuick
import QtQuick.Templates as T
import Quorvel.Core

// The background of a settings row: a tint on hover and press, a frame in the
// primary colour while it has the keyboard focus.
Rectangle {
    required property T.AbstractButton control

    implicitHeight: 56
    radius: 8
    color: control.down ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.22)
         : control.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)
         : "transparent"
    border.width: control.visualFocus ? 2 : 0
    border.color: Theme.primary
}
