#include "BaselineScheme.h"

#include "CorePalette.h"

namespace colorscience {

BaselineScheme BaselineScheme::light(uint32_t seed)
{
    const CorePalette p = CorePalette::of(seed);
    return {
        p.a1.tone(40), p.a1.tone(100), p.a1.tone(90), p.a1.tone(10),
        p.a2.tone(40), p.a2.tone(100), p.a2.tone(90), p.a2.tone(10),
        p.a3.tone(40), p.a3.tone(100), p.a3.tone(90), p.a3.tone(10),
        p.error.tone(40), p.error.tone(100), p.error.tone(90), p.error.tone(10),
        p.n1.tone(99), p.n1.tone(10), // background, onBackground
        p.n1.tone(99), p.n1.tone(10), // surface, onSurface
        p.n2.tone(90), p.n2.tone(30), // surfaceVariant, onSurfaceVariant
        p.n2.tone(50), p.n2.tone(80), // outline, outlineVariant
        p.n1.tone(0), p.n1.tone(0),   // shadow, scrim
        p.n1.tone(20), p.n1.tone(95), // inverseSurface, onInverseSurface
        p.a1.tone(80),                // inversePrimary
    };
}

BaselineScheme BaselineScheme::dark(uint32_t seed)
{
    const CorePalette p = CorePalette::of(seed);
    return {
        p.a1.tone(80), p.a1.tone(20), p.a1.tone(30), p.a1.tone(90),
        p.a2.tone(80), p.a2.tone(20), p.a2.tone(30), p.a2.tone(90),
        p.a3.tone(80), p.a3.tone(20), p.a3.tone(30), p.a3.tone(90),
        // The baseline gives onErrorContainer the error tone itself, not 90.
        p.error.tone(80), p.error.tone(20), p.error.tone(30), p.error.tone(80),
        p.n1.tone(10), p.n1.tone(90), // background, onBackground
        p.n1.tone(10), p.n1.tone(90), // surface, onSurface
        p.n2.tone(30), p.n2.tone(80), // surfaceVariant, onSurfaceVariant
        p.n2.tone(60), p.n2.tone(30), // outline, outlineVariant
        p.n1.tone(0), p.n1.tone(0),   // shadow, scrim
        p.n1.tone(90), p.n1.tone(20), // inverseSurface, onInverseSurface
        p.a1.tone(40),                // inversePrimary
    };
}

} // namespace colorscience
