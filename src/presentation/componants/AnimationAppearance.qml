import QtQuick

// Grows `child` from nothing to its full size once, when first shown.
Item {
    id: root

    default property Item child
    property int duration: 500
    // Where the growth starts from (Qt.AlignCenter, Qt.AlignTop | Qt.AlignLeft, …).
    property int alignment: Qt.AlignCenter
    // The ease-in-out curve by default (cubic bezier 0.42, 0, 0.58, 1).
    property var curve: ({ type: Easing.BezierSpline, bezierCurve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0] })

    property real value: 0

    implicitWidth: child ? child.width : 0
    implicitHeight: child ? child.height : 0

    onChildChanged: if (child) child.parent = holder

    Item {
        id: holder
        anchors.fill: parent
        scale: root.value
        transformOrigin: {
            const a = root.alignment
            const left = a & Qt.AlignLeft, right = a & Qt.AlignRight
            const top = a & Qt.AlignTop, bottom = a & Qt.AlignBottom
            if (top) return left ? Item.TopLeft : right ? Item.TopRight : Item.Top
            if (bottom) return left ? Item.BottomLeft : right ? Item.BottomRight : Item.Bottom
            return left ? Item.Left : right ? Item.Right : Item.Center
        }
    }

    NumberAnimation {
        id: grow
        target: root
        property: "value"
        from: 0
        to: 1
        duration: root.duration
        easing.type: root.curve && root.curve.type !== undefined ? root.curve.type : Easing.Linear
        easing.bezierCurve: root.curve && root.curve.bezierCurve ? root.curve.bezierCurve : []
    }

    property bool started: false
    function startOnce() {
        if (started || !visible)
            return
        started = true
        grow.start()
    }
    onVisibleChanged: startOnce()
    Component.onCompleted: startOnce()
}
