import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The home layout's bottom bar: the only way to change tabs. Labels are hidden
// and serve as the items' accessible names; to screen readers the bar is a
// list of page tabs with the one in force selected.
TabBar {
    id: bar
    objectName: "bottomNavBar"

    readonly property real elevation: 5

    padding: 0
    spacing: 0
    currentIndex: HomeLayoutCubit.currentIndex
    Accessible.name: "Tabs"
    background: Rectangle {
        implicitHeight: 56
        color: Theme.surface
        // Elevation 5: a soft shadow cast upwards over the page.
        Rectangle {
            anchors.bottom: parent.top
            width: parent.width
            height: bar.elevation + 1
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.dark ? "#66000000" : "#33000000" }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.divider }
    }

    // A plain row: the selected item shows by its colour alone, no underline.
    contentItem: ListView {
        model: bar.contentModel
        currentIndex: bar.currentIndex
        orientation: ListView.Horizontal
        interactive: false
        spacing: bar.spacing
        boundsBehavior: Flickable.StopAtBounds
    }

    readonly property var items: [
        { label: "احدث الرسائل", icon: 0xe7fd },  // person
        { label: "home", icon: 0xe88a },          // home
        { label: "account", icon: 0xe8b8 }        // settings gear
    ]

    Repeater {
        model: bar.items
        TabButton {
            id: item
            required property int index
            required property var modelData
            readonly property bool selected: HomeLayoutCubit.currentIndex === index

            objectName: "navItem" + index
            height: 56
            focusPolicy: Qt.StrongFocus
            // The holder decides the tab; the button shows it.
            checkable: false
            checked: selected
            Accessible.name: Translations.translate(modelData.label)
            Accessible.selected: selected
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: HomeLayoutCubit.changeTab(index)

            contentItem: AppIcon {
                code: item.modelData.icon
                size: 26
                color: item.selected ? Theme.primary : (Theme.dark ? "white" : "black")
            }
            background: Rectangle {
                color: "transparent"
                // The keyboard focus ring.
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 8
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.primary
                    visible: item.visualFocus
                }
            }
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: Accessible.name
        }
    }
}
