import QtQuick
import Qt5Compat.GraphicalEffects

// A frosted panel: what lies behind it (the item given as `behind`, usually
// the page's background picture) blurred with a Gaussian of sigma 40, a faint
// white diagonal gradient over it, rounded corners of 20. `child` sits at the
// bottom centre; give it the panel's height to centre it vertically.
Item {
    id: root

    default property Item child
    // The item whose pixels show through; without one the panel is only the gradient.
    property Item behind

    readonly property real sigma: 40
    // The blur works on a quarter-size copy: sigma 10 there is sigma 40 here,
    // for a sixteenth of the work. The margin lets the blur reach past the edges.
    readonly property int downscale: 4
    readonly property real margin: 2 * sigma

    width: 350
    height: 350

    onChildChanged: {
        if (!child)
            return
        child.parent = root
        child.anchors.bottom = root.bottom
        child.anchors.horizontalCenter = root.horizontalCenter
    }
    Component.onCompleted: if (child) child.z = 1

    // The panel's rectangle (grown by the margin) in `behind`'s coordinates. The
    // reads of every ancestor's geometry make the binding follow moves and scaling.
    function areaBehind() {
        if (!behind)
            return Qt.rect(0, 0, 0, 0)
        for (let p = root; p; p = p.parent) {
            void (p.x + p.y + p.width + p.height + p.scale)
        }
        for (let p = behind; p; p = p.parent) {
            void (p.x + p.y + p.width + p.height + p.scale)
        }
        const topLeft = root.mapToItem(behind, -margin, -margin)
        const bottomRight = root.mapToItem(behind, width + margin, height + margin)
        return Qt.rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y)
    }

    Item {
        id: panel
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            id: mask
            maskSource: Rectangle {
                width: mask.width
                height: mask.height
                radius: 20
            }
        }

        ShaderEffectSource {
            id: backdrop
            visible: false
            sourceItem: root.behind
            hideSource: false
            live: true
            sourceRect: root.areaBehind()
            width: Math.max(1, Math.round((root.width + 2 * root.margin) / root.downscale))
            height: Math.max(1, Math.round((root.height + 2 * root.margin) / root.downscale))
            textureSize.width: width
            textureSize.height: height
            wrapMode: ShaderEffectSource.ClampToEdge
        }

        GaussianBlur {
            visible: root.behind !== null
            x: -root.margin
            y: -root.margin
            width: backdrop.width
            height: backdrop.height
            scale: root.downscale
            transformOrigin: Item.TopLeft
            source: backdrop
            deviation: root.sigma / root.downscale
            radius: Math.ceil(2.5 * deviation)
            samples: 2 * radius + 1
            smooth: true
        }

        LinearGradient {
            anchors.fill: parent
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            gradient: Gradient {
                GradientStop { position: 0.1; color: Qt.rgba(1, 1, 1, 0.10) }
                GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.05) }
            }
        }
    }
}
