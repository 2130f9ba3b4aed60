#pragma once

#include <cstdint>

namespace colorscience {

// Finds the sRGB colour with a given CAM16 hue and chroma and L* tone; when
// the chroma is out of gamut, the most chromatic colour of that hue and tone.
namespace HctSolver {
uint32_t solveToInt(double hueDegrees, double chroma, double lstar);
}

} // namespace colorscience
