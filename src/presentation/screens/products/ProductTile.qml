import QtQuick
import Quorvel.Ui

// One product of the grid: the scanner tile's layout with the name in the
// normal weight and the description without the inner margin.
ScannerTile {
    route: "ProductDetails"
    boldName: false
    descriptionMargin: 4
}
