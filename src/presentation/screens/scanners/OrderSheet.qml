import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// The modal sheet that slides up over a details page with the order form.
// Each opening starts with empty fields; Escape or a click outside closes it.
Drawer {
    id: sheet
    objectName: "orderSheet"

    property string submitLabel
    property bool busy: false

    signal submitOrder(string name, string email, string phone)

    edge: Qt.BottomEdge
    // Opened by the page's button only, never by a drag from the window's edge.
    dragMargin: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? parent.width : implicitWidth
    height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
    leftPadding: 16
    rightPadding: 16
    topPadding: 16
    bottomPadding: 16
    Overlay.modal: Rectangle { color: "#8a000000" }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Theme.surface
        }
        // Only the top corners are rounded.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 16
            color: Theme.surface
        }
    }

    // Each opening starts with empty fields and no messages.
    onAboutToShow: form.reset()

    contentItem: Item {
        implicitHeight: form.implicitHeight
        implicitWidth: form.implicitWidth

        OrderForm {
            id: form
            objectName: "orderForm"
            width: Math.min(parent.width, 640)
            anchors.horizontalCenter: parent.horizontalCenter
            focus: true
            submitLabel: sheet.submitLabel
            busy: sheet.busy
            surfaceColor: Theme.surface
            onSubmitOrder: (name, email, phone) => sheet.submitOrder(name, email, phone)
        }
    }
}
