import QtQuick
import Qt.labs.lottieqt

// The loading overlay's content: the turning ring in a 200 by 200 box.
Item {
    implicitWidth: 200
    implicitHeight: 200

    LottieAnimation {
        objectName: "loadingAnimation"
        anchors.fill: parent
        source: "qrc:/assets/json/loading.json"
        loops: LottieAnimation.Infinite
        autoPlay: true
    }
}
