import QtQuick
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// A fixed-length code entry: six cells drawn under one transparent input of at
// most six characters, shown as typed. Each new character turns into its cell.
// The cells shrink to fit a narrow panel; the input covering them is the one
// control that takes the focus and that screen readers see.
ColumnLayout {
    id: field

    readonly property int length: 6
    property bool darkCells: false
    property color cellBorder: "grey"
    property alias text: input.text
    readonly property bool editing: input.activeFocus
    readonly property real cellWidth: cells.cellWidth
    signal completed(string code)
    // Enter in the field: the code is submitted as typed, complete or not.
    signal submitted(string code)

    // Form participation; the rule runs when the code is complete or submitted.
    readonly property bool formField: true
    readonly property string errorText: message.text
    function validate() {
        message.text = Validation.defaultValidation(input.text)
        return message.text === ""
    }

    // Puts the keyboard focus on the input that takes the code.
    function takeFocus() {
        input.forceActiveFocus(Qt.OtherFocusReason)
    }

    spacing: 6

    Item {
        id: cells
        objectName: "otpCells"
        readonly property real gap: 8
        readonly property real cellWidth: Math.max(0, Math.min(53, (width - (field.length - 1) * gap) / field.length))
        Layout.fillWidth: true
        implicitWidth: field.length * 53 + (field.length - 1) * gap
        implicitHeight: 60

        Row {
            id: row
            anchors.centerIn: parent
            spacing: cells.gap

            Repeater {
                // Every cell gets the field through the model: a delegate reaches
                // nothing outside itself by id.
                model: Array.from({ length: field.length }, () => field)
                Rectangle {
                    id: cell
                    required property int index
                    required property var modelData
                    readonly property string character: modelData.text.charAt(index)
                    readonly property bool current: modelData.editing
                                                    && index === Math.min(modelData.text.length, modelData.length - 1)
                    width: modelData.cellWidth
                    height: 60
                    radius: 6
                    color: modelData.darkCells ? "black" : "white"
                    border.width: current ? 2 : 1
                    border.color: current ? Theme.primary : modelData.cellBorder

                    Text {
                        id: glyph
                        anchors.centerIn: parent
                        text: cell.character
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: cell.modelData.darkCells ? "white" : "black"
                        transform: Rotation {
                            id: turn
                            origin.x: glyph.width / 2
                            origin.y: glyph.height / 2
                            axis { x: 1; y: 0; z: 0 }
                        }
                        onTextChanged: if (text !== "") entering.restart()
                        NumberAnimation {
                            id: entering
                            target: turn
                            property: "angle"
                            from: 180
                            to: 360
                            duration: 180
                            easing.type: Easing.InQuad
                        }
                    }
                }
            }
        }

        // The focus ring of the whole field, as on the other fields.
        Rectangle {
            anchors.fill: row
            anchors.margins: -4
            radius: 8
            color: "transparent"
            border.width: 2
            border.color: Theme.primary
            visible: input.activeFocus
        }

        // Covers the cells so a click anywhere on them focuses it; draws nothing itself.
        TextInput {
            id: input
            objectName: "otpInput"
            anchors.fill: row
            opacity: 0
            maximumLength: field.length
            inputMethodHints: Qt.ImhDigitsOnly
            focus: true
            activeFocusOnTab: true
            cursorVisible: false
            Accessible.name: "Confirmation code, " + field.length + " digits"
            Accessible.description: message.text
            Accessible.role: Accessible.EditableText
            onTextEdited: {
                if (text.length === field.length) {
                    field.validate()
                    field.completed(text)
                }
            }
            onAccepted: {
                field.validate()
                field.submitted(text)
            }
        }
    }

    CustomText {
        id: message
        visible: text !== ""
        color: Theme.error
        Layout.alignment: Qt.AlignHCenter
    }
}
