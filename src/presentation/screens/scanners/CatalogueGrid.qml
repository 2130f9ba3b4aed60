import QtQuick
import Quorvel.Ui

// The body of a catalogue grid screen: the holder's loading view while any
// page is fetched, its error view after a failure, and otherwise the paged
// grid. The grid stays alive behind those views, so the member finds it where
// they left it, the keyboard focus on the same tile.
Item {
    id: root

    required property ScannersCubit cubit
    required property PagingController controller
    property Component delegate

    LoadingAndError {
        anchors.fill: parent
        isError: root.cubit.state === ScannersCubit.ScannersError
        isLoading: root.cubit.state === ScannersCubit.ScannersLoading

        PagedGrid {
            objectName: "catalogueGrid"
            anchors.fill: parent
            focus: true
            controller: root.controller
            columns: 2
            spacing: 20
            childAspectRatio: 1.12
            delegate: root.delegate
        }
    }
}
