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

    StackView {
        id: stack
        objectName: "rootStack"
        anchors.fill: parent
    }

    Connections {
        target: Navigator
        function onPushRequested(page, properties) { stack.push(page, properties) }
        function onReplaceRequested(page, properties) { stack.replace(stack.currentItem, page, properties) }
        function onResetRequested(page, properties) { stack.replace(null, page, properties) }
        function onPopRequested(count) { stack.pop(stack.get(Math.max(0, stack.depth - 1 - count))) }
    }

    // Every settings state refreshes every screen with the scheme in force.
    Connections {
        target: SettingsCubit
        function onStateChanged() { Utils.rebuildAllChildren() }
    }

    Component.onCompleted: Navigator.pushNamedAndRemoveAll(initialRoute, initialArguments)
}
