import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel.Core
import Quorvel.Ui

ApplicationWindow {
    id: window
    visible: true
    color: Theme.background
    font.family: "sarvexi"
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onBackground

    // Something colourful to blur behind the glass panel.
    Item {
        id: backdrop
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: Theme.primaryContainer }
        Rectangle { x: parent.width * 0.05; y: 80; width: 260; height: 260; radius: 130; color: Theme.primary }
        Rectangle { x: parent.width * 0.25; y: 300; width: 200; height: 120; color: Theme.tertiary }
        Image { x: 40; y: 420; width: 220; height: 140; source: "qrc:/assets/images/logo.png"; fillMode: Image.PreserveAspectFit }
        Text { x: 30; y: 560; text: "Sharp text behind the glass"; font.pixelSize: 32; color: Theme.onPrimaryContainer }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: flow.implicitHeight + 40
        Flow {
            id: flow
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 20

            AnimationAppearance {
                GlassContainer {
                    height: 350
                    behind: backdrop
                    Column {
                        width: 350
                        height: 350
                        spacing: 0
                        topPadding: 20
                        CustomText { anchors.horizontalCenter: parent.horizontalCenter; text: "Login Account"; kind: TextStyleEnum.title }
                        Item { width: 1; height: 10 }
                        Form {
                            id: form
                            width: 350
                            height: fields.implicitHeight
                            Column {
                                id: fields
                                width: parent.width
                                DefaultTextField {
                                    width: parent.width
                                    hint: "Enter Your UserName"
                                    keyboardType: DefaultTextField.EmailAddress
                                    prefix: CustomText { text: "@"; fontSize: 18 }
                                    validator: Validation.defaultValidation
                                }
                                DefaultTextField {
                                    width: parent.width
                                    hint: "Enter Your password"
                                    keyboardType: DefaultTextField.VisiblePassword
                                    prefix: AppIcon { code: 0xe897 }
                                    validator: Validation.defaultValidation
                                }
                            }
                        }
                        DefaultButton {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 200
                            text: "Login"
                            onClicked: form.validate()
                        }
                    }
                }
            }

            Pane {
                width: Math.min(420, flow.width)
                Material.elevation: 2
                Column {
                    width: parent.width
                    CustomText { text: "Title text"; kind: TextStyleEnum.title }
                    CustomText { text: "Normal text, medium weight"; kind: TextStyleEnum.normal }
                    CustomText { text: "Caption text, light"; kind: TextStyleEnum.caption }
                    CustomText { text: "نص عربي ثابت"; kind: TextStyleEnum.normal }
                    DefaultTextField {
                        id: nameField
                        width: parent.width
                        label: "Name"
                        showLabel: true
                        hint: "Enter Your User Name"
                        prefix: CustomText { text: "@"; fontSize: 18 }
                        validator: Validation.defaultValidation
                        Component.onCompleted: validate()
                    }
                    DefaultTextField {
                        width: parent.width
                        label: "Email"
                        hint: "Enter Your Email"
                        keyboardType: DefaultTextField.EmailAddress
                        prefix: AppIcon { code: 0xe0be }
                        validator: Validation.emailValidation
                        text: "member@example"
                        Component.onCompleted: validate()
                    }
                    DefaultTextField {
                        width: parent.width
                        label: "New Password"
                        hint: "Enter Your New Password"
                        keyboardType: DefaultTextField.VisiblePassword
                        prefix: AppIcon { code: 0xe897 }
                        text: "secret"
                    }
                    DefaultButton { width: 200; anchors.horizontalCenter: parent.horizontalCenter; text: "Update" }
                }
            }

            Pane {
                Material.elevation: 2
                Row {
                    spacing: 12
                    NetworkImagesWidgets { width: 120; height: 90; url: "qrc:/assets/images/logo.png" }
                    NetworkImagesWidgets { width: 120; height: 90; url: "http://127.0.0.1:1/missing.png" }
                    NetworkImagesWidgets { width: 120; height: 90; url: "" }
                    AnimationAppearanceDelayed {
                        delay: 150
                        CustomText { text: "Don't have an account?"; kind: TextStyleEnum.caption }
                    }
                    AnimationAppearanceOpacity {
                        duration: 300
                        CustomText { text: "Register"; kind: TextStyleEnum.title; color: Theme.primary }
                    }
                }
            }
        }
    }
}
