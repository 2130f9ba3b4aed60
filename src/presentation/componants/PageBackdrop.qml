import QtQuick
import Quorvel.Core

// A full-page picture behind a frosted form, veiled towards the scheme's
// background so the form's texts stay readable in light and dark mode.
Item {
    property alias source: picture.source

    Image {
        id: picture
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.background
        opacity: Theme.dark ? 0.25 : 0.55
    }
}
