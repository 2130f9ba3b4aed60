import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// The products, a page at a time; a tile opens the product's details.
Page {
    id: screen
    objectName: "productsScreen"

    background: Rectangle { color: Theme.background }
    header: VideosTitleBar {
        title: "Products"
        showBack: back.active
    }

    ScannersCubit {
        id: cubit
        Component.onCompleted: initgetProducts()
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
        controller: cubit.productPages

        delegate: ProductTile {}
    }
}
