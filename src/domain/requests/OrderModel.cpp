/*
 * Builds the order request body from the member's name, email and phone.
 */
#include "domain/requests/OrderModel.h"

ApiBody OrderModel::toJson() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("email"), email}, {QStringLiteral("phone"), phone}};
}
