import QtQuick
import QtQuick.Controls

// One glyph of the Material Icons font, by code point (e.g. 0xe897 "lock").
// Takes the foreground colour of its surroundings unless `color` is set.
Label {
    property int code
    property real size: 24

    text: code > 0 ? String.fromCodePoint(code) : ""
    font.family: "Material Icons"
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    // Decorative unless given a name of its own: the control that holds the
    // icon carries the name. (A Label is otherwise read out as its glyph, a
    // private-use character.)
    Accessible.role: Accessible.Graphic
    Accessible.ignored: Accessible.name === "" || Accessible.name === text
}
