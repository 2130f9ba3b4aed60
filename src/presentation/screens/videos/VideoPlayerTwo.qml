import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// The player view: one player for the view's life, its video in a 16:9 box as wide
// as the window (no higher than the body), a control layer over it, and the quality
// sheet that switches rendition at the position reached.
Item {
    id: view
    objectName: "videoPlayerTwo"

    // Rows of {quality, link}, lowest first; never empty.
    property var qualities: []
    // The lesson's title, for the desktop's media controls.
    property string title
    readonly property alias controller: controller
    readonly property alias surface: surface

    VideoPlayerTwoController {
        id: controller
        qualities: view.qualities
        title: view.title
    }

    Component.onCompleted: controller.start()
    Component.onDestruction: controller.close()

    Connections {
        target: view.Window.window
        function onVisibilityChanged(visibility) { controller.windowVisibilityChanged(visibility) }
    }

    Item {
        id: box
        objectName: "videoBox"
        anchors.centerIn: parent
        width: view.Window.width
        height: Math.min(width * 9 / 16, view.height)

        VideoSurface {
            id: surface
            anchors.fill: parent
            player: controller.player
            // qmllint disable unqualified
            controls: Component {
                MaterialDesktopVideoControls {
                    trailingButton: qualityButton
                }
            }
            // qmllint enable unqualified
        }
    }

    // Qt 6.4's linter does not see this file's ids from inside a component.
    // qmllint disable unqualified
    Component {
        id: qualityButton

        ControlBarButton {
            objectName: "qualityButton"
            iconCode: 0xe024 // high_quality
            iconSize: 24
            Accessible.name: "Quality"
            onClicked: sheet.open()
        }
    }
    // qmllint enable unqualified

    QualitySheet {
        id: sheet
        qualities: controller.qualities
        currentLink: controller.currentLink
        onChosen: index => {
            sheet.close()
            controller.switchQuality(index)
        }
    }
}
