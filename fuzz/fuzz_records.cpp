// The client's JSON record readers: any bytes as a reply body. A record that is
// read must write back to JSON that reads as the same record.
#include "domain/models/UserModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!doc.isObject())
        return 0;
    const auto user = UserModel::fromJson(doc.object());
    if (user) {
        const auto again = UserModel::fromJson(user->toJson());
        if (!again || !(*again == *user))
            std::abort();
    }
    return 0;
}
