import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// The scanners, a page at a time; a tile opens the scanner's details.
Page {
    id: screen
    objectName: "scannersScreen"

    background: Rectangle { color: Theme.background }
    header: VideosTitleBar {
        title: "Scanners"
        showBack: back.active
    }

    ScannersCubit {
        id: cubit
        Component.onCompleted: init()
    }
    Component.onDestruction: cubit.close()

    BackNavigation {
        id: back
        page: screen
    }

    CatalogueGrid {
        anchors.fill: parent
        focus: true
        cubit: cubit
        controller: cubit.scannerPages

        delegate: ScannerTile {}
    }
}
