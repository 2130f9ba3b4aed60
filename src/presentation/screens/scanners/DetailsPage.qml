import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// The details of one catalogue item and its order sheet; ScannerDetails and
// ProductDetails differ only in their kind. The body follows the page's
// holder: the loading view while a request (details or order) runs, the
// error view after a failure, the item otherwise. The order button stays at
// the bottom in every state.
Page {
    id: page

    // Route arguments: the item and the title the grid passed.
    property int itemId
    property string name
    property bool isScanner: true

    readonly property var item: isScanner ? cubit.scannerDetailsModel : cubit.productDetailsModel // a ScannerModel
    // The carousel turns only while nothing covers the page.
    readonly property bool topmost: page.StackView.status === StackView.Active && !sheet.visible

    title: name
    background: Rectangle { color: Theme.background }
    header: VideosTitleBar {
        title: page.name
        showBack: back.active
    }

    ScannersCubit {
        id: cubit
        Component.onCompleted: {
            if (page.isScanner)
                getScannerDetails(page.itemId)
            else
                getProductsDetails(page.itemId)
        }
        onOrderFinished: sheet.close()
    }
    Component.onDestruction: cubit.close()

    BackNavigation {
        id: back
        page: page
    }

    LoadingAndError {
        anchors.fill: parent
        isError: cubit.state === ScannersCubit.ScannersError
        isLoading: cubit.state === ScannersCubit.ScannersLoading

        Flickable {
            id: flick
            objectName: "detailsContent"
            anchors.fill: parent
            contentHeight: column.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            KeepFocusInView { flickable: flick }

            Column {
                id: column
                width: flick.width
                bottomPadding: 16

                PictureCarousel {
                    objectName: "carousel"
                    width: parent.width
                    height: 200
                    focus: true
                    pictures: page.item.pictures
                    running: page.topmost && cubit.state === ScannersCubit.ScannersSuccess
                }
                Item { width: 1; height: 16 }
                Row {
                    x: 16
                    width: parent.width - 32
                    spacing: 8

                    CustomText {
                        objectName: "detailsName"
                        width: parent.width - price.width - parent.spacing
                        text: page.item.name
                        fontSize: 24
                        fontWeight: 700
                        color: Theme.onBackground
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    CustomText {
                        id: price
                        objectName: "detailsPrice"
                        width: Math.min(implicitWidth, parent.width / 2)
                        text: page.item.price
                        fontSize: 24
                        fontWeight: 700
                        color: Theme.onBackground
                        horizontalAlignment: Text.AlignRight
                        Accessible.name: text !== "" ? "Price " + text : ""
                    }
                }
                Item { width: 1; height: 16 }
                Text {
                    objectName: "detailsDescription"
                    x: 16
                    width: parent.width - 32
                    text: page.item.descriptionHtml
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    color: Theme.onBackground
                    linkColor: Theme.primary
                    font.family: "sarvexi"
                    font.pixelSize: 16
                    Accessible.role: Accessible.StaticText
                    Accessible.name: page.item.shortDescription.replace(/<[^>]*>/g, " ")
                    onLinkActivated: (link) => Utils.openLink(link)

                    HoverHandler {
                        cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                }
                Item {
                    visible: page.isScanner
                    width: parent.width
                    height: visible ? pdfBox.height + 16 + 32 : 0

                    Rectangle {
                        id: pdfBox
                        x: 16
                        y: 32
                        width: parent.width - 32
                        height: pdfButton.implicitHeight + 8
                        radius: 12
                        color: "transparent"
                        border.width: 1
                        border.color: "grey"

                        ToolButton {
                            id: pdfButton
                            objectName: "pdfButton"
                            anchors.centerIn: parent
                            Accessible.name: "Show More Details"
                            Accessible.description: "Opens the document about this scanner"
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            onClicked: Utils.openPdf(page.item.pdfFile)
                            contentItem: Row {
                                spacing: 8
                                AppIcon {
                                    code: 0xe873 // description
                                    size: 24
                                    color: Theme.primary
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                CustomText {
                                    text: "Show More Details"
                                    fontSize: 18
                                    color: Theme.primary
                                    wrapMode: Text.NoWrap
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    footer: Button {
        id: orderButton
        objectName: "orderButton"
        height: 56
        text: page.isScanner ? "Order Scanner" : "Order Product"
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: {
            if (page.isScanner || cubit.mayOrderProduct())
                sheet.open()
        }
        topInset: 0
        bottomInset: 0
        leftInset: 0
        rightInset: 0
        background: Rectangle {
            color: orderButton.down ? Qt.darker(Theme.primary, 1.15) : orderButton.hovered ? Qt.lighter(Theme.primary, 1.08) : Theme.primary
            border.width: orderButton.visualFocus ? 3 : 0
            border.color: Theme.onBackground
        }
        contentItem: CustomText {
            text: orderButton.text
            fontSize: 18
            fontWeight: Font.Medium
            color: Theme.onPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    OrderSheet {
        id: sheet
        submitLabel: page.isScanner ? "Submit Order" : "Contact us"
        busy: cubit.orderPending
        onSubmitOrder: (name, email, phone) => {
            if (page.isScanner)
                cubit.createOrder(name, email, phone, page.itemId)
            else
                cubit.createOrderProduct(name, email, phone, page.itemId)
        }
        onClosed: orderButton.forceActiveFocus()
    }
}
