import QtQuick
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The account deletion confirmation. "Delete" asks the service; on success the
// sign-out resets the navigator and closes this dialog, on failure it stays.
FocusScope {
    id: dialog
    objectName: "areUsureDeleteDialog"

    focus: true

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 40

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 0

        CustomText {
            Layout.fillWidth: true
            text: "Are you sure you want to delete your account?"
            fontSize: 18
            fontWeight: 700
            Accessible.role: Accessible.AlertMessage
        }
        Item { implicitHeight: 10 }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Item { Layout.fillWidth: true }
            DialogTextButton {
                objectName: "deleteCancelButton"
                text: "Cancel"
                textColor: "grey"
                fontSize: 18
                fontWeight: 700
                // The safe answer has the focus as the dialog opens.
                focus: true
                onClicked: Alerts.popDialog()
            }
            Item { Layout.fillWidth: true }
            DialogTextButton {
                objectName: "deleteConfirmButton"
                text: "Delete"
                textColor: "red"
                fontSize: 18
                fontWeight: 700
                // A second press while the request runs (the overlay is up) sends nothing.
                onClicked: if (!MyLoading.isLoadingShown) AuthCubit.deleteAccount()
            }
            Item { Layout.fillWidth: true }
        }
    }
}
