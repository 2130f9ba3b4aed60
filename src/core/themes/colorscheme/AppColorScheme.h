#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

enum class Brightness { light, dark };

// The client's colour scheme: a brightness and 30 ARGB colour roles. A role
// without a value is left to the toolkit's default. Immutable: a change of
// colour or brightness makes a new scheme.
class AppColorScheme
{
public:
    using Color = std::optional<uint32_t>;
    static constexpr std::size_t roleCount = 30;
    using Roles = std::array<Color, roleCount>;

    // The role names in their fixed order, which is the order of Roles.
    static constexpr std::array<std::string_view, roleCount> roleNames{
        "primary", "onPrimary", "primaryContainer", "onPrimaryContainer",
        "secondary", "onSecondary", "secondaryContainer", "onSecondaryContainer",
        "tertiary", "onTertiary", "tertiaryContainer", "onTertiaryContainer",
        "error", "onError", "errorContainer", "onErrorContainer",
        "background", "onBackground", "surface", "onSurface",
        "surfaceVariant", "onSurfaceVariant", "outline", "outlineVariant",
        "shadow", "scrim", "inverseSurface", "onInverseSurface",
        "inversePrimary", "surfaceTint",
    };

    AppColorScheme(Brightness brightness, const Roles &roles);

    // The generated Material scheme for the seed, except that primary is the
    // seed itself, surfaceTint the generated primary, and outlineVariant and
    // scrim are left unset.
    static AppColorScheme fromColor(uint32_t seed, Brightness brightness);

    Brightness brightness() const { return m_brightness; }
    const Roles &roleValues() const { return m_roles; }
    // (name, value) pairs in the fixed role order.
    std::array<std::pair<std::string_view, Color>, roleCount> roles() const;
    // Nullopt for a name that is not a role.
    static std::optional<std::size_t> roleIndex(std::string_view name);

    Color primary() const { return m_roles[0]; }
    Color onPrimary() const { return m_roles[1]; }
    Color primaryContainer() const { return m_roles[2]; }
    Color onPrimaryContainer() const { return m_roles[3]; }
    Color secondary() const { return m_roles[4]; }
    Color onSecondary() const { return m_roles[5]; }
    Color secondaryContainer() const { return m_roles[6]; }
    Color onSecondaryContainer() const { return m_roles[7]; }
    Color tertiary() const { return m_roles[8]; }
    Color onTertiary() const { return m_roles[9]; }
    Color tertiaryContainer() const { return m_roles[10]; }
    Color onTertiaryContainer() const { return m_roles[11]; }
    Color error() const { return m_roles[12]; }
    Color onError() const { return m_roles[13]; }
    Color errorContainer() const { return m_roles[14]; }
    Color onErrorContainer() const { return m_roles[15]; }
    Color background() const { return m_roles[16]; }
    Color onBackground() const { return m_roles[17]; }
    Color surface() const { return m_roles[18]; }
    Color onSurface() const { return m_roles[19]; }
    Color surfaceVariant() const { return m_roles[20]; }
    Color onSurfaceVariant() const { return m_roles[21]; }
    Color outline() const { return m_roles[22]; }
    Color outlineVariant() const { return m_roles[23]; }
    Color shadow() const { return m_roles[24]; }
    Color scrim() const { return m_roles[25]; }
    Color inverseSurface() const { return m_roles[26]; }
    Color onInverseSurface() const { return m_roles[27]; }
    Color inversePrimary() const { return m_roles[28]; }
    Color surfaceTint() const { return m_roles[29]; }

    bool operator==(const AppColorScheme &) const = default;

private:
    Brightness m_brightness;
    Roles m_roles;
};
