/*
 * Serves the QML singleton's colours from three per-role arrays: m_from (where a transition
 * starts), m_to (targets read from AppThemes) and m_shown (what the getters return). Each
 * schemeChanged signal calls refresh. Before QML has created the singleton, refresh jumps straight
 * to the targets; afterwards it animates from the colours currently shown. The animation's eased
 * 0–1 progress drives step, which blends every role and emits changed, the single notify signal of
 * every property.
 */
#include "core/themes/Theme.h"

#include "core/themes/AppColors.h"
#include "core/themes/AppThemes.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    // Linear blend per channel, alpha included: t 0 gives a and t 1 gives b. At t 0.5, black and
    // white give mid grey.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor color(const std::optional<uint32_t> &argb)
{
    return argb ? QColor::fromRgba(*argb) : QColor();
}

} // namespace

Theme::Theme()
{
    // The animation runs from 0 to 1 over changeDurationMs, and each value it produces is the
    // progress fraction passed to step.
    m_animation.setDuration(changeDurationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { step(v.toReal()); });
    // Every change of the scheme reaches every screen, covered ones included.
    connect(&AppThemes::instance(), &AppThemes::schemeChanged, this, &Theme::refresh);
    // Fills m_shown before any binding can read it; m_hasShown is still false here, so nothing
    // animates.
    applyNow();
}

Theme *Theme::instance()
{
    static Theme *theme = new Theme;
    return theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    // CppOwnership keeps the QML engine from deleting the static instance that C++ also returns.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    // From now on colours are on screen, so changes are animated.
    instance()->m_hasShown = true;
    return instance();
}

QColor Theme::divider() const
{
    // Outline at half opacity; it follows the animated outline because outline() reads m_shown.
    QColor c = outline();
    c.setAlphaF(0.5);
    return c;
}

void Theme::readTargets()
{
    const AppColorScheme &s = AppThemes::instance().currentScheme();
    m_to[Primary] = color(s.primary());
    m_to[OnPrimary] = color(s.onPrimary());
    m_to[PrimaryContainer] = color(s.primaryContainer());
    m_to[OnPrimaryContainer] = color(s.onPrimaryContainer());
    m_to[Secondary] = color(s.secondary());
    m_to[SecondaryContainer] = color(s.secondaryContainer());
    m_to[OnSecondaryContainer] = color(s.onSecondaryContainer());
    m_to[Tertiary] = color(s.tertiary());
    m_to[Background] = color(s.background());
    m_to[OnBackground] = color(s.onBackground());
    m_to[Surface] = color(s.surface());
    m_to[OnSurface] = color(s.onSurface());
    m_to[SurfaceVariant] = color(s.surfaceVariant());
    m_to[OnSurfaceVariant] = color(s.onSurfaceVariant());
    m_to[Outline] = color(s.outline());
    m_to[Error] = color(s.error());
    m_to[OnError] = color(s.onError());
    // Not a scheme role: AppColors derives it from the brightness of the same current scheme.
    m_to[BrightnessColor] = AppColors::brightnessColor();
    // Unlike the colours, dark switches at once; QML sees the new value with the next changed
    // signal.
    m_dark = s.brightness() == Brightness::dark;
}

void Theme::refresh()
{
    // Until create() has run nothing is on screen, so the new scheme is applied without animation.
    if (!m_hasShown) {
        applyNow();
        return;
    }
    m_animation.stop();
    // Stopping first and copying m_shown into m_from makes a change during a transition start from
    // the colours on screen, not from the old targets.
    std::copy(std::begin(m_shown), std::end(m_shown), std::begin(m_from));
    readTargets();
    m_animation.start();
}

void Theme::applyNow()
{
    // Stopping prevents a running animation from overwriting m_shown afterwards.
    m_animation.stop();
    readTargets();
    std::copy(std::begin(m_to), std::end(m_to), std::begin(m_shown));
    emit changed();
}

void Theme::step(qreal progress)
{
    for (int r = 0; r < RoleCount; ++r)
        m_shown[r] = mix(m_from[r], m_to[r], progress);
    emit changed();
}
