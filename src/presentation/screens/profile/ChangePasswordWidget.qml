import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The password change: emptied after an accepted change, kept after a refused one.
Pane {
    id: card
    objectName: "changePasswordWidget"

    padding: 10
    background: CardBackground {}

    function update() {
        if (!form.validate())
            return
        AuthCubit.changePassword(confirmField.text, oldField.text, newField.text)
    }

    Connections {
        target: AuthCubit
        function onStateChanged() {
            if (AuthCubit.state !== AuthCubit.ChangePasswordSuccessState)
                return
            oldField.text = ""
            newField.text = ""
            confirmField.text = ""
        }
    }

    Form {
        id: form
        width: card.availableWidth
        implicitHeight: column.implicitHeight
        onAccepted: card.update()

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            CustomText {
                text: "Change Password"
                fontSize: 20
                Layout.margins: 15
            }
            DefaultTextField {
                id: oldField
                objectName: "oldPassword"
                Layout.fillWidth: true
                hint: "Enter Your Old Password"
                label: "Old Password"
                showLabel: true
                keyboardType: DefaultTextField.VisiblePassword
                prefix: AppIcon { code: 0xe898 } // lock_open
                validator: Validation.defaultValidation
            }
            DefaultTextField {
                id: newField
                objectName: "newPassword"
                Layout.fillWidth: true
                hint: "Enter Your New Password"
                label: "New Password"
                showLabel: true
                keyboardType: DefaultTextField.VisiblePassword
                prefix: AppIcon { code: 0xe897 }
                validator: Validation.passwordValidation
            }
            DefaultTextField {
                id: confirmField
                objectName: "confirmPassword"
                Layout.fillWidth: true
                hint: "Enter Your Confirm Password"
                label: "Confirm Password"
                showLabel: true
                keyboardType: DefaultTextField.VisiblePassword
                prefix: AppIcon { code: 0xe897 }
                validator: text => Validation.confirmPasswordValidation(newField.text, text)
            }
            Item { Layout.preferredHeight: 10 }
            DefaultButton {
                objectName: "passwordUpdateButton"
                text: "Update"
                Layout.preferredWidth: 200
                Layout.alignment: Qt.AlignHCenter
                onClicked: card.update()
            }
            Item { Layout.preferredHeight: 10 }
        }
    }
}
