import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// The code screen: six cells for the mailed code; the sixth character sends the
// registration, as does "Verify" with whatever was typed. "Resend Code" waits
// for a two-minute countdown.
Page {
    id: screen
    objectName: "otpScreen"

    // Cell look, taken from the scheme in force when the screen is created.
    readonly property bool darkCells: Theme.dark
    readonly property color cellBorder: Theme.outline

    function sendRegistration(code) {
        AuthCubit.registration.code = code
        AuthCubit.registerAccount()
    }

    background: PageBackdrop {
        id: backdrop
        source: "qrc:/assets/images/register-bg.png"
    }

    ResendCountdown {
        id: countdown
        objectName: "resendCountdown"
    }

    // The countdown starts once the first frame is on screen.
    StackView.onActivated: {
        codeField.takeFocus()
        if (!countdown.running && countdown.remainingSeconds === countdown.fullSeconds)
            countdown.startAfterFirstFrame(Window.window)
    }

    ToolButton {
        z: 2
        text: "\ue5c4" // arrow_back
        font.family: "Material Icons"
        font.pixelSize: 24
        Accessible.name: "Back"
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: Navigator.pop()
    }

    GlassContainer {
        objectName: "otpPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 20, 350)
        height: 350
        behind: backdrop

        ColumnLayout {
            width: parent.width
            height: parent.height
            spacing: 0

            Item { Layout.fillHeight: true }
            CustomText {
                text: "Enter OTP"
                fontSize: 20
                Layout.alignment: Qt.AlignHCenter
            }
            Item { Layout.preferredHeight: 20 }

            OtpCodeField {
                id: codeField
                objectName: "otpCodeField"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                darkCells: screen.darkCells
                cellBorder: screen.cellBorder
                focus: true
                onCompleted: code => screen.sendRegistration(code)
                onSubmitted: code => screen.sendRegistration(code)
            }

            Item { Layout.preferredHeight: 20 }
            Button {
                objectName: "resendButton"
                Accessible.name: text
                // Screen readers are not told of a disabled item here; say it.
                Accessible.description: enabled ? "" : "Available when the countdown ends"
                flat: true
                font.capitalization: Font.MixedCase
                enabled: countdown.remainingSeconds === 0
                text: "Resend Code " + MinAndSec.minSec(countdown.remainingSeconds)
                Layout.alignment: Qt.AlignHCenter
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: {
                    AuthCubit.sendOtp()
                    countdown.restart()
                }
            }
            Item { Layout.preferredHeight: 20 }
            DefaultButton {
                objectName: "verifyButton"
                text: "Verify"
                Layout.preferredWidth: 200
                Layout.alignment: Qt.AlignHCenter
                // The service judges the code, whatever its length.
                onClicked: screen.sendRegistration(codeField.text)
            }
            Item { Layout.fillHeight: true }
        }
    }
}
