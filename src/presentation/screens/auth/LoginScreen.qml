import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The login page: a frosted form with e-mail and password, a link to the
// registration page and one to the free videos.
Item {
    id: page
    objectName: "loginScreen"

    property Item backdrop
    signal showRegistration()

    function focusFirstField() {
        emailField.forceActiveFocus(Qt.OtherFocusReason)
    }

    function login() {
        if (!form.validate())
            return
        AuthCubit.login(emailField.text, passwordField.text)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 40)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        KeepFocusInView { flickable: flick }

        ColumnLayout {
            id: column
            width: Math.min(parent.width - 20, 350)
            anchors.centerIn: parent
            spacing: 0

            AnimationAppearance {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: column.width
                Layout.preferredHeight: 350

                GlassContainer {
                    width: column.width
                    height: 350
                    behind: page.backdrop

                    Form {
                        id: form
                        objectName: "loginForm"
                        width: parent.width - 40
                        height: parent.height
                        onAccepted: page.login()

                        ColumnLayout {
                            anchors.centerIn: parent
                            width: parent.width
                            spacing: 0

                            CustomText {
                                kind: TextStyleEnum.title
                                text: "Login Account"
                                Layout.alignment: Qt.AlignHCenter
                            }
                            Item { Layout.preferredHeight: 20 }
                            DefaultTextField {
                                id: emailField
                                objectName: "loginEmail"
                                Layout.fillWidth: true
                                hint: "Enter Your UserName"
                                keyboardType: DefaultTextField.EmailAddress
                                prefix: CustomText { text: "@"; fontSize: 18 }
                                validator: Validation.defaultValidation
                                focus: true
                            }
                            DefaultTextField {
                                id: passwordField
                                objectName: "loginPassword"
                                Layout.fillWidth: true
                                hint: "Enter Your password"
                                keyboardType: DefaultTextField.VisiblePassword
                                prefix: AppIcon { code: 0xe897 } // lock
                                validator: Validation.defaultValidation
                            }
                            Item { Layout.preferredHeight: 10 }
                            DefaultButton {
                                objectName: "loginButton"
                                text: "Login"
                                Layout.preferredWidth: 200
                                Layout.alignment: Qt.AlignHCenter
                                onClicked: page.login()
                            }
                        }
                    }
                }
            }

            Item { Layout.preferredHeight: 20 }

            AnimationAppearanceDelayed {
                delay: 150
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: column.width
                Layout.preferredHeight: links.implicitHeight

                ColumnLayout {
                    id: links
                    width: column.width
                    spacing: 0

                    CustomText {
                        kind: TextStyleEnum.caption
                        text: "Don't have an account?"
                        Layout.alignment: Qt.AlignHCenter
                    }
                    Item { Layout.preferredHeight: 10 }
                    LinkText {
                        objectName: "registerLink"
                        text: "Register"
                        Layout.alignment: Qt.AlignHCenter
                        onClicked: page.showRegistration()
                    }
                    CustomText {
                        kind: TextStyleEnum.caption
                        text: "Or"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 10
                        Layout.bottomMargin: 10
                    }
                    LinkText {
                        objectName: "tryCourseLink"
                        text: "Try Our Course"
                        Layout.alignment: Qt.AlignHCenter
                        onClicked: Navigator.pushNamed("videos", { "title": "Try Our Course" })
                    }
                }
            }
        }
    }
}
