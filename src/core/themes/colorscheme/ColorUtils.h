#pragma once

#include <array>
#include <cstdint>

// Colour-space and small numeric helpers shared by the colour-science code.
// The arithmetic mirrors the published reference formulas operation for
// operation, because the generated schemes must match it bit for bit.
namespace colorscience {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

// Rounds half-way cases towards +infinity, as JavaScript's Math.round does.
double roundHalfUp(double x);

int signum(double x);
double lerp(double start, double stop, double amount);
int clampInt(int min, int max, int input);
double sanitizeDegreesDouble(double degrees);
Vec3 matrixMultiply(const Vec3 &row, const Mat3 &matrix);

constexpr uint32_t alphaFromArgb(uint32_t argb) { return (argb >> 24) & 0xff; }
constexpr int redFromArgb(uint32_t argb) { return int((argb >> 16) & 0xff); }
constexpr int greenFromArgb(uint32_t argb) { return int((argb >> 8) & 0xff); }
constexpr int blueFromArgb(uint32_t argb) { return int(argb & 0xff); }

uint32_t argbFromRgb(int red, int green, int blue);
// Linear RGB components are on a 0..100 scale.
uint32_t argbFromLinrgb(const Vec3 &linrgb);
Vec3 xyzFromArgb(uint32_t argb);
uint32_t argbFromLstar(double lstar);
double lstarFromArgb(uint32_t argb);
double yFromLstar(double lstar);
double lstarFromY(double y);

// sRGB transfer: 8-bit component <-> linear 0..100.
double linearized(int rgbComponent);
int delinearized(double rgbComponent);

Vec3 whitePointD65();

double labF(double t);
double labInvf(double ft);

} // namespace colorscience
