import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The profile tab: the member's details and the password change, one card above the other.
Page {
    id: screen
    objectName: "profileScreen"

    background: Rectangle { color: Theme.background }

    header: ToolBar {
        background: Rectangle { color: Theme.background }
        CustomText {
            anchors.centerIn: parent
            text: "Profile"
            fontSize: 20
            fontWeight: Font.Bold
            color: Theme.brightnessColor
        }
    }

    // A click outside the fields takes the focus away from the field that has it.
    TapHandler { onTapped: screen.forceActiveFocus() }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: cards.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: cards
            y: 20
            width: Math.min(flick.width - 40, 640)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20

            ProfileUpdate { Layout.fillWidth: true }
            ChangePasswordWidget { Layout.fillWidth: true }
        }
    }
}
