#pragma once

#include "ColorUtils.h"
#include "ViewingConditions.h"

#include <cstdint>

namespace colorscience {

// A colour's appearance in the CAM16 model; hue and chroma are what the
// palettes are built from.
struct Cam16 {
    double hue;
    double chroma;
    double j;
    double q;
    double m;
    double s;
    double jstar;
    double astar;
    double bstar;

    static Cam16 fromInt(uint32_t argb);
    static Cam16 fromIntInViewingConditions(uint32_t argb, const ViewingConditions &conditions);

    static const Mat3 &xyzToCam16Rgb();
};

} // namespace colorscience
