import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Window
import Quorvel.Core
import Quorvel.Ui

// The update checker's own window: what is offered, its release notes, and the
// member's choice; then the download's progress and how the installation ended.
Window {
    id: root

    readonly property int checkerState: UpdateChecker.state
    readonly property bool offered: checkerState === UpdateChecker.UpdateAvailable
    readonly property bool busy: checkerState === UpdateChecker.UpdateDownloading
                                 || checkerState === UpdateChecker.UpdateInstalling
    readonly property bool ended: checkerState === UpdateChecker.UpdateFailed
                                  || checkerState === UpdateChecker.UpdateInstalled

    function sizeText(bytes) {
        return (bytes / (1024 * 1024)).toFixed(1) + " MB"
    }

    title: qsTr("Quorvel update")
    width: 520
    height: 460
    minimumWidth: 360
    minimumHeight: 320
    flags: Qt.Dialog
    visible: UpdateChecker.windowShown
    color: Theme.background

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onBackground

    onVisibleChanged: if (visible) { installButton.forceActiveFocus(Qt.TabFocusReason); requestActivate() }
    // Closing the window is "Remind me later"; an installation under way finishes first.
    onClosing: (close) => {
        if (root.busy)
            close.accepted = false
        else
            UpdateChecker.dismiss()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14

        CustomText {
            objectName: "updateHeading"
            Layout.fillWidth: true
            kind: TextStyleEnum.title
            fontSize: 22
            text: root.checkerState === UpdateChecker.UpdateInstalled ? qsTr("Update installed")
                  : root.checkerState === UpdateChecker.UpdateFailed ? qsTr("The update was not installed")
                  : qsTr("A new version of Quorvel is available")
            Accessible.role: Accessible.Heading
        }
        CustomText {
            objectName: "updateVersions"
            Layout.fillWidth: true
            text: qsTr("Quorvel %1 is available; you have %2.").arg(UpdateChecker.version).arg(UpdateChecker.currentVersion)
        }
        CustomText {
            Layout.fillWidth: true
            kind: TextStyleEnum.caption
            fontWeight: 700
            text: qsTr("Release notes")
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TextArea {
                objectName: "updateNotes"
                readOnly: true
                padding: 12
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: UpdateChecker.notes
                activeFocusOnTab: true
                Accessible.name: qsTr("Release notes")
                Accessible.description: text
                background: Rectangle {
                    radius: 8
                    color: "transparent"
                    border.width: parent.activeFocus ? 2 : 1
                    border.color: parent.activeFocus ? Theme.primary : Theme.outline
                }
            }
        }

        ProgressBar {
            objectName: "updateProgress"
            Layout.fillWidth: true
            visible: root.busy
            from: 0
            to: Math.max(1, UpdateChecker.totalBytes)
            value: UpdateChecker.receivedBytes
            indeterminate: root.checkerState === UpdateChecker.UpdateInstalling
            Accessible.role: Accessible.ProgressBar
            Accessible.name: qsTr("Download progress")
        }
        CustomText {
            objectName: "updateStatus"
            Layout.fillWidth: true
            visible: root.busy || root.ended
            color: root.checkerState === UpdateChecker.UpdateFailed ? Theme.error : Theme.onBackground
            text: root.checkerState === UpdateChecker.UpdateDownloading
                  ? qsTr("Downloading… %1 of %2").arg(root.sizeText(UpdateChecker.receivedBytes)).arg(root.sizeText(UpdateChecker.totalBytes))
                  : root.checkerState === UpdateChecker.UpdateInstalling ? qsTr("Installing…")
                  : UpdateChecker.message
            Accessible.role: root.ended ? Accessible.AlertMessage : Accessible.StaticText
            Accessible.name: text
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: actions.implicitHeight

            Button {
                objectName: "skipButton"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Skip this version")
                flat: true
                visible: root.offered
                Accessible.name: text
                onClicked: UpdateChecker.skipThisVersion()
            }
            Row {
                id: actions
                anchors.right: parent.right
                spacing: 10

                Button {
                    objectName: "laterButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.ended ? qsTr("Close") : qsTr("Remind me later")
                    flat: true
                    enabled: !root.busy
                    Accessible.name: text
                    onClicked: UpdateChecker.dismiss()
                }
                DefaultButton {
                    id: installButton
                    objectName: "installButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.checkerState === UpdateChecker.UpdateFailed ? qsTr("Try again") : qsTr("Install")
                    visible: root.offered || root.checkerState === UpdateChecker.UpdateFailed || root.busy
                    enabled: !root.busy
                    onClicked: UpdateChecker.install()
                }
            }
        }
    }
}
