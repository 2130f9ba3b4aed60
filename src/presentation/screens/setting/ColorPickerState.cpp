/*
 * Holds the colour being picked as hue, saturation, value and alpha, starting from the scheme's
 * primary colour. Every change goes through set, which raises one changed signal for all the
 * derived properties. Nothing reaches the theme until apply or applyDefault passes a hex string to
 * SettingsCubit.
 */
#include "presentation/screens/setting/ColorPickerState.h"

#include "core/themes/AppColors.h"
#include "presentation/screens/setting/cubit/SettingsCubit.h"

namespace {

const QString kDefaultColor = QStringLiteral("ffb99250");

} // namespace

ColorPickerState::ColorPickerState(QObject *parent)
    : QObject(parent)
    // The scheme in force, not the colours shown while a theme change is still animating.
    , m_hsv(HsvColor::fromArgb(AppColors::primary().rgba()))
{
}

QColor ColorPickerState::currentColor() const
{
    return QColor::fromRgba(m_hsv.toArgb());
}

QString ColorPickerState::hex() const
{
    return HsvColor::toHex(m_hsv.toArgb());
}

QColor ColorPickerState::hueColor() const
{
    // Saturation 1 and value 1 at the current hue give the square's base colour, whatever the
    // picked colour's own saturation is.
    return QColor::fromRgba(HsvColor(m_hsv.hue(), 1, 1).toArgb());
}

QString ColorPickerState::defaultColor()
{
    return kDefaultColor;
}

void ColorPickerState::setColor(const QColor &color)
{
    set(HsvColor::fromArgb(color.rgba(), m_hsv.hue()));
}

void ColorPickerState::setHue(qreal hue)
{
    set(m_hsv.withHue(hue));
}

void ColorPickerState::setSaturationValue(qreal saturation, qreal value)
{
    set(m_hsv.withSaturationValue(saturation, value));
}

void ColorPickerState::moveSaturationValue(qreal saturationStep, qreal valueStep)
{
    set(m_hsv.withSaturationValue(m_hsv.saturation() + saturationStep, m_hsv.value() + valueStep));
}

void ColorPickerState::stepHue(qreal degrees)
{
    set(m_hsv.withHue(m_hsv.hue() + degrees));
}

void ColorPickerState::apply()
{
    SettingsCubit::instance()->changeTheme(hex());
}

void ColorPickerState::applyDefault()
{
    SettingsCubit::instance()->changeTheme(kDefaultColor);
    // The same hex string is parsed as a base-16 ARGB number, so the picker shows the colour that
    // was just applied.
    setColor(QColor::fromRgba(kDefaultColor.toUInt(nullptr, 16)));
}

void ColorPickerState::set(const HsvColor &hsv)
{
    // All four components are compared, so changed fires only on a real change; the new value is
    // stored either way.
    const bool same = hsv.hue() == m_hsv.hue() && hsv.saturation() == m_hsv.saturation()
                      && hsv.value() == m_hsv.value() && hsv.alpha() == m_hsv.alpha();
    m_hsv = hsv;
    if (!same)
        emit changed();
}
