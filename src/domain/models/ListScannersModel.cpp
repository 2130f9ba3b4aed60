/*
 * Reads one list page from a reply object: "data" must be an array of items and "meta" →
 * "last_page" a whole number. Both list kinds share readPage and differ only in the item reader
 * passed in. Any part of the wrong shape fails the whole page.
 */
#include "domain/models/ListScannersModel.h"

#include "domain/models/JsonFields.h"

#include <QJsonArray>

namespace {

using Reader = std::optional<ScannerModel> (*)(const QJsonObject &);

std::optional<ListScannersModel> readPage(const QJsonObject &json, Reader read)
{
    ListScannersModel page;
    const QJsonValue data = json.value(QLatin1String("data"));
    if (!data.isUndefined() && !data.isNull()) {
        if (!data.isArray())
            return std::nullopt;
        // Emplaced before the loop, so "data": [] gives a present but empty list, while a missing
        // or null "data" leaves items absent.
        page.items.emplace();
        for (const QJsonValue &element : data.toArray()) {
            // A non-object element, or one its reader rejects, ends the read with nullopt, so no
            // partial page comes back.
            std::optional<ScannerModel> item = element.isObject() ? read(element.toObject()) : std::nullopt;
            if (!item)
                return std::nullopt;
            page.items->append(std::move(*item));
        }
    }
    const QJsonValue meta = json.value(QLatin1String("meta"));
    if (!meta.isUndefined() && !meta.isNull()) {
        if (!meta.isObject() || !JsonFields::readInteger(meta.toObject(), "last_page", page.lastPage))
            return std::nullopt;
    }
    return page;
}

} // namespace

std::optional<ListScannersModel> ListScannersModel::fromJson(const QJsonObject &json)
{
    return readPage(json, &ScannerModel::fromJsonIndex);
}

std::optional<ListScannersModel> ListScannersModel::fromJsonProduct(const QJsonObject &json)
{
    return readPage(json, &ScannerModel::fromJsonProductIndex);
}
