import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The signed-in member's page: three tabs behind the bottom bar only.
Page {
    id: page
    objectName: "homeLayout"

    background: Rectangle { color: Theme.background }

    // A new page opens on the video categories, whatever was open before.
    Component.onCompleted: HomeLayoutCubit.attachNewLayout()

    // The tab view: it slides to the tab in force (the toolkit's animated tab
    // change); dragging does not move it.
    SwipeView {
        id: tabs
        objectName: "homeTabs"
        anchors.fill: parent
        interactive: false
        clip: true
        currentIndex: HomeLayoutCubit.currentIndex
        focusPolicy: Qt.NoFocus

        // Tabs are built the first time they are shown and then kept.
        Repeater {
            model: HomeLayoutCubit.tabPages
            Loader {
                required property int index
                required property url modelData
                active: SwipeView.isCurrentItem || item !== null
                // Only the tabs in view (one, or two while sliding) take part in
                // the focus chain: Tab must not reach a control off screen.
                visible: {
                    const view = SwipeView.view
                    if (!view)
                        return true
                    const left = (view.contentItem as ListView).contentX
                    return x + width > left && x < left + view.width
                }
                source: modelData
                // A tab page that cannot be built shows the undefined-route page, as a route would.
                onStatusChanged: {
                    if (status === Loader.Error) {
                        console.warn("tab page cannot be built:", modelData)
                        source = Qt.resolvedUrl("../frame/UndefinedRoutePage.qml")
                    }
                }

                // Tab into a tab page starts at its first control, not at the
                // one that had the focus when the member last left the page: the
                // page is a focus scope and would remember it. On leaving, the
                // page's resting place (not a control) takes its scoped focus.
                onActiveFocusChanged: {
                    const page = item as Page
                    if (!page)
                        return
                    if (!activeFocus) {
                        page.contentItem.focus = true
                        return
                    }
                    const focused = Window.activeFocusItem
                    if (focused && !focused.activeFocusOnTab)
                        page.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
    }

    footer: CustomBottomNavBar {}
}
