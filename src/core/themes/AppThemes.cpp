#include "core/themes/AppThemes.h"

AppThemes::AppThemes()
    : m_currentScheme(AppColorScheme::fromColor(0xFF0D4ADB, Brightness::light))
{
}

AppThemes &AppThemes::instance()
{
    static AppThemes themes;
    return themes;
}

void AppThemes::changeBrightness(Brightness brightness)
{
    m_currentScheme = AppColorScheme::fromColor(*m_currentScheme.primary(), brightness);
}

bool AppThemes::changeCustomScheme(const QString &hex, Brightness brightness)
{
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    if (!ok || hex.size() != 8)
        return false;
    m_currentScheme = AppColorScheme::fromColor(argb, brightness);
    return true;
}
