import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The member's name, e-mail and phone, filled once from the signed-in member.
Pane {
    id: card
    objectName: "profileUpdate"

    padding: 10
    background: CardBackground {}

    function update() {
        if (!form.validate())
            return
        AuthCubit.updateUserData(emailField.text, nameField.text, phoneField.text)
    }

    Component.onCompleted: {
        const user = Session.currentUser
        nameField.text = user.name || ""
        emailField.text = user.email || ""
        phoneField.text = user.phone || ""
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

            DefaultTextField {
                id: nameField
                objectName: "profileName"
                Layout.fillWidth: true
                hint: "Enter Your User Name"
                label: "Name"
                showLabel: true
                keyboardType: DefaultTextField.Name
                prefix: CustomText { text: "@"; fontSize: 18 }
                validator: Validation.defaultValidation
            }
            DefaultTextField {
                id: emailField
                objectName: "profileEmail"
                Layout.fillWidth: true
                hint: "Enter Your Email"
                label: "Email"
                showLabel: true
                keyboardType: DefaultTextField.EmailAddress
                prefix: AppIcon { code: 0xe0be }
                validator: Validation.emailValidation
            }
            DefaultTextField {
                id: phoneField
                objectName: "profilePhone"
                Layout.fillWidth: true
                hint: "Enter Your Phone"
                label: "Phone"
                showLabel: true
                keyboardType: DefaultTextField.Phone
                prefix: AppIcon { code: 0xe0cd }
                validator: Validation.defaultValidation
            }
            Item { Layout.preferredHeight: 10 }
            DefaultButton {
                objectName: "profileUpdateButton"
                text: "Update"
                Layout.preferredWidth: 200
                Layout.alignment: Qt.AlignHCenter
                onClicked: card.update()
            }
            Item { Layout.preferredHeight: 10 }
        }
    }
}
