/*
 * Parses an appcast with a streaming XML reader: the first element must be rss, each
 * non-namespaced item gathers version, title, notes and enclosure into an ItemReader, and on its
 * end tag the item is kept only if usable(). versionParts() turns a version into four numbers,
 * which compareVersions() compares part by part and newestAbove() uses to pick the offer.
 */
#include "data/sources/update/AppcastFeed.h"

#include <QStringList>
#include <algorithm>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

namespace {

constexpr auto kSparkleNs = "http://www.andymatuschak.org/xml-namespaces/sparkle";

std::optional<QList<quint32>> versionParts(const QString &text)
{
    // Example: " 1.2.3+45 " gives core "1.2.3" and parts [1, 2, 3, 0]; "1..2", "1.x" or five
    // pieces give nullopt.
    const QString core = text.trimmed().section(QLatin1Char('+'), 0, 0);
    const QStringList pieces = core.split(QLatin1Char('.'));
    if (core.isEmpty() || pieces.size() > 4)
        return std::nullopt;
    QList<quint32> parts;
    for (const QString &piece : pieces) {
        bool ok = false;
        // At most nine ASCII digits, so the number fits in 32 bits and digits from other scripts
        // are refused.
        if (piece.isEmpty() || piece.size() > 9 || !std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
            return std::nullopt;
        parts.append(piece.toUInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    while (parts.size() < 4)
        parts.append(0);
    return parts;
}

QString plainNotes(const QString &text)
{
    // Notes may be HTML; only their text is kept, so nothing in them can load or run.
    const QString trimmed = text.trimmed();
    if (!trimmed.contains(QLatin1Char('<')))
        return trimmed;
    QString html = trimmed;
    // The plain text of a list loses its markers; keep them visible.
    html.replace(QLatin1String("<li>"), QStringLiteral("<li>\u2022 "), Qt::CaseInsensitive);
    return QTextDocumentFragment::fromHtml(html).toPlainText().trimmed();
}

struct ItemReader {
    AppcastItem item;
    bool hasEnclosure = false;

    void readEnclosure(const QXmlStreamAttributes &attributes)
    {
        hasEnclosure = true;
        item.url = QUrl(attributes.value(QLatin1String("url")).toString(), QUrl::StrictMode);
        bool ok = false;
        // A missing or non-numeric length becomes 0, which usable() rejects.
        item.length = attributes.value(QLatin1String("length")).toLongLong(&ok);
        if (!ok)
            item.length = 0;
        // Invalid base64 decodes to empty, which fails the 64-byte check in usable().
        item.signature = QByteArray::fromBase64(attributes.value(QLatin1String(kSparkleNs), QLatin1String("edSignature")).toLatin1(),
                                                QByteArray::AbortOnBase64DecodingErrors);
        const auto version = attributes.value(QLatin1String(kSparkleNs), QLatin1String("version"));
        // The attribute only fills an empty version; a version element read later overwrites it,
        // so the element wins in either order.
        if (!version.isEmpty() && item.version.isEmpty())
            item.version = version.toString().trimmed();
    }

    bool usable() const
    {
        return hasEnclosure && versionParts(item.version) && item.url.isValid() && !item.url.isRelative() && item.length > 0
            && item.signature.size() == 64;
    }
};

} // namespace

namespace AppcastFeed {

std::variant<QList<AppcastItem>, QString> parse(const QByteArray &document)
{
    if (document.size() > maxBytes)
        return QStringLiteral("The update feed is too large.");
    if (document.trimmed().isEmpty())
        return QStringLiteral("The update feed is empty.");
    QXmlStreamReader xml(document);
    QList<AppcastItem> items;
    bool sawRss = false;
    std::optional<ItemReader> current;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // The whole feed is refused at the DTD, even if a valid rss element follows.
        if (token == QXmlStreamReader::DTD)
            return QStringLiteral("The update feed declares a document type, which is not accepted.");
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            const bool sparkle = xml.namespaceUri() == QLatin1String(kSparkleNs);
            if (!sawRss) {
                if (name != QLatin1String("rss"))
                    return QStringLiteral("The update feed is not an RSS document.");
                sawRss = true;
            } else if (name == QLatin1String("item") && !sparkle) {
                // An item opened inside another discards the unfinished one.
                current.emplace();
            } else if (current && name == QLatin1String("enclosure")) {
                current->readEnclosure(xml.attributes());
            } else if (current && sparkle && name == QLatin1String("version")) {
                // readElementText() consumes through the end tag, so no EndElement for these
                // children reaches the loop.
                current->item.version = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            } else if (current && !sparkle && name == QLatin1String("title")) {
                current->item.title = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            } else if (current && !sparkle && name == QLatin1String("description")) {
                current->item.notes = plainNotes(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            }
        } else if (token == QXmlStreamReader::EndElement && current && xml.name() == QLatin1String("item")) {
            // Unusable items are dropped without error; the feed still parses, possibly to an
            // empty list.
            if (current->usable())
                items.append(current->item);
            current.reset();
        }
    }
    if (xml.hasError())
        return QStringLiteral("The update feed is not well-formed XML.");
    if (!sawRss)
        return QStringLiteral("The update feed is not an RSS document.");
    return items;
}

std::optional<AppcastItem> newestAbove(const QList<AppcastItem> &items, const QString &current, const QString &skipped)
{
    // Example: current "1.2", items "1.3" and "1.4", skipped "1.4" gives 1.3; an item equal to
    // current is never offered.
    if (!versionParts(current))
        return std::nullopt;
    std::optional<AppcastItem> best;
    for (const AppcastItem &item : items) {
        // An unparsable item version compares as 0 and is passed over.
        if (compareVersions(item.version, current).value_or(0) <= 0)
            continue;
        // A skipped value that is not a version never matches, since nullopt does not equal 0.
        if (!skipped.isEmpty() && compareVersions(item.version, skipped) == 0)
            continue;
        // Strictly greater, so of two equal versions the first listed is kept.
        if (!best || compareVersions(item.version, best->version).value_or(0) > 0)
            best = item;
    }
    return best;
}

std::optional<int> compareVersions(const QString &a, const QString &b)
{
    const auto left = versionParts(a);
    const auto right = versionParts(b);
    if (!left || !right)
        return std::nullopt;
    // Both sides are padded to four parts, so "1.2" equals "1.2.0".
    for (int i = 0; i < 4; ++i) {
        if ((*left)[i] != (*right)[i])
            return (*left)[i] < (*right)[i] ? -1 : 1;
    }
    return 0;
}

} // namespace AppcastFeed
