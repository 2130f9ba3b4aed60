/*
 * Turns a details reply into renditions in two steps: decodeBody() makes text from the bytes using
 * the charset of the Content-Type, then read() parses that text as JSON and walks its "files"
 * list, using renditionNumber() to turn each label into a quality and skipping entries that give
 * 0.
 */
#include "data/sources/vimeo/VimeoQualityReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace VimeoQualityReader {

namespace {

QByteArray charsetOf(const QByteArray &contentType)
{
    // The first part is the media type and parameters follow; example: "application/json;
    // Charset=\"utf-8\"" yields utf-8, the name matched in any case and the quotes removed.
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq < 0 || part.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

QString decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            QString text = decoder.decode(body);
            if (!decoder.hasError())
                return text;
        }
    }
    // Latin-1 maps every byte to one character, so this fallback cannot fail.
    return QString::fromLatin1(body);
}

int renditionNumber(const QString &rendition)
{
    // Example: "720p" gives 720, "1080" with no p gives 1080, and "adaptive" gives "ada" and so 0.
    const QString head = rendition.section(QLatin1Char('p'), 0, 0);
    bool ok = false;
    const int number = head.trimmed().toInt(&ok, 10);
    return ok ? number : 0;
}

VimeoQualities read(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return {{}, QStringLiteral("the reply is not JSON (%1 at offset %2)").arg(error.errorString()).arg(error.offset)};
    const QJsonValue files = doc.object().value(QLatin1String("files"));
    // A top-level array or scalar gives an empty object, so it also fails here.
    if (!doc.isObject() || !files.isArray())
        return {{}, QStringLiteral("the reply has no \"files\" list")};

    QList<VideoQalityUrl> list;
    const QJsonArray entries = files.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!entries[i].isObject())
            return {{}, QStringLiteral("file %1 is not an object").arg(i)};
        const QJsonObject file = entries[i].toObject();
        const QJsonValue rendition = file.value(QLatin1String("rendition"));
        // A JSON null reads as an absent label.
        if (!rendition.isString() && !rendition.isUndefined() && !rendition.isNull())
            return {{}, QStringLiteral("the \"rendition\" of file %1 is not text").arg(i)};
        // An absent or null rendition reads as "0" and so is skipped like an unnumbered one.
        const int quality = renditionNumber(rendition.isString() ? rendition.toString() : QStringLiteral("0"));
        // Skipped before the link check, so a bad link on an unnumbered entry does not fail the
        // read.
        if (quality == 0)
            continue;
        const QJsonValue link = file.value(QLatin1String("link"));
        if (!link.isString())
            return {{}, QStringLiteral("the \"link\" of file %1 (%2p) is not text").arg(i).arg(quality)};
        list.append({quality, link.toString()});
    }
    return {list, {}};
}

} // namespace VimeoQualityReader
