import QtQuick
import Quorvel.Ui

// The body of a catalogue grid screen: the holder's loading view while any
// page is fetched, its error view after a failure, and otherwise the paged
// grid. The grid stays alive behind those views, so the member finds it where
// they left it, and a keyboard user gets the focus back on their tile.
Item {
    id: root

    required property ScannersCubit cubit
    required property PagingController controller
    property Component delegate

    QtObject {
        id: d
        // The grid had the keyboard focus when a view took its place.
        property bool gridHadFocus: false
    }

    LoadingAndError {
        id: body
        anchors.fill: parent
        isError: root.cubit.state === ScannersCubit.ScannersError
        isLoading: root.cubit.state === ScannersCubit.ScannersLoading

        PagedGrid {
            id: grid
            objectName: "catalogueGrid"
            anchors.fill: parent
            focus: true
            controller: root.controller
            columns: 2
            spacing: 20
            childAspectRatio: 1.12
            delegate: root.delegate

            onActiveFocusChanged: {
                if (grid.activeFocus)
                    d.gridHadFocus = true
                else if (!body.isLoading && !body.isError)
                    d.gridHadFocus = false
            }
        }
    }

    Connections {
        target: root.cubit
        function onStateChanged() {
            if (root.cubit.state === ScannersCubit.ScannersSuccess && d.gridHadFocus)
                grid.forceActiveFocus()
        }
    }
}
