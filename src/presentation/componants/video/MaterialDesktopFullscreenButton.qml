import QtQuick
import Quorvel.Ui

// Full screen on and off; the icon says which view the controls are in.
ControlBarButton {
    required property bool fullScreen

    signal toggle()

    iconCode: fullScreen ? 0xe5d1 : 0xe5d0 // fullscreen_exit, fullscreen
    Accessible.name: fullScreen ? "Exit full screen" : "Full screen"
    onClicked: toggle()
}
