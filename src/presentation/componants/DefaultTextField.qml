import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel.Core
import Quorvel.Ui

// A single-line field of an account form: optional label above, a leading
// decoration, a password eye, and the message of the last form validation
// under it. Takes part in the enclosing Form.
FocusScope {
    id: root

    enum KeyboardType { Name, EmailAddress, Phone, VisiblePassword }

    property string hint
    property int keyboardType: DefaultTextField.Name
    // The leading decoration, e.g. an AppIcon or a CustomText.
    property Item prefix
    // function(text) → message; "" (or nothing) means the text passes.
    property var validator
    property string label
    property bool showLabel: false
    // The text input itself (text and selection), for reading and resetting.
    readonly property alias controller: input
    property alias text: input.text

    // Form participation.
    readonly property bool formField: true
    readonly property string errorText: d.message

    // Fixed when the field is created; `obscure` changes only through the eye.
    readonly property bool isPassword: d.isPassword
    readonly property bool obscure: d.obscure

    // After each edit by the member, with the new text.
    signal change(string text)
    // Enter pressed in the field (the enclosing Form's `accepted` follows).
    signal accepted()

    // Applies the rule to the current text and shows its message until the next call.
    function validate() {
        const rule = root.validator
        const message = typeof rule === "function" ? rule(input.text) : ""
        d.message = message ? String(message) : ""
        return d.message === ""
    }

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 20
    activeFocusOnTab: false

    Component.onCompleted: {
        d.isPassword = keyboardType === DefaultTextField.VisiblePassword
        d.obscure = d.isPassword
    }

    onPrefixChanged: if (prefix) prefix.parent = prefixHolder

    QtObject {
        id: d
        property bool isPassword: false
        property bool obscure: false
        property string message: ""
        readonly property bool floatingLabel: !root.showLabel && root.label !== ""
        readonly property bool labelRaised: input.activeFocus || input.text.length > 0

        function findForm() {
            for (let p = root.parent; p; p = p.parent) {
                if (p.isForm === true)
                    return p
            }
            return null
        }
    }

    Column {
        id: column
        x: 10
        y: 10
        width: root.width - 20
        spacing: 0

        CustomText {
            visible: root.showLabel
            width: parent.width
            leftPadding: 12
            text: root.label
            fontWeight: 700
        }
        Item { visible: root.showLabel; width: 1; height: 10 }

        TextField {
            id: input
            objectName: "input"
            width: parent.width
            focus: true
            activeFocusOnTab: true
            font.family: "sarvexi"
            font.pixelSize: 14
            font.weight: Font.Normal
            color: Theme.dark ? "white" : "black"
            echoMode: d.obscure ? TextInput.Password : TextInput.Normal
            passwordCharacter: "\u2022"
            inputMethodHints: {
                switch (root.keyboardType) {
                case DefaultTextField.EmailAddress: return Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                case DefaultTextField.Phone: return Qt.ImhDialableCharactersOnly
                case DefaultTextField.VisiblePassword:
                    return Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                default: return Qt.ImhNone
                }
            }
            selectByMouse: true
            leftPadding: 10 + (prefixHolder.width > 0 ? prefixHolder.x + prefixHolder.width : 0)
            rightPadding: 10 + (eye.visible ? eye.width : 0)
            topPadding: 18
            bottomPadding: 18
            placeholderText: ""
            // Read by the masking interface of a password field, which keeps
            // the name and hands out bullets only while the text is hidden.
            readonly property string accessibleName: root.label !== "" ? root.label : root.hint
            readonly property string accessibleDescription: d.message
            Accessible.name: accessibleName
            Accessible.description: accessibleDescription
            Component.onCompleted: {
                if (root.keyboardType === DefaultTextField.VisiblePassword)
                    PasswordAccessibility.attach(input)
            }

            onTextEdited: root.change(text)
            onAccepted: {
                root.accepted()
                const form = d.findForm()
                if (form)
                    form.submit()
            }
            // The field places the caret only after this signal (it holds the
            // press back to tell taps from press-and-hold), so correct it just after.
            onReleased: caretFix.restart()

            Timer {
                id: caretFix
                interval: 0
                onTriggered: Utils.fixRtlLastChar(input)
            }

            background: Rectangle {
                implicitHeight: 52
                radius: height / 2
                color: Theme.dark ? "black" : "white"
                border.width: d.message !== "" || input.activeFocus ? 2 : 1
                border.color: d.message !== "" ? Theme.error
                            : input.activeFocus ? Theme.primary
                            : "transparent"
            }

            Item {
                id: prefixHolder
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: root.prefix ? root.prefix.implicitWidth : 0
                height: root.prefix ? root.prefix.implicitHeight : 0
            }

            // The hint: shown while the field is empty, once a floating label is out of the way.
            Text {
                x: input.leftPadding
                anchors.verticalCenter: parent.verticalCenter
                width: input.width - input.leftPadding - input.rightPadding
                visible: input.text.length === 0 && (!d.floatingLabel || d.labelRaised)
                text: root.hint
                color: "grey"
                font.family: "sarvexi"
                font.pixelSize: 13
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }

            Text {
                id: floatingLabel
                visible: d.floatingLabel
                x: input.leftPadding
                y: d.labelRaised ? 3 : (input.height - height) / 2
                text: root.label
                color: d.message !== "" ? Theme.error : input.activeFocus ? Theme.primary : "grey"
                font.family: "sarvexi"
                font.pixelSize: d.labelRaised ? 11 : 14
                textFormat: Text.PlainText
                Behavior on y { NumberAnimation { duration: 150 } }
            }

            ToolButton {
                id: eye
                objectName: "eyeButton"
                visible: d.isPassword
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                // Reachable by Tab, but a click leaves the focus in the field.
                focusPolicy: Qt.TabFocus
                Material.foreground: Theme.dark ? "white" : "#5f6368"
                contentItem: AppIcon {
                    objectName: "eyeIcon"
                    code: d.obscure ? 0xe8f4 : 0xe8f5 // visibility / visibility_off
                    size: 22
                }
                Accessible.name: d.obscure ? "Show password" : "Hide password"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: d.obscure = !d.obscure
            }
        }

        Item { width: 1; height: 8 }

        CustomText {
            objectName: "message"
            visible: d.message !== ""
            width: parent.width
            leftPadding: 12
            text: d.message
            fontSize: 12
            color: Theme.error
        }
    }
}
