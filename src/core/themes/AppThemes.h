#pragma once

#include "core/themes/colorscheme/AppColorScheme.h"

#include <QString>

// Holds the colour scheme in force. None of its operations notifies anybody:
// the settings holder calls them and then emits, and the frame refreshes.
class AppThemes
{
public:
    static AppThemes &instance();

    const AppColorScheme &currentScheme() const { return m_currentScheme; }

    void changeBrightness(Brightness brightness);
    // hex: eight hexadecimal digits, alpha first, no prefix ("ff907955").
    // Returns false (and changes nothing) for text that is not such a colour.
    bool changeCustomScheme(const QString &hex, Brightness brightness);

private:
    AppThemes();

    AppColorScheme m_currentScheme;
};
