#pragma once

#include "data/sources/api/ApiTypes.h"

#include <QString>

// What a member sends to order an item.
struct OrderModel {
    QString name;
    QString email;
    QString phone;

    // "name", "email" and "phone", in this order, each value unchanged.
    ApiBody toJson() const;
};
