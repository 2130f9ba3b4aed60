/*
 * Builds the registration's multipart body. Each present text field becomes a text entry, and each
 * present file path becomes an ApiFile carrying the path and its last segment as the file name;
 * absent fields are left out entirely.
 */
#include "domain/requests/RegisterRequest.h"

namespace {

void addText(ApiBody &body, const char *key, const std::optional<QString> &value)
{
    if (value)
        body.append({QString::fromLatin1(key), *value});
}

void addFile(ApiBody &body, const char *key, const std::optional<QString> &path)
{
    if (path)
        body.append({QString::fromLatin1(key), QVariant::fromValue(ApiFile{*path, RegisterRequest::fileNameOf(*path)})});
}

} // namespace

QString RegisterRequest::fileNameOf(const QString &path)
{
    // For example, "/home/a/receipt.png" gives "receipt.png", and a path with no "/" is returned
    // whole; backslashes are not treated as separators.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QCoro::Task<ApiBody> RegisterRequest::toJson() const
{
    ApiBody body;
    addText(body, "name", name);
    addText(body, "email", email);
    addText(body, "password", password);
    addText(body, "password_confirmation", passwordConfirmation);
    addText(body, "mobile_token", mobileToken);
    addText(body, "phone", phone);
    addText(body, "code", code);
    addFile(body, "money_receipt", moneyReceipt);
    addFile(body, "identification_card", identificationCard);
    co_return body;
}
