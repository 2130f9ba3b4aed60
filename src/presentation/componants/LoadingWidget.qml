import QtQuick
import QtQuick.Controls
import Qt.labs.lottieqt
import Quorvel.Ui

// The loading overlay's content: the turning ring in a 200 by 200 box. A busy
// indicator to screen readers, named "Loading".
BusyIndicator {
    objectName: "loadingIndicator"
    implicitWidth: 200
    implicitHeight: 200
    padding: 0
    running: visible
    focusPolicy: Qt.NoFocus
    readonly property string accessibleName: "Loading"
    Accessible.name: accessibleName
    Component.onCompleted: BusyAccessibility.attach(this)

    contentItem: LottieAnimation {
        objectName: "loadingAnimation"
        source: "qrc:/assets/json/loading.json"
        loops: LottieAnimation.Infinite
        autoPlay: true
    }
}
