import QtQuick
import QtQuick.Controls
import Quorvel.Core

// The desktop ways back on a pushed page: Alt+Left, Escape (unless a popup or
// a field takes it) and the mouse's back button. Active only while the page
// is the top of the navigator.
Item {
    id: back

    // The page this belongs to (a direct page of the root navigator).
    required property Item page
    readonly property bool active: page.StackView.status === StackView.Active && Navigator.depth > 1

    anchors.fill: parent

    Shortcut {
        sequences: ["Alt+Left", "Back"] // as the platform's Back shortcut
        enabled: back.active
        onActivated: Navigator.pop()
    }
    Shortcut {
        sequence: "Escape"
        enabled: back.active
        onActivated: Navigator.pop()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        enabled: back.active
        onTapped: Navigator.pop()
    }
}
