import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Quorvel.Core
import Quorvel.Ui

// A picture from the network, drawn covering its box. Pictures come through
// the client's on-disk picture cache (installed on the engine at start).
Item {
    id: root

    property string url

    readonly property bool loading: image.status === Image.Loading
    readonly property bool failed: image.status === Image.Error || (url === "" && image.status === Image.Null)

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight
    clip: true

    Image {
        id: image
        anchors.fill: parent
        source: root.url
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        smooth: true
    }

    // Progress while loading: the fraction when the size is known, turning otherwise.
    Item {
        id: progress
        objectName: "progress"
        visible: root.loading
        anchors.centerIn: parent
        readonly property real side: Math.max(8, Math.min(36, root.width - 16, root.height - 16))
        width: side
        height: side
        readonly property bool determinate: image.progress > 0 && image.progress <= 1

        BusyIndicator {
            anchors.fill: parent
            padding: 0
            running: progress.visible && !progress.determinate
            visible: running
        }
        Shape {
            anchors.fill: parent
            visible: progress.determinate
            ShapePath {
                strokeColor: Theme.primary
                strokeWidth: 4
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                PathAngleArc {
                    centerX: progress.side / 2
                    centerY: progress.side / 2
                    radiusX: progress.side / 2 - 2
                    radiusY: progress.side / 2 - 2
                    startAngle: -90
                    sweepAngle: 360 * image.progress
                }
            }
        }
    }

    AppIcon {
        objectName: "errorIcon"
        visible: root.failed
        anchors.centerIn: parent
        code: 0xe000 // error
        size: Math.max(12, Math.min(24, root.width, root.height))
        color: Theme.error
        Accessible.name: "Picture not available"
    }
}
