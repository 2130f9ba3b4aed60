#pragma once

#include <cstdint>

namespace colorscience {

// All tones of one CAM16 hue and chroma.
class TonalPalette
{
public:
    static TonalPalette fromHueAndChroma(double hue, double chroma);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    // tone: L* from 0 (black) to 100 (white).
    uint32_t tone(int tone) const;

private:
    TonalPalette(double hue, double chroma);

    double m_hue;
    double m_chroma;
};

} // namespace colorscience
