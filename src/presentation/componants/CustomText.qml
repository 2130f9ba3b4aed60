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
    // Part of the one font binding: a `font.underline` set from outside would
    // replace that binding and lose the kind's size.
    property bool underline: false

    font: {
        const f = TextStyleEnum.font(kind, fontSize, fontWeight)
        f.underline = underline
        return f
    }
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    clip: false
}
