import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The version dialog: the application version and the developer's credits,
// which open the developer's site in the system browser.
FocusScope {
    id: dialog
    objectName: "appVersionDialog"

    focus: true

    implicitWidth: Math.max(300, column.implicitWidth + 16)
    implicitHeight: column.implicitHeight + 16

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 0

        CustomText {
            Layout.alignment: Qt.AlignHCenter
            text: "App Version"
            fontSize: 20
            fontWeight: 700
        }
        Item { implicitHeight: 10 }
        CustomText {
            objectName: "appVersionText"
            Layout.alignment: Qt.AlignHCenter
            text: Session.appVersion
            fontSize: 18
        }
        Item { implicitHeight: 10 }

        AbstractButton {
            id: credits
            objectName: "developerCredits"
            Layout.alignment: Qt.AlignHCenter
            focusPolicy: Qt.StrongFocus
            focus: true
            hoverEnabled: true
            padding: 8
            Accessible.role: Accessible.Link
            Accessible.name: "Development by NEMTARO Technologies, " + DeveloperSite.displayAddress
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: DeveloperSite.open()

            contentItem: ColumnLayout {
                spacing: 6
                DeveloperLogo { Layout.alignment: Qt.AlignHCenter }
                CustomText {
                    Layout.alignment: Qt.AlignHCenter
                    text: DeveloperSite.displayAddress
                    color: Theme.brightnessColor
                    Accessible.ignored: true
                }
                CustomText {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Development by NEMTARO Technologies"
                    kind: TextStyleEnum.caption
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.ignored: true
                }
            }
            background: Rectangle {
                radius: 10
                color: credits.down ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.18)
                     : credits.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
                     : "transparent"
                border.width: credits.visualFocus ? 2 : 0
                border.color: Theme.primary
            }
        }
    }
}
