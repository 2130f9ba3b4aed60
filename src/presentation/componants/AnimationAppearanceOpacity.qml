import QtQuick

// Fades `child` in from transparent once, linearly over `duration`, when first shown.
Item {
    id: root

    default property Item child
    property int duration: 1000

    implicitWidth: child ? child.width : 0
    implicitHeight: child ? child.height : 0

    onChildChanged: if (child) child.parent = holder

    Item {
        id: holder
        anchors.fill: parent
        opacity: 0
    }

    NumberAnimation {
        id: fade
        target: holder
        property: "opacity"
        from: 0
        to: 1
        duration: root.duration
        easing.type: Easing.Linear
    }

    property bool started: false
    function startOnce() {
        if (started || !visible)
            return
        started = true
        fade.start()
    }
    onVisibleChanged: startOnce()
    Component.onCompleted: startOnce()
}
