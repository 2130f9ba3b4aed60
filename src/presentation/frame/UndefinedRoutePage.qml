import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core

// Shown for a route name that is not in the route table.
Page {
    objectName: "undefinedRoutePage"
    background: Rectangle { color: Theme.background }

    header: ToolBar {
        background: Rectangle { color: Theme.background }
        RowLayout {
            anchors.fill: parent
            ToolButton {
                text: "\ue5c4"
                font.family: "Material Icons"
                font.pixelSize: 24
                visible: Navigator.depth > 1
                onClicked: Navigator.pop()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Accessible.name: "Back"
            }
            Label {
                text: "مسار غير موجود"
                font.pixelSize: 20
                font.weight: Font.Bold
                color: Theme.brightnessColor
                Layout.fillWidth: true
            }
        }
    }

    Label {
        anchors.centerIn: parent
        text: "مسار غير موجود"
        color: Theme.onBackground
    }
}
