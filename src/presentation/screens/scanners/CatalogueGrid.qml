import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// The body of a catalogue grid screen: the holder's loading view while any
// page is fetched, its error view after a failure, and otherwise the paged
// grid, built anew from its start each time a page has arrived. A keyboard
// user keeps the tile they were on.
Item {
    id: root

    required property ScannersCubit cubit
    required property PagingController controller
    property Component delegate
    readonly property PagedGrid grid: loader.item as PagedGrid
    readonly property real tileWidth: grid ? grid.tileWidth : 0
    readonly property real tileHeight: grid ? grid.tileHeight : 0

    QtObject {
        id: d
        property int keyboardIndex: -1
    }

    LoadingAndError {
        id: body
        anchors.fill: parent
        isError: root.cubit.state === ScannersCubit.ScannersError
        isLoading: root.cubit.state === ScannersCubit.ScannersLoading

        Loader {
            id: loader
            anchors.fill: parent
            focus: true
            active: !body.isError && !body.isLoading
            onLoaded: {
                const grid = item as PagedGrid
                if (d.keyboardIndex >= 0 && d.keyboardIndex < grid.view.count) {
                    grid.view.currentIndex = d.keyboardIndex
                    grid.view.positionViewAtIndex(d.keyboardIndex, GridView.Contain)
                    grid.forceActiveFocus()
                }
            }

            sourceComponent: PagedGrid {
                id: grid
                objectName: "catalogueGrid"
                controller: root.controller
                focus: true
                columns: 2
                spacing: 20
                childAspectRatio: 1.12
                delegate: root.delegate

                Connections {
                    target: grid.view
                    function onCurrentIndexChanged() {
                        if (grid.view.activeFocus)
                            d.keyboardIndex = grid.view.currentIndex
                    }
                    function onActiveFocusChanged() {
                        if (grid.view.activeFocus)
                            d.keyboardIndex = grid.view.currentIndex
                    }
                }
            }
        }
    }
}
