#pragma once

#include <QString>
#include <QtGlobal>

// A colour as hue, saturation and value, for the theme colour picker.
// Unlike QColor it keeps its hue for greys, black and white, so a point dragged
// to a corner of the picker's square and back keeps the hue the member chose.
class HsvColor
{
public:
    HsvColor() = default;
    // hue in degrees (wrapped into [0, 360)), saturation and value clamped to [0, 1].
    HsvColor(double hue, double saturation, double value, int alpha = 255);

    // Reads an ARGB colour. A colour without hue (grey) takes `fallbackHue`.
    static HsvColor fromArgb(quint32 argb, double fallbackHue = 0);
    // Eight lowercase hexadecimal digits, alpha first, no prefix ("ffb99250").
    static QString toHex(quint32 argb);

    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double value() const { return m_value; }
    int alpha() const { return m_alpha; }

    HsvColor withHue(double hue) const { return {hue, m_saturation, m_value, m_alpha}; }
    HsvColor withSaturationValue(double saturation, double value) const { return {m_hue, saturation, value, m_alpha}; }

    // The nearest 8-bit ARGB colour. An 8-bit colour read with fromArgb comes back unchanged.
    quint32 toArgb() const;

private:
    double m_hue = 0;
    double m_saturation = 0;
    double m_value = 0;
    int m_alpha = 255;
};
