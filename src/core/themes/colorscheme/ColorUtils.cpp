/*
 * Provides the colour-science helpers behind the palettes. sRGB channels are linearised onto a
 * 0–100 scale and taken to CIE XYZ through kSrgbToXyz, and lightness L* is derived from Y through
 * labF. The inverse path goes from L* to Y and then to a grey sRGB colour. Results come back as
 * opaque ARGB integers, each channel rounded half up and clamped to 0–255.
 */
#include "ColorUtils.h"

#include <cmath>

namespace colorscience {

namespace {

// Multiplies linear RGB on the 0–100 scale; the middle row sums to 1, so white gives Y = 100.
constexpr Mat3 kSrgbToXyz{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

} // namespace

double roundHalfUp(double x)
{
    // floor(x + 0.5) misrounds values just below one half; this does not.
    const double down = std::floor(x);
    // For example, 2.5 gives 3, and -2.5 gives -2 (floor -3, difference 0.5).
    return (x - down >= 0.5) ? down + 1.0 : down;
}

int signum(double x)
{
    if (x < 0)
        return -1;
    if (x == 0)
        return 0;
    return 1;
}

double lerp(double start, double stop, double amount)
{
    return (1.0 - amount) * start + amount * stop;
}

// The bounds come before the value in the argument order.
int clampInt(int min, int max, int input)
{
    if (input < min)
        return min;
    if (input > max)
        return max;
    return input;
}

double sanitizeDegreesDouble(double degrees)
{
    // fmod keeps the sign of its input, so negatives get 360 added; for example, -30 gives 330 and
    // 725 gives 5.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

Vec3 matrixMultiply(const Vec3 &row, const Mat3 &matrix)
{
    // Treats row as a column vector: element i is the dot product of matrix row i with it.
    return {
        row[0] * matrix[0][0] + row[1] * matrix[0][1] + row[2] * matrix[0][2],
        row[0] * matrix[1][0] + row[1] * matrix[1][1] + row[2] * matrix[1][2],
        row[0] * matrix[2][0] + row[1] * matrix[2][1] + row[2] * matrix[2][2],
    };
}

uint32_t argbFromRgb(int red, int green, int blue)
{
    // Alpha is always 255, and each channel is masked to its low 8 bits, so 256 would become 0.
    // The callers in this file pass values already clamped to 0–255.
    return (255u << 24) | (uint32_t(red & 255) << 16) | (uint32_t(green & 255) << 8)
        | uint32_t(blue & 255);
}

uint32_t argbFromLinrgb(const Vec3 &linrgb)
{
    return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]),
                       delinearized(linrgb[2]));
}

Vec3 xyzFromArgb(uint32_t argb)
{
    const Vec3 rgb{linearized(redFromArgb(argb)), linearized(greenFromArgb(argb)),
                   linearized(blueFromArgb(argb))};
    return matrixMultiply(rgb, kSrgbToXyz);
}

uint32_t argbFromLstar(double lstar)
{
    // Produces a grey with the requested L*, the same component in all three channels; L* 100
    // gives Y 100, component 255, 0xffffffff.
    const int component = delinearized(yFromLstar(lstar));
    return argbFromRgb(component, component, component);
}

double lstarFromArgb(uint32_t argb)
{
    // Only Y matters for lightness; it is divided by 100 to the 0–1 scale that labF expects.
    const double y = xyzFromArgb(argb)[1];
    return 116.0 * labF(y / 100.0) - 16.0;
}

double yFromLstar(double lstar)
{
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return labF(y / 100.0) * 116.0 - 16.0;
}

double linearized(int rgbComponent)
{
    const double normalized = rgbComponent / 255.0;
    // Piecewise sRGB transfer with the result scaled to 0–100: 255 gives 100 and 0 gives 0.
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

int delinearized(double rgbComponent)
{
    const double normalized = rgbComponent / 100.0;
    double result = 0.0;
    if (normalized <= 0.0031308)
        result = normalized * 12.92;
    else
        result = 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    // Rounding half up and then clamping means linear values above 100 or below 0 still give valid
    // channels.
    return clampInt(0, 255, int(roundHalfUp(result * 255.0)));
}

Vec3 whitePointD65()
{
    // D65 white on the same 0–100 XYZ scale that xyzFromArgb produces, with Y at 100.
    return {95.047, 100.0, 108.883};
}

double labF(double t)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // Below e, the cube root gives way to a linear segment that meets it at the threshold,
    // avoiding a steep slope near zero.
    if (t > e)
        return std::pow(t, 1.0 / 3.0);
    return (kappa * t + 16.0) / 116.0;
}

double labInvf(double ft)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    const double ft3 = ft * ft * ft;
    // Inverse of labF: the same threshold applies to ft cubed, and the linear segment is undone
    // below it.
    if (ft3 > e)
        return ft3;
    return (116.0 * ft - 16.0) / kappa;
}

} // namespace colorscience
