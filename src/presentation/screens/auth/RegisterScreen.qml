import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The registration page: every edit and picked picture goes straight into the
// account holder's registration; "Register" opens the code screen and asks
// the service to mail a code.
Item {
    id: page
    objectName: "registerScreen"

    property Item backdrop
    signal showLogin()

    function focusFirstField() {
        nameField.forceActiveFocus(Qt.OtherFocusReason)
    }

    function register() {
        if (!form.validate())
            return
        Navigator.pushNamed("otp")
        AuthCubit.sendOtp()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 40)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        KeepFocusInView { flickable: flick }

        ColumnLayout {
            id: column
            width: Math.min(flick.width - 20, 350)
            x: (flick.width - width) / 2
            y: Math.max(20, (flick.contentHeight - implicitHeight) / 2)
            spacing: 0

            Item { Layout.preferredHeight: 40 }

            AnimationAppearance {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: column.width
                Layout.preferredHeight: 850

                GlassContainer {
                    width: column.width
                    height: 850
                    behind: page.backdrop

                    Form {
                        id: form
                        objectName: "registerForm"
                        width: parent.width - 40
                        height: parent.height
                        onAccepted: page.register()

                        ColumnLayout {
                            anchors.centerIn: parent
                            width: parent.width
                            spacing: 0

                            CustomText {
                                kind: TextStyleEnum.title
                                text: "Create Account"
                                Layout.alignment: Qt.AlignHCenter
                            }
                            Item { Layout.preferredHeight: 20 }
                            DefaultTextField {
                                id: nameField
                                objectName: "registerName"
                                Layout.fillWidth: true
                                hint: "Enter Your User Name"
                                keyboardType: DefaultTextField.Name
                                prefix: CustomText { text: "@"; fontSize: 18 }
                                validator: Validation.defaultValidation
                                onChange: text => AuthCubit.registration.name = text
                            }
                            DefaultTextField {
                                objectName: "registerEmail"
                                Layout.fillWidth: true
                                hint: "Enter Your Email"
                                keyboardType: DefaultTextField.EmailAddress
                                prefix: AppIcon { code: 0xe0be } // email
                                validator: Validation.emailValidation
                                onChange: text => AuthCubit.registration.email = text
                            }
                            DefaultTextField {
                                objectName: "registerPhone"
                                Layout.fillWidth: true
                                hint: "Enter Your Phone"
                                keyboardType: DefaultTextField.Phone
                                prefix: AppIcon { code: 0xe0cd } // phone
                                validator: Validation.defaultValidation
                                onChange: text => AuthCubit.registration.phone = text
                            }
                            DefaultTextField {
                                objectName: "registerPassword"
                                Layout.fillWidth: true
                                hint: "Enter Your password"
                                keyboardType: DefaultTextField.VisiblePassword
                                prefix: AppIcon { code: 0xe897 } // lock
                                validator: Validation.passwordValidation
                                onChange: text => AuthCubit.registration.password = text
                            }
                            DefaultTextField {
                                objectName: "registerConfirmation"
                                Layout.fillWidth: true
                                hint: "Confirm Your password"
                                keyboardType: DefaultTextField.VisiblePassword
                                prefix: AppIcon { code: 0xe897 }
                                validator: text => Validation.confirmPasswordValidation(AuthCubit.registration.password, text)
                                onChange: text => AuthCubit.registration.passwordConfirmation = text
                            }
                            Item { Layout.preferredHeight: 10 }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                PickImageComponents {
                                    objectName: "pickNationalId"
                                    heading: "National ID"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    onPicked: path => AuthCubit.registration.identificationCard = path
                                }
                                PickImageComponents {
                                    objectName: "pickMoneyReceipt"
                                    heading: "Money Receipt"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    onPicked: path => AuthCubit.registration.moneyReceipt = path
                                }
                            }
                            DefaultButton {
                                objectName: "registerButton"
                                text: "Register"
                                Layout.preferredWidth: 200
                                Layout.alignment: Qt.AlignHCenter
                                onClicked: page.register()
                            }
                        }
                    }
                }
            }

            Item { Layout.preferredHeight: 20 }

            AnimationAppearanceDelayed {
                delay: 250
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: column.width
                Layout.preferredHeight: links.implicitHeight

                ColumnLayout {
                    id: links
                    width: column.width
                    spacing: 0
                    CustomText {
                        kind: TextStyleEnum.caption
                        text: "Already have an account?"
                        Layout.alignment: Qt.AlignHCenter
                    }
                    Item { Layout.preferredHeight: 10 }
                    LinkText {
                        objectName: "loginLink"
                        text: "Login"
                        Layout.alignment: Qt.AlignHCenter
                        onClicked: page.showLogin()
                    }
                    Item { Layout.preferredHeight: 30 }
                }
            }
        }
    }
}
