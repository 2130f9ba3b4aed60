/*
 * Builds the font for each text kind in the "sarvexi" family from a size and weight set per kind,
 * and lets positive numbers passed from QML replace them. The singleton instance is made once and
 * kept in C++ ownership, so the QML engine does not delete it.
 */
#include "TextStyleEnum.h"

#include <QJSEngine>

#include <optional>

namespace {

struct KindStyle
{
    int pixelSize;
    QFont::Weight weight;
};

KindStyle styleOf(int kind)
{
    switch (kind) {
    case TextStyleEnum::title:
        return {22, QFont::Medium};
    case TextStyleEnum::caption:
        return {12, QFont::Light};
    default:
        // normal and any unknown kind share this style.
        return {15, QFont::Medium};
    }
}

// A number that QML passed, or nothing for undefined/null/non-numbers.
std::optional<double> numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Zero and negative numbers also count as absent, so a size of 0 keeps the kind's own size.
    if (!ok || number <= 0)
        return std::nullopt;
    return number;
}

} // namespace

TextStyleEnum *TextStyleEnum::create(QQmlEngine *, QJSEngine *)
{
    static TextStyleEnum *styles = new TextStyleEnum;
    QJSEngine::setObjectOwnership(styles, QJSEngine::CppOwnership);
    return styles;
}

QFont TextStyleEnum::font(int kind, const QVariant &fontSize, const QVariant &fontWeight)
{
    const KindStyle base = styleOf(kind);
    QFont f(QStringLiteral("sarvexi"));
    f.setPixelSize(base.pixelSize);
    f.setWeight(base.weight);
    if (const auto size = numberOf(fontSize))
        f.setPixelSize(qRound(*size));
    // The weight is rounded and clamped to 1..1000; e.g. 650.4 becomes 650.
    if (const auto weight = numberOf(fontWeight))
        f.setWeight(static_cast<QFont::Weight>(qBound(1, qRound(*weight), 1000)));
    return f;
}
