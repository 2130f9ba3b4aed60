import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Quorvel.Core
import Quorvel.Ui

// The filled action button of every form: a raised stadium in the primary
// colour. The action goes in onClicked (mouse, Space, Enter and Return).
Button {
    id: control

    leftPadding: 15
    rightPadding: 15
    topPadding: 10
    bottomPadding: 10
    leftInset: 0
    rightInset: 0
    topInset: 0
    bottomInset: 0
    Material.foreground: "white"
    Accessible.name: text

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            Item { width: 5; height: 1 }
            CustomText {
                text: control.text
                kind: TextStyleEnum.caption
                fontSize: 19
                fontWeight: 700
                wrapMode: Text.NoWrap
            }
        }
    }

    background: Item {
        implicitWidth: 64
        implicitHeight: 44

        // Beside the shape rather than its layer effect, so that it can follow the press.
        DropShadow {
            anchors.fill: shape
            source: shape
            visible: control.enabled
            verticalOffset: control.down ? 1 : 2
            radius: control.down ? 4 : 6
            samples: 13
            color: "#50000000"
            transparentBorder: true
        }
        Rectangle {
            id: shape
            anchors.fill: parent
            radius: height / 2
            color: Theme.primary
        }
        // Hover, press and keyboard focus show as a light veil over the colour.
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "white"
            opacity: control.down ? 0.24 : control.visualFocus ? 0.18 : control.hovered ? 0.08 : 0
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.primary
            visible: control.visualFocus
        }
    }
}
