#pragma once

#include <cstdint>

namespace colorscience {

// The classic Material Design 3 baseline scheme: every role is a fixed tone
// of one of the seed's core palettes.
struct BaselineScheme {
    uint32_t primary;
    uint32_t onPrimary;
    uint32_t primaryContainer;
    uint32_t onPrimaryContainer;
    uint32_t secondary;
    uint32_t onSecondary;
    uint32_t secondaryContainer;
    uint32_t onSecondaryContainer;
    uint32_t tertiary;
    uint32_t onTertiary;
    uint32_t tertiaryContainer;
    uint32_t onTertiaryContainer;
    uint32_t error;
    uint32_t onError;
    uint32_t errorContainer;
    uint32_t onErrorContainer;
    uint32_t background;
    uint32_t onBackground;
    uint32_t surface;
    uint32_t onSurface;
    uint32_t surfaceVariant;
    uint32_t onSurfaceVariant;
    uint32_t outline;
    uint32_t outlineVariant;
    uint32_t shadow;
    uint32_t scrim;
    uint32_t inverseSurface;
    uint32_t onInverseSurface;
    uint32_t inversePrimary;

    static BaselineScheme light(uint32_t seed);
    static BaselineScheme dark(uint32_t seed);
};

} // namespace colorscience
