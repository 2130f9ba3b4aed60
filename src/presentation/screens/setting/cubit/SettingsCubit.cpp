/*
 * Reads and writes the dark-mode flag and the theme colour in the settings box under two keys, and
 * applies them through AppThemes. getTheme restores them at start and falls back to dark mode and
 * the default colour. changeBrightness and changeTheme apply the change first and store it
 * afterwards, and each applied change ends with SettingsRefresh.
 */
#include "presentation/screens/setting/cubit/SettingsCubit.h"

#include "core/themes/AppThemes.h"
#include "core/utils/Utils.h"
#include "data/sources/local/HiveHelper.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcSettings, "quorvel.settings")

namespace {

const QString kIsDark = QStringLiteral("isDark");
const QString kColor = QStringLiteral("color");
const QString kDefaultColor = QStringLiteral("ff907955");

Brightness brightnessOf(bool isDark)
{
    return isDark ? Brightness::dark : Brightness::light;
}

} // namespace

SettingsCubit::SettingsCubit()
    : Cubit(SettingsInitial)
{
}

SettingsCubit *SettingsCubit::instance()
{
    static SettingsCubit *cubit = new SettingsCubit;
    return cubit;
}

SettingsCubit *SettingsCubit::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void SettingsCubit::getTheme()
{
    Box &box = HiveHelper::settingBox();
    const QVariant storedDark = box.get(kIsDark);
    // Anything stored under the key that is not a bool, including nothing at all, counts as dark.
    const bool isDark = storedDark.typeId() == QMetaType::Bool ? storedDark.toBool() : true;
    const QString color = box.get(kColor, kDefaultColor).toString();

    // A value that is not one of our colours (edited by hand, damaged) falls back to the default.
    if (!AppThemes::instance().changeCustomScheme(color, brightnessOf(isDark))) {
        qCWarning(lcSettings) << "stored colour is not a colour, using the default";
        AppThemes::instance().changeCustomScheme(kDefaultColor, brightnessOf(isDark));
    }
    emitState(SettingsRefresh);
}

void SettingsCubit::changeBrightness(bool isDark)
{
    AppThemes::instance().changeBrightness(brightnessOf(isDark));
    HiveHelper::settingBox().put(kIsDark, isDark);
    emitState(SettingsRefresh);
}

void SettingsCubit::changeTheme(const QString &hex)
{
    // A colour that the theme rejects is neither stored nor announced, so the stored choice stays
    // as it was.
    if (!AppThemes::instance().changeCustomScheme(hex, Utils::appMode())) {
        qCWarning(lcSettings) << "ignored a theme colour that is not eight hexadecimal digits";
        return;
    }
    Box &box = HiveHelper::settingBox();
    // The dark flag is written again together with the colour, taken from the mode the app is in
    // now.
    box.put(kIsDark, Utils::isDarkMode());
    // Stored in lowercase, so the same colour typed in either case is kept as one value.
    box.put(kColor, hex.toLower());
    emitState(SettingsRefresh);
}
