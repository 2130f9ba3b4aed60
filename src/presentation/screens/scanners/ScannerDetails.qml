import QtQuick
import Quorvel.Ui

// One scanner: its pictures, name, price, description and document, and its order.
DetailsPage {
    objectName: "scannerDetails"
    isScanner: true
}
