import QtQuick
import Qt.labs.lottieqt

// The snack's animated tick (success) or cross.
LottieAnimation {
    objectName: "snackAnimation"

    property bool success: true

    source: success ? "qrc:/assets/json/success.json" : "qrc:/assets/json/error.json"
    loops: LottieAnimation.Infinite
    autoPlay: true
}
