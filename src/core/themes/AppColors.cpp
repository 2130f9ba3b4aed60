/*
 * Turns colours of the scheme held by AppThemes into QColor values. Each call reads the scheme
 * again, so the result reflects the scheme at that moment. A role with no value gives an invalid
 * QColor.
 */
#include "core/themes/AppColors.h"

#include "core/themes/AppThemes.h"


namespace {

const AppColorScheme &current()
{
    return AppThemes::instance().currentScheme();
}

QColor toColor(const std::optional<uint32_t> &argb)
{
    // An unset role becomes a default-constructed, invalid QColor rather than black.
    return argb ? QColor::fromRgba(*argb) : QColor();
}

} // namespace

QColor AppColors::background() { return toColor(current().background()); }
QColor AppColors::surface() { return toColor(current().surface()); }
QColor AppColors::error() { return toColor(current().error()); }
QColor AppColors::onBackground() { return toColor(current().onBackground()); }
QColor AppColors::primary() { return toColor(current().primary()); }

bool AppColors::isDark()
{
    // Reads the brightness field of the scheme, not the lightness of any colour.
    return current().brightness() == Brightness::dark;
}

QColor AppColors::brightnessColor()
{
    return isDark() ? QColor(Qt::white) : QColor(Qt::black);
}
