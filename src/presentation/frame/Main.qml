import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel.Core
import Quorvel.Ui

// The application frame: one window, the theme, the root navigator and the
// layers over every page.
ApplicationWindow {
    id: window

    property string initialRoute: "/"
    property var initialArguments: undefined
    // Named widths; every breakpoint resizes at factor 1, so layouts use the real width.
    readonly property string breakpoint: width >= 1000 ? "DESKTOP" : width >= 700 ? "TABLET" : "MOBILE"

    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: "Quorvel"
    color: Theme.background
    font.family: "sarvexi"

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onBackground

    // The update checker's own window; it shows itself when a newer release is offered.
    UpdateWindow {
        objectName: "updateWindow"
    }

    StackView {
        id: stack
        objectName: "rootStack"
        anchors.fill: parent
    }

    Connections {
        target: Navigator
        function onPushRequested(page, properties) {
            const built = window.pageFor(page, properties)
            stack.push(built.component, built.properties)
        }
        function onReplaceRequested(page, properties) {
            const built = window.pageFor(page, properties)
            stack.replace(stack.currentItem, built.component, built.properties)
        }
        function onResetRequested(page, properties) {
            const built = window.pageFor(page, properties)
            stack.replace(null, built.component, built.properties)
        }
        function onPopRequested(count) { stack.pop(stack.get(Math.max(0, stack.depth - 1 - count))) }
    }

    // ---- Dialog layer: dialogs opened through Alerts.dialog. ----
    Connections {
        target: Alerts
        function onDialogRequested(handle) { (alertDialog.createObject(window, { handle: handle }) as Popup).open() }
        function onSnackRequested(state, message) { snackToast.show(state, message) }
    }

    Component {
        id: alertDialog

        Popup {
            id: dialog

            required property AlertDialog handle

            parent: Overlay.overlay
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 60)
            height: Math.min(implicitHeight, parent.height - 40)
            padding: 0
            modal: true
            dim: true
            // Keyboard users work inside the dialog at once; Escape closes it.
            focus: true
            closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
            Overlay.modal: Rectangle { color: "#8a000000" }
            background: Rectangle {
                radius: 17
                border.width: 0
                color: dialog.handle && dialog.handle.hasBackgroundColor ? dialog.handle.backgroundColor : dialog.Material.dialogColor
            }
            contentItem: Loader {
                focus: true
                sourceComponent: dialog.handle ? dialog.handle.content : null
            }

            Connections {
                target: dialog.handle
                function onCloseRequested() { dialog.close() }
            }
            onClosed: {
                handle.markClosed()
                destroy()
            }
        }
    }

    // ---- Loading overlay: up while MyLoading says so; a click on the dim does nothing. ----
    Popup {
        id: loadingOverlay
        objectName: "loadingOverlay"
        parent: Overlay.overlay
        anchors.centerIn: parent
        padding: 0
        modal: true
        dim: true
        closePolicy: Popup.NoAutoClose
        Overlay.modal: Rectangle { color: "#8a000000" }
        // The animation alone over the barrier.
        background: null
        contentItem: LoadingWidget {}
        enter: Transition { NumberAnimation { property: "scale"; from: 0; to: 1; duration: 100 } }
        exit: Transition { NumberAnimation { property: "scale"; from: 1; to: 0; duration: 100 } }

        Connections {
            target: MyLoading
            function onIsLoadingShownChanged() {
                if (MyLoading.isLoadingShown)
                    loadingOverlay.open()
                else
                    loadingOverlay.close()
            }
        }
    }

    // ---- Toast layer: one snack at a time over every page, 100 below the centre. ----
    Popup {
        id: snackToast
        objectName: "snackToast"

        property int snackState: SnakState.success
        property string message

        function show(state, text) {
            snackState = state
            message = text
            content.restart()
            open()
            snackTimer.restart()
        }

        parent: Overlay.overlay
        z: 1000
        x: (parent.width - width) / 2
        y: (parent.height + 200 - height) / 2
        padding: 0
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        background: null
        contentItem: SnackDesgin {
            id: content
            snackState: snackToast.snackState
            message: snackToast.message
            maxWidth: window.width - 40
        }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 256 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 256 } }

        Timer {
            id: snackTimer
            interval: Alerts.snackDurationMs
            onTriggered: snackToast.close()
        }
    }

    // ---- Snack bar: the toolkit's own bar along the bottom (documents that cannot be opened). ----
    Popup {
        id: snackBar
        objectName: "snackBar"

        property string message

        function show(text, durationMs) {
            message = text
            snackBarTimer.interval = durationMs
            open()
            snackBarTimer.restart()
        }

        parent: Overlay.overlay
        z: 1000
        x: (parent.width - width) / 2
        y: parent.height - height - 16
        width: Math.min(parent.width - 32, 600)
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        padding: 14
        background: Rectangle {
            radius: 4
            color: Theme.dark ? "#e6e1e5" : "#313033"
        }
        contentItem: Text {
            text: snackBar.message
            color: Theme.dark ? "#313033" : "#f4eff4"
            font.family: "sarvexi"
            font.pixelSize: 14
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 75 } }

        Timer {
            id: snackBarTimer
            onTriggered: snackBar.close()
        }
        Connections {
            target: Utils
            function onSnackBarRequested(message, durationMs) { snackBar.show(message, durationMs) }
        }
    }

    // A page that cannot be built shows the undefined-route page, so the stack
    // on screen always matches the navigator's.
    // The undefined-route page takes none of the route's arguments.
    function pageFor(url, properties) {
        const component = Qt.createComponent(url)
        if (component.status === Component.Ready)
            return { "component": component, "properties": properties }
        console.warn("page cannot be built:", url, component.errorString())
        return { "component": Qt.createComponent(Qt.resolvedUrl("UndefinedRoutePage.qml")), "properties": {} }
    }

    Component.onCompleted: Navigator.pushNamedAndRemoveAll(initialRoute, initialArguments)
}
