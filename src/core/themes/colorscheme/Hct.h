#pragma once

#include <cstdint>

namespace colorscience {

// A colour by CAM16 hue and chroma and L* tone, always held as the sRGB
// colour it resolves to (so chroma may be lower than asked for).
class Hct
{
public:
    static Hct from(double hue, double chroma, double tone);
    static Hct fromInt(uint32_t argb);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double tone() const { return m_tone; }
    uint32_t toInt() const { return m_argb; }

private:
    explicit Hct(uint32_t argb);

    double m_hue = 0;
    double m_chroma = 0;
    double m_tone = 0;
    uint32_t m_argb = 0;
};

} // namespace colorscience
