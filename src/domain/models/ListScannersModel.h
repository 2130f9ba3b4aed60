#pragma once

#include "domain/models/ScannerModel.h"

#include <QJsonObject>
#include <QList>
#include <optional>

// One page of the scanner or product list.
struct ListScannersModel {
    // Absent when the reply has no "data".
    std::optional<QList<ScannerModel>> items;
    // "meta" → "last_page"; absent when either is absent or null.
    std::optional<qint64> lastPage;

    // Nullopt when the page does not have the shape read here.
    static std::optional<ListScannersModel> fromJson(const QJsonObject &json);
    static std::optional<ListScannersModel> fromJsonProduct(const QJsonObject &json);
};
