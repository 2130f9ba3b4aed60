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

    // Takes the focus when the member clicks outside the fields.
    Item {
        id: focusSink
        objectName: "profileFocusSink"
        activeFocusOnTab: false
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: cards.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        KeepFocusInView { flickable: flick }

        // A click on the empty part of the page takes the focus out of the field that had it.
        Item {
            width: flick.width
            height: Math.max(flick.height, flick.contentHeight)
            TapHandler { onTapped: focusSink.forceActiveFocus() }
        }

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
