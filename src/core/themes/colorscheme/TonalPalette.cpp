#include "TonalPalette.h"

#include "Hct.h"

namespace colorscience {

TonalPalette::TonalPalette(double hue, double chroma)
    : m_hue(hue)
    , m_chroma(chroma)
{
}

TonalPalette TonalPalette::fromHueAndChroma(double hue, double chroma)
{
    return TonalPalette(hue, chroma);
}

uint32_t TonalPalette::tone(int tone) const
{
    // No cache: a scheme asks each palette for a handful of tones only once.
    return Hct::from(m_hue, m_chroma, tone).toInt();
}

} // namespace colorscience
