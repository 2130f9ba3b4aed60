import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// A picture field of a form: heading, a box with the picked picture and a
// camera button, and "image is required" under it while nothing is picked.
ColumnLayout {
    id: field

    property string heading
    // The picked picture's local path; "" until one is picked.
    property string file: ""
    signal picked(string path)

    // Form participation.
    readonly property bool formField: true
    readonly property string errorText: d.message
    function validate() {
        d.message = file === "" ? "image is required" : ""
        return d.message === ""
    }

    spacing: 0
    Layout.topMargin: 10
    Layout.bottomMargin: 10

    QtObject {
        id: d
        property string message: ""
    }

    // Filling the width lets the column take its share of the row, so the box
    // sits in the middle of its half.
    CustomText {
        text: field.heading
        fontSize: 18
        fontWeight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 6
        implicitWidth: 120
        implicitHeight: 120
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: d.message !== "" ? "red" : "grey"

        Image {
            anchors.centerIn: parent
            width: 100
            height: 100
            source: field.file !== "" ? "file:" + field.file : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: 200
            sourceSize.height: 200
        }

        RoundButton {
            objectName: "pickButton"
            anchors.centerIn: parent
            text: "\ue412" // photo_camera
            font.family: "Material Icons"
            font.pixelSize: 22
            Accessible.name: "Pick " + field.heading + " picture"
            Accessible.description: field.file !== "" ? "Chosen: " + field.file.replace(/^.*[\\/]/, "")
                                                      : "No picture chosen"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: dialog.open()
        }
    }

    Item { Layout.preferredHeight: 20 }

    CustomText {
        visible: d.message !== ""
        text: d.message
        color: "red"
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }

    FileDialog {
        id: dialog
        title: field.heading
        fileMode: FileDialog.OpenFile
        nameFilters: MediaService.nameFilters
        onAccepted: {
            const path = MediaService.localPath(selectedFile)
            if (path === "")
                return
            if (!MediaService.isPicture(path)) {
                Alerts.snack(SnakState.failed, "Please choose a picture (bmp, gif, jpeg, jpg or png)")
                return
            }
            field.file = path
            field.picked(path)
        }
    }
}
