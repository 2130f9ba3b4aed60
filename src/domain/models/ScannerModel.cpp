/*
 * Reads catalogue items from reply objects with three readers that share readCommon's keys, and
 * serves them to screens as display text. List pages use fromJsonIndex or fromJsonProductIndex.
 * The details page uses fromJsonShow, which also fills "is_sold", "pdf_file" and media.
 */
#include "domain/models/ScannerModel.h"

#include "core/utils/SafeHtml.h"
#include "domain/models/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <limits>

namespace {

// "price" is display text whatever the service sends: a number becomes its
// shortest decimal text, a string stays as it is.
void readPrice(const QJsonObject &json, std::optional<QString> &out)
{
    const QJsonValue value = json.value(QLatin1String("price"));
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return;
    case QJsonValue::String:
        out = value.toString();
        return;
    case QJsonValue::Double:
        // Shortest form, e.g. 12.5 becomes "12.5" and 100 becomes "100", with no padded zeros.
        out = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return;
    case QJsonValue::Bool:
        out = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return;
    // Arrays and objects become their compact JSON text, so no value of "price" can fail the read.
    case QJsonValue::Array:
        out = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        return;
    case QJsonValue::Object:
        out = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        return;
    }
}

// The keys that every reader shares.
bool readCommon(const QJsonObject &json, ScannerModel &item)
{
    // Price goes first and never fails; the other keys stop at the first one of a wrong type.
    readPrice(json, item.price);
    return JsonFields::readText(json, "name", item.name) && JsonFields::readInteger(json, "id", item.id)
           && JsonFields::readText(json, "cover_image", item.coverImage)
           && JsonFields::readText(json, "short_description", item.shortDescription);
}

bool readMedia(const QJsonObject &json, ScannerModel &item)
{
    // Emplaced first, so a missing or null "media" still leaves an empty list rather than none.
    item.media.emplace();
    const QJsonValue value = json.value(QLatin1String("media"));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isArray())
        return false;
    // One bad picture, either a non-object or one with a wrongly typed field, fails the whole
    // item.
    for (const QJsonValue &element : value.toArray()) {
        std::optional<MedialModel> picture = element.isObject() ? MedialModel::fromJson(element.toObject()) : std::nullopt;
        if (!picture)
            return false;
        item.media->append(*picture);
    }
    return true;
}

} // namespace

std::optional<ScannerModel> ScannerModel::fromJsonIndex(const QJsonObject &json)
{
    ScannerModel item;
    if (!readCommon(json, item))
        return std::nullopt;
    return item;
}

std::optional<ScannerModel> ScannerModel::fromJsonProductIndex(const QJsonObject &json)
{
    ScannerModel item;
    if (!readCommon(json, item) || !JsonFields::readBool(json, "is_sold", item.isSold))
        return std::nullopt;
    return item;
}

std::optional<ScannerModel> ScannerModel::fromJsonShow(const QJsonObject &json)
{
    ScannerModel item;
    if (!readCommon(json, item) || !JsonFields::readBool(json, "is_sold", item.isSold)
        || !JsonFields::readText(json, "pdf_file", item.pdfFile) || !readMedia(json, item))
        return std::nullopt;
    return item;
}

int ScannerModel::idOrZero() const
{
    // Negative values and values past int's range, e.g. 3000000000, give 0, the same as having no
    // identifier.
    if (!id || *id < 0 || *id > std::numeric_limits<int>::max())
        return 0;
    return int(*id);
}

QStringList ScannerModel::pictures() const
{
    QStringList urls;
    if (media) {
        for (const MedialModel &picture : *media)
            urls.append(picture.url.value_or(QString()));
    }
    return urls;
}

QString ScannerModel::descriptionHtml() const
{
    // Built from "" when the description is absent, whereas tileDescription shows "--".
    return SafeHtml::clean(shortDescriptionText());
}
