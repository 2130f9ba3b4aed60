import QtQuick

// Shows nothing (no size) for `delay` ms after creation, then over 300 ms
// fades `child` in while it rises 100 units into place. Runs once.
Item {
    id: root

    default property Item child
    property int delay: 0

    property bool shown: false
    property real value: 0

    implicitWidth: shown && child ? child.width : 0
    implicitHeight: shown && child ? child.height : 0

    onChildChanged: if (child) child.parent = holder

    Item {
        id: holder
        visible: root.shown
        anchors.fill: parent
        opacity: root.value
        transform: Translate { y: 100 * (1 - root.value) }
    }

    Timer {
        id: timer
        interval: root.delay
        onTriggered: {
            root.shown = true
            rise.start()
        }
    }

    NumberAnimation {
        id: rise
        target: root
        property: "value"
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
    }

    // Started once at creation; a rebuild of the content does not restart it.
    Component.onCompleted: timer.start()
}
