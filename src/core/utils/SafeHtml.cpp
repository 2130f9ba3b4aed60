/*
 * Strips markup in four regular-expression passes, each compiled once, case-insensitively, with
 * dot matching newlines: comments, then whole elements, then single tags, then attributes.
 * plainText reduces the cleaned HTML to one line of text, and isWebAddress checks a link target's
 * scheme and host.
 */
#include "core/utils/SafeHtml.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

// Elements removed with everything inside them, then single tags removed
// wherever they stand, then attributes that point at a resource.
QRegularExpression pattern(const char *text)
{
    return QRegularExpression(QLatin1String(text),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

constexpr const char *kRemovedWithContent =
    R"(<\s*(script|style|iframe|object|embed|noscript|template|svg|math)\b.*?(<\s*/\s*\1\s*>|$))";
// The optional slash removes closing forms of these tags too.
constexpr const char *kRemovedTags = R"(<\s*/?\s*(img|image|link|meta|base|source|video|audio|input|frame|frameset)\b[^>]*>)";
constexpr const char *kResourceAttributes =
    R"(\s(background|src|srcset|style|on[a-z]+)\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))";
// Comments can hide markup from the patterns above.
constexpr const char *kComments = R"(<!--.*?(-->|$))";

} // namespace

QString SafeHtml::clean(const QString &html)
{
    static const QRegularExpression comments = pattern(kComments);
    static const QRegularExpression withContent = pattern(kRemovedWithContent);
    static const QRegularExpression tags = pattern(kRemovedTags);
    static const QRegularExpression attributes = pattern(kResourceAttributes);
    QString out = html;
    // Comments go first, so markup hidden inside them never reaches the later passes.
    out.remove(comments);
    out.remove(withContent);
    out.remove(tags);
    out.remove(attributes);
    return out;
}

bool SafeHtml::isWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !address.host().isEmpty();
}

QString SafeHtml::plainText(const QString &html)
{
    // Cleaning first keeps removed elements' content out of the text; simplified() then collapses
    // white-space runs.
    return QTextDocumentFragment::fromHtml(clean(html)).toPlainText().simplified();
}
