/*
 * Converts between 8-bit ARGB and a hue, saturation and value form whose constructor normalises
 * every input. fromArgb and toArgb use the standard hexcone formulas. fromArgb takes a
 * caller-supplied hue when the colour has none, so the picker keeps its hue across greys.
 */
#include "core/themes/HsvColor.h"

#include <algorithm>
#include <cmath>

namespace {

int channel(double unit)
{
    // Scales a unit channel to 0–255 with rounding, clamped in case rounding pushes it slightly
    // outside [0, 1].
    return std::clamp(int(std::lround(unit * 255.0)), 0, 255);
}

} // namespace

// Non-finite inputs become 0, and the hue wraps through a double fmod; for example, -30 gives -30
// + 360 = 330, and 725 gives 5.
HsvColor::HsvColor(double hue, double saturation, double value, int alpha)
    : m_hue(std::isfinite(hue) ? std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) : 0.0)
    , m_saturation(std::isfinite(saturation) ? std::clamp(saturation, 0.0, 1.0) : 0.0)
    , m_value(std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0)
    , m_alpha(std::clamp(alpha, 0, 255))
{
    // fmod of a value just below zero can round up to 360 itself.
    if (m_hue >= 360.0)
        m_hue = 0.0;
}

HsvColor HsvColor::fromArgb(quint32 argb, double fallbackHue)
{
    const double r = ((argb >> 16) & 0xff) / 255.0;
    const double g = ((argb >> 8) & 0xff) / 255.0;
    const double b = (argb & 0xff) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;

    // When delta is 0 (grey, black or white) there is no hue, so fallbackHue stands; the
    // constructor still wraps it.
    double hue = fallbackHue;
    if (delta > 0) {
        // The largest channel picks the hue arc. For pure green 0xff00ff00, max == g, so (0 - 0) /
        // 1 + 2 = 2 and the hue is 120. On a tie, red is tested first.
        if (max == r)
            hue = 60.0 * std::fmod((g - b) / delta + 6.0, 6.0);
        else if (max == g)
            hue = 60.0 * ((b - r) / delta + 2.0);
        else
            hue = 60.0 * ((r - g) / delta + 4.0);
    }
    // Black (max 0) gets saturation 0 instead of a division by zero.
    const double saturation = max > 0 ? delta / max : 0.0;
    return {hue, saturation, max, int(argb >> 24)};
}

QString HsvColor::toHex(quint32 argb)
{
    // Zero-padded to eight lowercase digits; for example, 0x00ff0000 gives "00ff0000".
    return QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0'));
}

quint32 HsvColor::toArgb() const
{
    const double chroma = m_value * m_saturation;
    // The sector lies in [0, 6) because the hue stays below 360. int(sector) picks the arc, and x
    // is the middle channel. For hue 120 with saturation and value 1, sector is 2 and x is 0,
    // which gives 0xff00ff00.
    const double sector = m_hue / 60.0;
    const double x = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (int(sector) % 6) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
    }
    // m lifts all three channels so that the largest of them equals the value.
    const double m = m_value - chroma;
    return quint32(m_alpha) << 24 | quint32(channel(r + m)) << 16 | quint32(channel(g + m)) << 8
           | quint32(channel(b + m));
}
