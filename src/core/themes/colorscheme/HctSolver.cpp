/*
 * Solves hue, chroma and tone to one sRGB colour. Near-zero chroma and extreme tones go straight
 * to a grey of that L*. Otherwise the tone becomes a luminance Y, and a Newton search on CAM16 J
 * looks for the exact colour. If that leaves the gamut, the cut of the constant-Y plane through
 * the RGB cube is searched for two points that bracket the hue. The bracket is then narrowed plane
 * by plane using the lazily built critical-plane table.
 */
#include "HctSolver.h"

#include "ColorUtils.h"
#include "ViewingConditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace colorscience {

namespace {

constexpr double kPi = std::numbers::pi;

// Linear sRGB (0..100) to CAM16 cone responses, already scaled by the
// standard viewing conditions' discount and luminance adaptation, and back.
constexpr Mat3 kScaledDiscountFromLinrgb{{
    {0.001200833568784504, 0.002389694492170889, 0.0002795742885861124},
    {0.0005891086651375999, 0.0029785502573438758, 0.0003270666104008398},
    {0.00010146692491640572, 0.0005364214359186694, 0.0032979401770712076},
}};

constexpr Mat3 kLinrgbFromScaledDiscount{{
    {1373.2198709594231, -1100.4251190754821, -7.278681089101213},
    {-271.815969077903, 559.6580465940733, -32.46047482791194},
    {1.9622899599665666, -57.173814538844006, 308.7233197812385},
}};

constexpr Vec3 kYFromLinrgb{0.2126, 0.7152, 0.0722};

// Linear values half-way between consecutive 8-bit sRGB components: crossing
// one changes the rounded colour, so bisection stops at them.
const std::array<double, 255> &criticalPlanes()
{
    // Built on first use. For i = 0: normalized = 0.5/255 ≈ 0.00196, which is on the linear
    // branch, giving about 0.0152.
    static const std::array<double, 255> planes = [] {
        std::array<double, 255> result{};
        for (int i = 0; i < 255; ++i) {
            const double normalized = (i + 0.5) / 255.0;
            result[std::size_t(i)] = normalized <= 0.040449936
                ? normalized / 12.92 * 100.0
                : std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
        }
        return result;
    }();
    return planes;
}

double sanitizeRadians(double angle)
{
    // Adding 8π keeps the dividend positive for angles above -8π, since fmod keeps the dividend's
    // sign; results fall in [0, 2π).
    return std::fmod(angle + kPi * 8, kPi * 2);
}

// Inverse sRGB transfer left unrounded, so critical-plane indices can be found from it; 100 maps
// to 255.
double trueDelinearized(double rgbComponent)
{
    const double normalized = rgbComponent / 100.0;
    double delinearized = 0.0;
    if (normalized <= 0.0031308)
        delinearized = normalized * 12.92;
    else
        delinearized = 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return delinearized * 255.0;
}

double chromaticAdaptation(double component)
{
    const double af = std::pow(std::fabs(component), 0.42);
    // The sign is restored by signum, and the magnitude stays below 400 however large the input.
    return signum(component) * 400.0 * af / (af + 27.13);
}

double hueOf(const Vec3 &linrgb)
{
    const Vec3 scaledDiscount = matrixMultiply(linrgb, kScaledDiscountFromLinrgb);
    const double rA = chromaticAdaptation(scaledDiscount[0]);
    const double gA = chromaticAdaptation(scaledDiscount[1]);
    const double bA = chromaticAdaptation(scaledDiscount[2]);
    // Opponent coordinates a and b; atan2 returns the hue in radians within (-π, π].
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

bool areInCyclicOrder(double a, double b, double c)
{
    // True when b lies strictly between a and c going the increasing-angle way round from a; with
    // a=0.1, b=0.5 and c=1, 0.4 < 0.9 holds.
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

double intercept(double source, double mid, double target)
{
    // Divides by zero when source equals target, so bisectToLimit skips axes where both ends
    // match.
    return (mid - source) / (target - source);
}

Vec3 lerpPoint(const Vec3 &source, double t, const Vec3 &target)
{
    return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
            source[2] + (target[2] - source[2]) * t};
}

Vec3 setCoordinate(const Vec3 &source, double coordinate, const Vec3 &target, int axis)
{
    const double t = intercept(source[std::size_t(axis)], coordinate, target[std::size_t(axis)]);
    return lerpPoint(source, t, target);
}

bool isBounded(double x)
{
    return 0.0 <= x && x <= 100.0;
}

// Valid points never have a negative coordinate, so callers test only the first component against
// this marker.
constexpr Vec3 kNone{-1.0, -1.0, -1.0};

// The nth of the 12 edges of the RGB cube cut by the plane of luminance y;
// kNone when the plane misses that edge.
Vec3 nthVertex(double y, int n)
{
    const double kR = kYFromLinrgb[0];
    const double kG = kYFromLinrgb[1];
    const double kB = kYFromLinrgb[2];
    // Edges 0–3 vary r, 4–7 vary g, 8–11 vary b. For n=5, b=0 and r=100, so g=(y−21.26)/0.7152;
    // for y=50 that is about 40.18.
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double g = coordA;
        const double b = coordB;
        const double r = (y - g * kG - b * kB) / kR;
        return isBounded(r) ? Vec3{r, g, b} : kNone;
    }
    if (n < 8) {
        const double b = coordA;
        const double r = coordB;
        const double g = (y - r * kR - b * kB) / kG;
        return isBounded(g) ? Vec3{r, g, b} : kNone;
    }
    const double r = coordA;
    const double g = coordB;
    const double b = (y - r * kR - g * kG) / kB;
    return isBounded(b) ? Vec3{r, g, b} : kNone;
}

std::pair<Vec3, Vec3> bisectToSegment(double y, double targetHue)
{
    // The first vertex found seeds both ends, and `uncut` lets the second replace one end
    // unconditionally. After that only vertices whose hue lies between the two ends tighten the
    // bracket, on whichever side keeps targetHue inside.
    Vec3 left = kNone;
    Vec3 right = left;
    double leftHue = 0.0;
    double rightHue = 0.0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const Vec3 mid = nthVertex(y, n);
        if (mid[0] < 0)
            continue;
        const double midHue = hueOf(mid);
        if (!initialized) {
            left = mid;
            right = mid;
            leftHue = midHue;
            rightHue = midHue;
            initialized = true;
            continue;
        }
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

Vec3 midpoint(const Vec3 &a, const Vec3 &b)
{
    return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
}

int criticalPlaneBelow(double x)
{
    return int(std::floor(x - 0.5));
}

int criticalPlaneAbove(double x)
{
    return int(std::ceil(x - 0.5));
}

Vec3 bisectToLimit(double y, double targetHue)
{
    auto [left, right] = bisectToSegment(y, targetHue);
    double leftHue = hueOf(left);
    for (int axis = 0; axis < 3; ++axis) {
        const auto ax = std::size_t(axis);
        // Nothing to bisect on an axis where both ends agree.
        if (left[ax] == right[ax])
            continue;
        // The span is widened to whole planes outside both ends. For an ascending coordinate of
        // 10.7, floor(10.2)=10 is below and ceil(10.2)=11 is above, at 10.5 and 11.5.
        int lPlane = -1;
        int rPlane = 255;
        if (left[ax] < right[ax]) {
            lPlane = criticalPlaneBelow(trueDelinearized(left[ax]));
            rPlane = criticalPlaneAbove(trueDelinearized(right[ax]));
        } else {
            lPlane = criticalPlaneAbove(trueDelinearized(left[ax]));
            rPlane = criticalPlaneBelow(trueDelinearized(right[ax]));
        }
        // 255 planes are halved to adjacency in at most 8 steps, since 2^8 = 256.
        for (int i = 0; i < 8; ++i) {
            if (std::abs(rPlane - lPlane) <= 1)
                break;
            // While the gap exceeds 1, the floored average lies strictly between the two planes.
            const int mPlane = int(std::floor((lPlane + rPlane) / 2.0));
            const double midPlaneCoordinate = criticalPlanes()[std::size_t(mPlane)];
            const Vec3 mid = setCoordinate(left, midPlaneCoordinate, right, axis);
            const double midHue = hueOf(mid);
            // The end replaced is the one that keeps targetHue between leftHue and the new point.
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return midpoint(left, right);
}

double inverseChromaticAdaptation(double adapted)
{
    const double adaptedAbs = std::fabs(adapted);
    // Negative ratios clamp to 0, giving a zero component instead of NaN from pow.
    const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// Newton iteration on J for the exact colour; 0 when it leaves the gamut.
uint32_t findResultByJ(double hueRadians, double chroma, double y)
{
    // Starting guess: for L* 50, Y ≈ 18.42, so sqrt(Y)·11 ≈ 47.2.
    double j = std::sqrt(y) * 11.0;
    const ViewingConditions &vc = ViewingConditions::standard();
    const double tInnerCoeff = 1 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int iterationRound = 0; iterationRound < 5; ++iterationRound) {
        const double jNormalized = j / 100.0;
        // Zero chroma or J gives alpha 0, which avoids dividing by sqrt(0).
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        const double gamma =
            23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled{inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                          inverseChromaticAdaptation(bA)};
        const Vec3 linrgb = matrixMultiply(scaled, kLinrgbFromScaledDiscount);
        // A negative component or non-positive luminance means this J is out of gamut; 0 sends the
        // caller to bisection.
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0)
            return 0;
        const double fnj = kYFromLinrgb[0] * linrgb[0] + kYFromLinrgb[1] * linrgb[1]
            + kYFromLinrgb[2] * linrgb[2];
        if (fnj <= 0)
            return 0;
        // Accepted within 0.002 of the target Y, or on the fifth round, provided no component
        // exceeds 100 by more than 0.01.
        if (iterationRound == 4 || std::fabs(fnj - y) < 0.002) {
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01)
                return 0;
            return argbFromLinrgb(linrgb);
        }
        // Newton's method, with 2 * fn(j) / j standing in for fn'(j).
        j = j - (fnj - y) * j / (2 * fnj);
    }
    return 0;
}

} // namespace

uint32_t HctSolver::solveToInt(double hueDegrees, double chroma, double lstar)
{
    // For example, chroma 0 at tone 50 yields the grey of L* 50 with no search.
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999)
        return argbFromLstar(lstar);
    hueDegrees = sanitizeDegreesDouble(hueDegrees);
    const double hueRadians = hueDegrees / 180 * kPi;
    // Y is on the same 0..100 scale as linear RGB, which both searches compare it against.
    const double y = yFromLstar(lstar);
    const uint32_t exactAnswer = findResultByJ(hueRadians, chroma, y);
    if (exactAnswer != 0)
        return exactAnswer;
    // The bracket's midpoint lies on the cube's surface, at the chosen luminance, as close to the
    // hue as the planes allow.
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

} // namespace colorscience
