#pragma once

#include "TonalPalette.h"

#include <cstdint>

namespace colorscience {

// The six palettes that every role of a scheme is drawn from, derived from
// the hue and chroma of one seed colour.
struct CorePalette {
    TonalPalette a1;    // primary
    TonalPalette a2;    // secondary
    TonalPalette a3;    // tertiary
    TonalPalette n1;    // neutral
    TonalPalette n2;    // neutral variant
    TonalPalette error;

    static CorePalette of(uint32_t argb);
};

} // namespace colorscience
