/*
 * Computes CAM16 hue, chroma and L* tone once from an ARGB value; from() solves to ARGB first, so
 * the stored values describe the colour reached.
 */
#include "Hct.h"

#include "Cam16.h"
#include "ColorUtils.h"
#include "HctSolver.h"

namespace colorscience {

Hct::Hct(uint32_t argb)
    : m_argb(argb)
{
    const Cam16 cam = Cam16::fromInt(argb);
    m_hue = cam.hue;
    m_chroma = cam.chroma;
    m_tone = lstarFromArgb(argb);
}

Hct Hct::from(double hue, double chroma, double tone)
{
    return Hct(HctSolver::solveToInt(hue, chroma, tone));
}

Hct Hct::fromInt(uint32_t argb)
{
    return Hct(argb);
}

} // namespace colorscience
