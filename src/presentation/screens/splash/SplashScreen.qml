import QtQuick
import QtQuick.Controls
import Quorvel.Core

// The first route: the logo while the client decides where to start.
Page {
    objectName: "splashScreen"
    background: Rectangle { color: Theme.background }

    Image {
        id: logo
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 150
        source: "qrc:/assets/images/logo.png"
        fillMode: Image.PreserveAspectFit
        opacity: 0
        NumberAnimation on opacity { from: 0; to: 1; duration: 1000 }
    }

    footer: Rectangle {
        height: credit.implicitHeight + 40
        color: Theme.background
        Label {
            id: credit
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            text: "Development by NEMTARO Technologies"
            color: Theme.onBackground
        }
    }
}
