import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The one paged, infinitely scrolling grid of the client, bound to a
// PagingController, with the default indicators of each paging status.
// It asks for the first page when it is first shown. Each delegate calls
// `controller.itemBuilt(index)` as it is created and as it is reused
// (Component.onCompleted and GridView.onReused), so the next page is asked
// for when one of the last items is built. Items appear without animation.
FocusScope {
    id: root

    required property PagingController controller
    property alias columns: view.columns
    property alias spacing: view.spacing
    property alias childAspectRatio: view.childAspectRatio
    property alias delegate: view.delegate
    readonly property alias view: view
    readonly property alias tileWidth: view.tileWidth
    readonly property alias tileHeight: view.tileHeight
    readonly property int status: controller.status

    Component.onCompleted: controller.requestFirstPage()

    TileGrid {
        id: view
        objectName: "pagedGridView"
        anchors.fill: parent
        focus: true
        model: root.controller
        visible: root.controller.itemCount > 0
        boundsBehavior: Flickable.DragAndOvershootBounds

        // The cell after the last tile: progress while the next page loads, a
        // retry when it failed. A footer sits below the last row, so when that
        // row has room the cell is drawn one row up, in its place.
        // Qt 6.4's linter does not see this file's ids from inside a component.
        // qmllint disable unqualified
        footer: Item {
            id: footerCell

            readonly property int used: root.controller.itemCount % view.columns
            readonly property bool shown: root.status === PagingController.Ongoing
                                          || root.status === PagingController.SubsequentPageError

            width: view.width - view.leftMargin
            height: shown && used === 0 ? view.cellHeight : 0

            Item {
                x: footerCell.used * view.cellWidth
                y: footerCell.used === 0 ? 0 : -view.cellHeight
                width: view.tileWidth
                height: view.tileHeight
                visible: footerCell.shown

                BusyIndicator {
                    objectName: "newPageProgress"
                    anchors.centerIn: parent
                    running: root.status === PagingController.Ongoing
                    visible: running
                }

                AbstractButton {
                    id: retry
                    objectName: "newPageRetry"
                    anchors.centerIn: parent
                    width: Math.min(parent.width, 220)
                    visible: root.status === PagingController.SubsequentPageError
                    padding: 8
                    text: "Something went wrong. Tap to try again."
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.onPressAction: clicked()
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: root.controller.retryLastFailedRequest()

                    HoverHandler { cursorShape: Qt.PointingHandCursor }

                    background: Rectangle {
                        radius: 8
                        color: "transparent"
                        border.width: retry.activeFocus ? 2 : 0
                        border.color: Theme.primary
                    }
                    contentItem: Column {
                        spacing: 4
                        CustomText {
                            width: parent.width
                            text: retry.text
                            horizontalAlignment: Text.AlignHCenter
                            color: Theme.onBackground
                        }
                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            code: 0xe5d5 // refresh
                            size: 16
                            color: Theme.onBackground
                        }
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    BusyIndicator {
        objectName: "firstPageProgress"
        anchors.centerIn: parent
        running: root.status === PagingController.LoadingFirstPage
        visible: running
    }

    // First page failed, or the list is empty: a message in the grid's place.
    ColumnLayout {
        objectName: "firstPageMessage"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        spacing: 12
        visible: root.status === PagingController.FirstPageError || root.status === PagingController.NoItemsFound

        Accessible.role: Accessible.AlertMessage
        Accessible.name: heading.text + ". " + detail.text

        CustomText {
            id: heading
            objectName: "firstPageTitle"
            Layout.fillWidth: true
            kind: TextStyleEnum.title
            horizontalAlignment: Text.AlignHCenter
            color: Theme.onBackground
            text: root.status === PagingController.FirstPageError ? "Something went wrong" : "No items found"
        }
        CustomText {
            id: detail
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            color: Theme.onBackground
            text: root.status === PagingController.FirstPageError
                  ? "The application has encountered an unknown error.\nPlease try again later."
                  : "The list is currently empty."
        }
        Button {
            objectName: "firstPageRetry"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: root.status === PagingController.FirstPageError
            highlighted: true
            text: "Try Again"
            Accessible.name: text
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.controller.retryLastFailedRequest()
            contentItem: Item {
                implicitWidth: tryRow.implicitWidth
                implicitHeight: tryRow.implicitHeight
                Row {
                    id: tryRow
                    anchors.centerIn: parent
                    spacing: 8
                    AppIcon {
                        code: 0xe5d5 // refresh
                        size: 20
                        color: Theme.onPrimary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    CustomText {
                        text: "Try Again"
                        color: Theme.onPrimary
                        fontWeight: Font.Medium
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
}
