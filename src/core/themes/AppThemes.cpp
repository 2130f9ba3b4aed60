/*
 * Keeps the single scheme instance and rebuilds it from a seed colour and a brightness, emitting
 * schemeChanged after each rebuild.
 */
#include "core/themes/AppThemes.h"

// Dark until the stored choice is applied: the mode of a first start.
AppThemes::AppThemes()
    : m_currentScheme(AppColorScheme::fromColor(0xFF0D4ADB, Brightness::dark))
{
}

AppThemes &AppThemes::instance()
{
    static AppThemes *themes = new AppThemes;
    return *themes;
}

void AppThemes::changeBrightness(Brightness brightness)
{
    // The current primary is reused as the seed. fromColor always stores the seed in primary, so
    // this optional always holds a value.
    m_currentScheme = AppColorScheme::fromColor(*m_currentScheme.primary(), brightness);
    emit schemeChanged();
}

bool AppThemes::changeCustomScheme(const QString &hex, Brightness brightness)
{
    bool ok = false;
    // toUInt also accepts shorter text, so the size check is what requires all eight digits; "fff"
    // parses but is rejected.
    const uint argb = hex.toUInt(&ok, 16);
    if (!ok || hex.size() != 8)
        return false;
    m_currentScheme = AppColorScheme::fromColor(argb, brightness);
    emit schemeChanged();
    return true;
}
