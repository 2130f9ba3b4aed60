import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Quorvel.Core

// What a page shows in place of its content: the data error text, else a
// spinner while loading, else the content itself. The error wins.
Item {
    id: root

    property bool isError: false
    property bool isLoading: false
    // The content; kept alive while hidden so it keeps its state.
    default property alias child: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        objectName: "loadingAndErrorChild"
        anchors.fill: parent
        visible: !root.isError && !root.isLoading
    }

    CustomText {
        objectName: "loadingAndErrorText"
        anchors.centerIn: parent
        visible: root.isError
        text: "يوجد مشكله فى البيانات"
        horizontalAlignment: Text.AlignHCenter
    }

    BusyIndicator {
        id: spinner
        objectName: "loadingAndErrorSpinner"
        anchors.centerIn: parent
        visible: !root.isError && root.isLoading
        running: visible
        padding: 20

        // A ring with a stroke of 4, turning while running.
        contentItem: Item {
            implicitWidth: 40
            implicitHeight: 40

            Shape {
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                    running: spinner.running
                }

                ShapePath {
                    strokeColor: Theme.primary
                    strokeWidth: 4
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: 20
                        centerY: 20
                        radiusX: 18
                        radiusY: 18
                        startAngle: 0
                        sweepAngle: 270
                    }
                }
            }
        }
    }
}
