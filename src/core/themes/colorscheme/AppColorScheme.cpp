/*
 * Builds the app's 30-role scheme from a seed by taking the Material baseline for the chosen
 * brightness and remapping some roles. It also offers lookup by role name. Values are stored in
 * the order of roleNames, so index i names and holds the same role everywhere.
 */
#include "AppColorScheme.h"

#include "BaselineScheme.h"

AppColorScheme::AppColorScheme(Brightness brightness, const Roles &roles)
    : m_brightness(brightness)
    , m_roles(roles)
{
}

AppColorScheme AppColorScheme::fromColor(uint32_t seed, Brightness brightness)
{
    using colorscience::BaselineScheme;
    // Light and dark differ only in which baseline tones are chosen from the same seed palettes.
    // The brace list below is positional: it must stay in roleNames order, since an entry out of
    // place silently moves a colour to another role.
    const BaselineScheme g = brightness == Brightness::light ? BaselineScheme::light(seed)
                                                             : BaselineScheme::dark(seed);
    // The seed is shown as chosen, whatever its lightness; the on-colours stay
    // those generated for g.primary, which surfaceTint keeps.
    return AppColorScheme(brightness, {
        seed, g.onPrimary, g.primaryContainer, g.onPrimaryContainer,
        g.secondary, g.onSecondary, g.secondaryContainer, g.onSecondaryContainer,
        g.tertiary, g.onTertiary, g.tertiaryContainer, g.onTertiaryContainer,
        g.error, g.onError, g.errorContainer, g.onErrorContainer,
        g.background, g.onBackground, g.surface, g.onSurface,
        g.surfaceVariant, g.onSurfaceVariant, g.outline, std::nullopt,
        g.shadow, std::nullopt, g.inverseSurface, g.onInverseSurface,
        g.inversePrimary, g.primary,
    });
}

std::array<std::pair<std::string_view, AppColorScheme::Color>, AppColorScheme::roleCount>
AppColorScheme::roles() const
{
    // Pairs each name with its value by shared index.
    std::array<std::pair<std::string_view, Color>, roleCount> result;
    for (std::size_t i = 0; i < roleCount; ++i)
        result[i] = {roleNames[i], m_roles[i]};
    return result;
}

std::optional<std::size_t> AppColorScheme::roleIndex(std::string_view name)
{
    // Linear, exact and case-sensitive search over the 30 names; "surfaceTint" gives 29,
    // "SurfaceTint" gives nullopt.
    for (std::size_t i = 0; i < roleCount; ++i) {
        if (roleNames[i] == name)
            return i;
    }
    return std::nullopt;
}
