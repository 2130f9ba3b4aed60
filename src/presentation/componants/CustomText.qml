import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// Every text of the client. Without `color` it takes the foreground of its
// surroundings (white on a DefaultButton, the scheme's text colour elsewhere).
Label {
    id: root

    property int kind: TextStyleEnum.normal
    // Absent (undefined) means the kind's own size / weight.
    property var fontSize
    property var fontWeight
    property alias textAlign: root.horizontalAlignment

    // The style of a text: the kind's font with a given size or weight in its place.
    function getTextStyle(kind, color, fontSize, fontWeight) {
        return { "font": TextStyleEnum.font(kind, fontSize, fontWeight), "color": color }
    }

    font: TextStyleEnum.font(kind, fontSize, fontWeight)
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    clip: false
}
