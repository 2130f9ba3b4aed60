import QtQuick
import Quorvel.Ui

// One product: its pictures, name, price and description, and its order,
// refused when it is sold out.
DetailsPage {
    objectName: "productDetails"
    isScanner: false
}
