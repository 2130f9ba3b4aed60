import QtQuick
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The theme colour dialog: an HSV picker starting on the primary colour in
// force, the default-colour button (applies and stays open) and the choose
// button (applies the picked colour and closes). Closing otherwise changes nothing.
FocusScope {
    id: widget
    objectName: "colorPickerWidget"

    focus: true
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    // The dialog's own corners in the background in force, which follows a theme change.
    Rectangle {
        anchors.fill: parent
        radius: 17
        color: Theme.background
    }

    ColorPickerState {
        id: picker
        objectName: "colorPickerState"
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 20
            Layout.preferredWidth: 300
            spacing: 12

            SaturationValueArea {
                objectName: "saturationValueArea"
                picker: picker
                focus: true
                Layout.preferredWidth: 300
                Layout.preferredHeight: 300
            }
            HueSlider {
                objectName: "hueSlider"
                picker: picker
                Layout.preferredWidth: 300
            }
        }

        DialogTextButton {
            objectName: "defaultColorButton"
            Layout.alignment: Qt.AlignHCenter
            outlined: true
            iconCode: 0xe042 // replay
            text: "اللون الافتراضي"
            onClicked: picker.applyDefault()
        }
        Item { implicitHeight: 20 }
        DialogTextButton {
            objectName: "chooseColorButton"
            Layout.alignment: Qt.AlignHCenter
            outlined: true
            text: "اختيار اللون"
            fontWeight: 700
            textPadding: 5
            onClicked: {
                picker.apply()
                Alerts.popDialog()
            }
        }
        Item { implicitHeight: 20 }
    }
}
