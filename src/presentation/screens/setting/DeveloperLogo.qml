import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel.Core

// The developer's logo in a 200 x 50 box, fitted without cropping: in its own
// colours in light mode, drawn white (shape kept) in dark mode.
Item {
    implicitWidth: 200
    implicitHeight: 50

    Image {
        id: logo
        objectName: "developerLogo"
        anchors.fill: parent
        source: "qrc:/assets/images/nemtaro.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        visible: !Utils.isDark
    }
    ColorOverlay {
        anchors.fill: logo
        source: logo
        color: "white"
        visible: Utils.isDark
    }
}
