import QtQuick
import QtQuick.Layouts
import Quorvel.Core

// A thin line between groups of settings rows.
Rectangle {
    Layout.fillWidth: true
    Layout.topMargin: 8
    Layout.bottomMargin: 8
    implicitHeight: 1
    color: Theme.divider
}
