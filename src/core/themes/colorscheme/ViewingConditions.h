#pragma once

#include "ColorUtils.h"

namespace colorscience {

// The surround in which a colour is seen, with the CAM16 intermediate values
// that depend only on it, computed once.
struct ViewingConditions {
    double n;
    double aw;
    double nbb;
    double ncb;
    double c;
    double nc;
    Vec3 rgbD;
    double fl;
    double fLRoot;
    double z;

    static ViewingConditions make(const Vec3 &whitePoint, double adaptingLuminance,
                                  double backgroundLstar, double surround,
                                  bool discountingIlluminant);

    // sRGB white, a 50 L* grey background and an average surround.
    static const ViewingConditions &standard();
};

} // namespace colorscience
