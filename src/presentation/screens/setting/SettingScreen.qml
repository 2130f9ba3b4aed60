import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The settings tab: dark mode, theme colour, sign-out, account deletion, the
// share row and the version dialog. Its colours follow every settings state.
Page {
    id: screen
    objectName: "settingScreen"

    // A known member who is not an admin may delete the account.
    readonly property var member: Session.currentUser
    readonly property bool canDeleteAccount: Session.hasCurrentUser && member.is_admin === false

    function openColorDialog() { Alerts.dialog(colorDialog, Theme.background) }
    function openDeleteDialog() { Alerts.dialog(deleteDialog) }
    function openVersionDialog() { Alerts.dialog(versionDialog) }

    background: Rectangle { color: Theme.background }

    header: ToolBar {
        background: Rectangle { color: Theme.background }
        CustomText {
            anchors.centerIn: parent
            text: "Setting"
            fontSize: 20
            fontWeight: 700
            color: Theme.brightnessColor
            Accessible.role: Accessible.Heading
        }
    }

    Component { id: colorDialog; ColorPickerWidget {} }
    Component { id: deleteDialog; AreUsureDeleteDialog {} }
    Component { id: versionDialog; AppVersionDialog {} }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: rows.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: rows
            y: 12
            width: Math.min(flick.width - 24, 720)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0

            SwitchDelegate {
                id: darkMode
                objectName: "darkModeSwitch"
                Layout.fillWidth: true
                text: "Dark Mode"
                checked: Utils.isDark
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                leftPadding: 16
                rightPadding: 16
                Accessible.name: text
                onToggled: SettingsCubit.changeBrightness(checked)
                Keys.onReturnPressed: { toggle(); toggled() }
                Keys.onEnterPressed: { toggle(); toggled() }

                contentItem: CustomText {
                    rightPadding: darkMode.indicator.width + darkMode.spacing
                    verticalAlignment: Text.AlignVCenter
                    text: darkMode.text
                    fontSize: 18
                    fontWeight: 700
                    Accessible.ignored: true
                }
                background: SettingRowBackground { control: darkMode }
            }

            SettingRow {
                objectName: "appThemeRow"
                Layout.fillWidth: true
                text: "App Theme"
                titleSize: 18
                onClicked: screen.openColorDialog()
                trailing: Component {
                    Rectangle {
                        objectName: "appThemeCircle"
                        implicitWidth: 30
                        implicitHeight: 30
                        radius: 15
                        color: Theme.primary
                    }
                }
            }

            SettingDivider {}

            SettingRow {
                objectName: "logoutRow"
                Layout.fillWidth: true
                iconCode: 0xe9ba // logout
                text: "Logout"
                titleSize: 18
                // A second press while the request runs (the overlay is up) sends nothing.
                onClicked: if (!MyLoading.isLoadingShown) AuthCubit.logout()
            }
            SettingRow {
                objectName: "deleteAccountRow"
                Layout.fillWidth: true
                visible: screen.canDeleteAccount
                iconCode: 0xe872 // delete
                text: "Delete Account"
                titleSize: 18
                onClicked: screen.openDeleteDialog()
            }

            SettingDivider {}

            SettingRow {
                objectName: "shareAppRow"
                Layout.fillWidth: true
                iconCode: 0xe80d // share
                text: "Share App"
            }

            SettingDivider {}

            SettingRow {
                objectName: "appVersionRow"
                Layout.fillWidth: true
                text: "App Version"
                subtitle: "Click Here to show app version"
                onClicked: screen.openVersionDialog()
            }
        }
    }
}
