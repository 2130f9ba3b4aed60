import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The top bar of the video screens: a back control on pushed pages, the title.
ToolBar {
    id: bar

    property string title
    property bool showBack: false

    background: Rectangle { color: Theme.background }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ToolButton {
            objectName: "backButton"
            visible: bar.showBack
            text: "\ue5c4" // arrow_back
            font.family: "Material Icons"
            font.pixelSize: 24
            Accessible.name: "Back"
            onClicked: Navigator.pop()
        }
        CustomText {
            Layout.fillWidth: true
            Layout.leftMargin: bar.showBack ? 0 : 16
            Layout.rightMargin: 16
            text: bar.title
            fontSize: 20
            fontWeight: Font.Bold
            color: Theme.brightnessColor
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            horizontalAlignment: bar.showBack ? Text.AlignLeft : Text.AlignHCenter
            Accessible.role: Accessible.Heading
        }
    }
}
