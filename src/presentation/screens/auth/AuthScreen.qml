import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

// The sign-in route: the login page and the registration page side by side,
// switched only by their links with a 500 ms slide. Both pages stay alive, so
// what was typed on either survives the switch.
Page {
    id: screen
    objectName: "authScreen"

    // The tab controller's index: 0 login, 1 registration.
    property int pageIndex: 0

    background: Rectangle { color: Theme.background }

    // The first field of the page on show takes the keyboard focus: when the
    // screen appears and after each switch (the link pressed is on the page leaving).
    function focusShownPage() {
        if (pageIndex === 0)
            loginPage.focusFirstField()
        else
            registerPage.focusFirstField()
    }
    onPageIndexChanged: focusShownPage()
    StackView.onActivated: focusShownPage()

    Item {
        anchors.fill: parent
        clip: true

        // Both pages side by side; the strip slides. Off-screen pages are hidden, not laid out anew.
        Item {
            id: pages
            x: -screen.pageIndex * screen.width
            width: 2 * screen.width
            height: parent.height
            // The toolkit's standard ease: cubic (0.25, 0.1) (0.25, 1).
            Behavior on x {
                NumberAnimation {
                    duration: 500
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1.0, 1.0]
                }
            }

            Item {
                width: screen.width
                height: pages.height
                visible: screen.pageIndex === 0 || pages.x !== -screen.width

                PageBackdrop {
                    id: loginBackground
                    anchors.fill: parent
                    source: "qrc:/assets/images/login-bg.png"
                }
                LoginScreen {
                    id: loginPage
                    anchors.fill: parent
                    backdrop: loginBackground
                    onShowRegistration: screen.pageIndex = 1
                }
            }

            Item {
                x: screen.width
                width: screen.width
                height: pages.height
                visible: screen.pageIndex === 1 || pages.x !== 0

                PageBackdrop {
                    id: registerBackground
                    anchors.fill: parent
                    source: "qrc:/assets/images/register-bg.png"
                }
                RegisterScreen {
                    id: registerPage
                    anchors.fill: parent
                    backdrop: registerBackground
                    onShowLogin: screen.pageIndex = 0
                }
            }
        }
    }
}
