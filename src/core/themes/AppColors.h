#pragma once

#include <QColor>

// Short access to the scheme in force; every accessor reads it when called.
// Screens bind to Theme, which follows these values.
class AppColors
{
public:
    static QColor background();
    static QColor surface();
    static QColor error();
    static QColor onBackground();
    static QColor primary();
    // Black on a light scheme, white on a dark one.
    static QColor brightnessColor();
    static bool isDark();
};
