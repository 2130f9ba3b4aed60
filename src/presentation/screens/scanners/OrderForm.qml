import QtQuick
import Quorvel.Core
import Quorvel.Ui

// The order form: name, e-mail and phone, checked only when it is submitted
// (the button, or Enter in a field). Passing fields go out exactly as typed.
Form {
    id: form

    property string submitLabel: "Submit Order"
    // While an order is on its way nothing is submitted again.
    property bool busy: false
    property color surfaceColor: Theme.surface

    signal submitOrder(string name, string email, string phone)

    function trySubmit() {
        if (!form.busy && form.validate())
            form.submitOrder(name.text, email.text, phone.text)
    }

    // Empty fields, no messages, the focus in the first field.
    function reset() {
        for (const field of [name, email, phone])
            field.reset()
        name.forceActiveFocus()
    }

    implicitWidth: 480
    implicitHeight: column.implicitHeight
    onAccepted: form.trySubmit()

    Column {
        id: column
        width: form.width
        spacing: 16

        CustomText {
            width: parent.width
            text: "Order Product"
            fontSize: 20
            fontWeight: 700
            color: Theme.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        OutlinedField {
            id: name
            objectName: "orderName"
            width: parent.width
            focus: true
            label: "Name"
            surfaceColor: form.surfaceColor
            validator: value => Validation.orderNameValidation(value)
        }
        OutlinedField {
            id: email
            objectName: "orderEmail"
            width: parent.width
            label: "Email"
            inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            surfaceColor: form.surfaceColor
            validator: value => Validation.orderEmailValidation(value)
        }
        OutlinedField {
            id: phone
            objectName: "orderPhone"
            width: parent.width
            label: "Phone"
            inputHints: Qt.ImhDialableCharactersOnly
            surfaceColor: form.surfaceColor
            validator: value => Validation.orderPhoneValidation(value)
        }
        DefaultButton {
            objectName: "orderSubmit"
            width: parent.width
            text: form.submitLabel
            onClicked: form.trySubmit()
        }
    }
}
