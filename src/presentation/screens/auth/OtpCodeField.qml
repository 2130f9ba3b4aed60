import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// A fixed-length code entry: six cells over one hidden input of at most six
// characters, shown as typed. Each new character turns into its cell.
ColumnLayout {
    id: field

    readonly property int length: 6
    property bool darkCells: false
    property color cellBorder: "grey"
    property alias text: input.text
    readonly property bool editing: input.activeFocus
    signal completed(string code)

    // Form participation; the rule runs when the code is complete or submitted.
    readonly property bool formField: true
    readonly property string errorText: message.text
    function validate() {
        message.text = Validation.defaultValidation(input.text)
        return message.text === ""
    }

    // Puts the keyboard focus on the hidden input that takes the code.
    function takeFocus() {
        input.forceActiveFocus()
    }

    spacing: 6

    TextInput {
        id: input
        objectName: "otpInput"
        width: 0
        height: 0
        opacity: 0
        maximumLength: field.length
        inputMethodHints: Qt.ImhDigitsOnly
        focus: true
        Accessible.name: "Confirmation code"
        Accessible.role: Accessible.EditableText
        onTextEdited: {
            if (text.length === field.length) {
                field.validate()
                field.completed(text)
            }
        }
    }

    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 8

        Repeater {
            // Every cell gets the field through the model: a delegate reaches
            // nothing outside itself by id.
            model: Array.from({ length: field.length }, () => field)
            Rectangle {
                id: cell
                required property int index
                required property var modelData
                readonly property string character: modelData.text.charAt(index)
                width: 53
                height: 60
                radius: 6
                color: modelData.darkCells ? "black" : "white"
                border.width: modelData.editing && index === Math.min(modelData.text.length, modelData.length - 1) ? 2 : 1
                border.color: modelData.cellBorder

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
                TapHandler { onTapped: cell.modelData.takeFocus() }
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
