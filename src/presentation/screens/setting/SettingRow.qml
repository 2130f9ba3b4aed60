import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Core
import Quorvel.Ui

// One row of the settings tab: an optional icon in front, a bold title, an
// optional second line and optional content at the end. Mouse, Space, Enter
// and Return activate it.
ItemDelegate {
    id: row

    property int iconCode: 0
    // Undefined: the text kind's own size.
    property var titleSize
    property string subtitle
    // Shown at the end of the row.
    property Component trailing

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: subtitle
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: SettingRowBackground { control: row }

    contentItem: RowLayout {
        spacing: 16

        AppIcon {
            visible: row.iconCode > 0
            code: row.iconCode
            color: Theme.brightnessColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            CustomText {
                Layout.fillWidth: true
                text: row.text
                fontSize: row.titleSize
                fontWeight: 700
                Accessible.ignored: true
            }
            CustomText {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                kind: TextStyleEnum.caption
                color: Theme.onSurfaceVariant
                Accessible.ignored: true
            }
        }
        Loader {
            active: row.trailing !== null
            sourceComponent: row.trailing
        }
    }
}
