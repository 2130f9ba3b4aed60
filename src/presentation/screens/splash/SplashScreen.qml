import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Quorvel.Core
import Quorvel.Ui

// The first route: the logo while the client decides where to start.
Page {
    objectName: "splashScreen"
    background: Rectangle { color: Theme.background }

    AnimationAppearanceOpacity {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 150
        duration: 1000

        Image {
            anchors.fill: parent
            source: "qrc:/assets/images/logo.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.height: 300
        }
    }

    // The decision starts once the first frame is on screen.
    StackView.onActivated: SplashCubit.start(Window.window)

    footer: Rectangle {
        height: credit.implicitHeight + 40
        color: Theme.background
        CustomText {
            id: credit
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            text: "Development by NEMTARO Technologies"
            color: Theme.onBackground
        }
    }
}
