import QtQuick
import Quorvel.Core
import Quorvel.Ui

// The pictures of an item, 200 high: the current one centred at full scale
// over 80 % of the width, the edges of its smaller neighbours beside it,
// looping without end both ways. While `running` it turns to the next
// picture every `interval` ms; the arrow keys turn it too.
FocusScope {
    id: root

    property list<string> pictures
    property bool running: true
    property int interval: 4000
    property int turnDuration: 800
    readonly property int count: pictures.length
    readonly property int currentIndex: view.currentIndex
    readonly property real pictureWidth: width * 0.8

    // Turns by `step` pictures (1 forward, -1 back) with the turning animation.
    function turn(step) {
        if (root.count < 2)
            return
        // A turn asked for during another goes on from where that one ends.
        const from = turning.running ? turning.to : Math.round(view.offset)
        turning.stop()
        turning.from = from
        turning.to = from - step
        turning.start()
        advance.restart()
    }

    implicitHeight: 200
    activeFocusOnTab: count > 0
    Accessible.role: Accessible.Graphic
    Accessible.name: count > 0 ? "Picture " + (currentIndex + 1) + " of " + count : "No pictures"
    Accessible.description: count > 1 ? "Left and Right arrows turn the pictures" : ""
    Accessible.focusable: count > 0

    Keys.onLeftPressed: root.turn(-1)
    Keys.onRightPressed: root.turn(1)

    PathView {
        id: view
        objectName: "carouselView"
        anchors.fill: parent
        model: root.pictures
        pathItemCount: Math.min(root.count, 3)
        interactive: root.count > 1
        clip: true
        snapMode: PathView.SnapOneItem
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightRangeMode: PathView.StrictlyEnforceRange
        onMovementEnded: advance.restart()

        // Neighbours 0.9 picture widths from the centre at 0.8 scale, so their edges show.
        readonly property real step: root.pictureWidth * 0.9
        path: Path {
            startX: root.width / 2 - 1.5 * view.step
            startY: root.height / 2
            PathLine { x: root.width / 2 + 1.5 * view.step; y: root.height / 2 }
        }

        delegate: Item {
            id: page
            required property int index
            required property string modelData
            readonly property PathView carousel: page.PathView.view
            // 1 at the centre, 0.8 one step (0.9 picture widths) away.
            readonly property real pictureScale: !carousel ? 1
                : 1 - 0.2 * Math.min(1.5, Math.abs(x + width / 2 - carousel.width / 2) / Math.max(1, carousel.width * 0.72))

            objectName: "carouselPage" + index
            width: carousel ? carousel.width * 0.8 : 0
            height: carousel ? carousel.height : 0
            scale: pictureScale
            z: pictureScale

            NetworkImagesWidgets {
                objectName: "carouselPicture"
                anchors.fill: parent
                url: page.modelData
                Accessible.ignored: true
            }
        }
    }

    Rectangle {
        objectName: "carouselFocus"
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
        visible: root.activeFocus
    }

    // Fast out, slow in.
    NumberAnimation {
        id: turning
        target: view
        property: "offset"
        duration: root.turnDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1]
    }

    Timer {
        id: advance
        objectName: "carouselTimer"
        interval: root.interval
        repeat: true
        running: root.running && root.count > 1 && root.visible
        onTriggered: root.turn(1)
    }
}
