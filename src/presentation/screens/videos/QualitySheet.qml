pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// The quality sheet: one row per rendition, in list order, the rendition playing
// now checked. Choosing a row reports its index; dismissing changes nothing.
Drawer {
    id: sheet
    objectName: "qualitySheet"

    // Rows of {quality, link}.
    property var qualities: []
    property string currentLink

    signal chosen(int index)

    parent: Overlay.overlay
    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : 0
    height: Math.min(list.contentHeight + 16, (parent ? parent.height : 0) * 0.6)
    padding: 0
    topPadding: 8
    bottomPadding: 8

    onOpened: list.forceActiveFocus()

    ListView {
        id: list
        objectName: "qualityList"
        anchors.fill: parent
        clip: true
        model: sheet.qualities
        keyNavigationEnabled: true
        currentIndex: 0
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
        Accessible.name: "Video quality"

        delegate: ItemDelegate {
            id: row

            required property var modelData
            required property int index
            readonly property bool current: modelData.link === sheet.currentLink

            objectName: "qualityRow" + index
            width: ListView.view.width
            highlighted: ListView.isCurrentItem && list.activeFocus
            contentItem: Row {
                spacing: 16
                AppIcon {
                    objectName: "qualityCheck"
                    width: 24
                    code: row.current ? 0xe5ca : 0 // check
                    color: Theme.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    text: String(row.modelData.quality)
                    color: Theme.onBackground
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Accessible.role: Accessible.RadioButton
            Accessible.name: String(modelData.quality)
            Accessible.checkable: true
            Accessible.checked: current
            onClicked: sheet.chosen(index)
            Keys.onReturnPressed: sheet.chosen(index)
            Keys.onEnterPressed: sheet.chosen(index)
        }
        Keys.onReturnPressed: sheet.chosen(currentIndex)
        Keys.onEnterPressed: sheet.chosen(currentIndex)
    }
}
