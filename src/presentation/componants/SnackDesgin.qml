import QtQuick
import QtQuick.Controls
import Qt.labs.lottieqt
import Quorvel.Core
import Quorvel.Ui

// The content of a snack: an animated tick or cross over the message, on a
// rounded card in the scheme's background colour.
Rectangle {
    id: root

    // SnakState.success or SnakState.failed
    property int snackState: SnakState.success
    property string message
    // The widest the card may grow; long messages wrap within it.
    property real maxWidth: 600

    implicitWidth: column.implicitWidth + 16
    implicitHeight: column.implicitHeight + 16
    color: Theme.background
    radius: 20
    clip: true

    // Announced by screen readers as it appears, without taking the focus.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
    Accessible.description: snackState === SnakState.success ? "Success" : "Failed"

    // Plays the animation from its start, for a snack shown in place of another.
    // A fresh animation item, because restarting one with gotoAndPlay left it
    // on its first frame.
    function restart() {
        animationLoader.active = false
        animationLoader.active = Qt.binding(() => root.visible)
    }

    Column {
        id: column
        anchors.centerIn: parent

        Loader {
            id: animationLoader
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 150
            // Nothing plays while no snack is shown.
            active: root.visible
            // One component per kind: the loaded animation reaches nothing outside itself.
            sourceComponent: root.snackState === SnakState.success ? successAnimation : errorAnimation
        }
        Component {
            id: successAnimation
            LottieAnimation {
                objectName: "snackAnimation"
                source: "qrc:/assets/json/success.json"
                loops: LottieAnimation.Infinite
                autoPlay: true
            }
        }
        Component {
            id: errorAnimation
            LottieAnimation {
                objectName: "snackAnimation"
                source: "qrc:/assets/json/error.json"
                loops: LottieAnimation.Infinite
                autoPlay: true
            }
        }

        CustomText {
            objectName: "snackMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.maxWidth - 16)
            padding: 8
            text: root.message
            kind: TextStyleEnum.title
            color: Theme.onBackground
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
