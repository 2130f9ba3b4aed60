#pragma once

#include "core/themes/colorscheme/AppColorScheme.h"

#include <QObject>
#include <QString>

// The one owner of the colour scheme in force, dark mode included. Everything
// else that shows the mode or the colours (Theme, Utils.appMode) reads it here
// and follows `schemeChanged`.
class AppThemes : public QObject
{
    Q_OBJECT

public:
    static AppThemes &instance();

    const AppColorScheme &currentScheme() const { return m_currentScheme; }
    Brightness brightness() const { return m_currentScheme.brightness(); }

    void changeBrightness(Brightness brightness);
    // hex: eight hexadecimal digits, alpha first, no prefix ("ff907955").
    // Returns false (and changes nothing) for text that is not such a colour.
    bool changeCustomScheme(const QString &hex, Brightness brightness);

signals:
    void schemeChanged();

private:
    AppThemes();

    AppColorScheme m_currentScheme;
};
