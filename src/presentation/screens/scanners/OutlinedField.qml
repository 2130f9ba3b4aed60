import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// An outlined single-line field with its label on the outline and the message
// of the last form validation under it. Takes part in the enclosing Form.
FocusScope {
    id: root

    property string label
    property int inputHints: Qt.ImhNone
    // function(text) → message; "" means the text passes.
    property var validator
    // What the label's gap in the outline is filled with.
    property color surfaceColor: Theme.surface
    property alias text: input.text
    readonly property alias input: input

    readonly property bool formField: true
    readonly property string errorText: d.message

    function validate() {
        const rule = root.validator
        const message = typeof rule === "function" ? rule(input.text) : ""
        d.message = message ? String(message) : ""
        return d.message === ""
    }

    function reset() {
        input.clear()
        d.message = ""
    }

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    QtObject {
        id: d
        property string message: ""
        readonly property bool raised: input.activeFocus || input.text.length > 0
        readonly property color accent: d.message !== "" ? Theme.error : input.activeFocus ? Theme.primary : Theme.onSurfaceVariant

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
        width: root.width
        spacing: 4

        TextField {
            id: input
            objectName: "input"
            width: parent.width
            focus: true
            activeFocusOnTab: true
            selectByMouse: true
            inputMethodHints: root.inputHints
            font.family: "sarvexi"
            font.pixelSize: 16
            color: Theme.onSurface
            leftPadding: 16
            rightPadding: 16
            topPadding: 16
            bottomPadding: 16
            topInset: 0
            bottomInset: 0
            placeholderText: ""
            Accessible.name: root.label
            Accessible.description: d.message
            onAccepted: {
                const form = d.findForm()
                if (form)
                    form.submit()
            }

            background: Rectangle {
                implicitHeight: 56
                radius: 4
                color: "transparent"
                border.width: input.activeFocus || d.message !== "" ? 2 : 1
                border.color: d.message !== "" || input.activeFocus ? d.accent : Theme.outline
            }

            // The label: inside the field while it is empty and unfocused, on the outline otherwise.
            Rectangle {
                x: 12
                y: d.raised ? -height / 2 : (input.height - height) / 2
                width: labelText.implicitWidth + 8
                height: labelText.implicitHeight
                color: d.raised ? root.surfaceColor : "transparent"
                Behavior on y { NumberAnimation { duration: 150 } }

                Text {
                    id: labelText
                    anchors.centerIn: parent
                    text: root.label
                    color: d.accent
                    font.family: "sarvexi"
                    font.pixelSize: d.raised ? 12 : 16
                    textFormat: Text.PlainText
                }
            }
        }

        CustomText {
            objectName: "message"
            visible: d.message !== ""
            width: parent.width
            leftPadding: 16
            text: d.message
            fontSize: 12
            color: Theme.error
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
}
