#include "CorePalette.h"

#include "Hct.h"

#include <algorithm>

namespace colorscience {

CorePalette CorePalette::of(uint32_t argb)
{
    const Hct hct = Hct::fromInt(argb);
    const double hue = hct.hue();
    const double chroma = hct.chroma();
    // The primary palette is kept colourful even for a grey seed.
    return {
        TonalPalette::fromHueAndChroma(hue, std::max(48.0, chroma)),
        TonalPalette::fromHueAndChroma(hue, 16),
        TonalPalette::fromHueAndChroma(hue + 60, 24),
        TonalPalette::fromHueAndChroma(hue, 4),
        TonalPalette::fromHueAndChroma(hue, 8),
        TonalPalette::fromHueAndChroma(25, 84),
    };
}

} // namespace colorscience
