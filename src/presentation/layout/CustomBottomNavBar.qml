import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The home layout's bottom bar: the only way to change tabs. Labels are hidden
// and serve as the items' accessible names.
ToolBar {
    id: bar
    objectName: "bottomNavBar"

    Material.elevation: 5
    padding: 0
    background: Rectangle {
        color: Theme.surface
        Rectangle { width: parent.width; height: 1; color: Theme.divider }
    }

    readonly property var items: [
        { label: "احدث الرسائل", icon: 0xe7fd },  // person
        { label: "home", icon: 0xe88a },          // home
        { label: "account", icon: 0xe8b8 }        // settings gear
    ]

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: bar.items
            ToolButton {
                id: item
                required property int index
                required property var modelData
                readonly property bool selected: HomeLayoutCubit.currentIndex === index

                objectName: "navItem" + index
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                focusPolicy: Qt.StrongFocus
                Accessible.name: Translations.translate(modelData.label)
                Accessible.role: Accessible.PageTab
                Accessible.checked: selected
                onClicked: HomeLayoutCubit.changeTab(index)

                contentItem: AppIcon {
                    code: item.modelData.icon
                    size: 26
                    color: item.selected ? Theme.primary : (Theme.dark ? "white" : "black")
                }
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Accessible.name
            }
        }
    }
}
