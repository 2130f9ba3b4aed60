#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// A file entry of a multipart form: the file is streamed from `path`; the part's
// file name is `fileName`.
struct ApiFile {
    QString path;
    QString fileName;
};
Q_DECLARE_METATYPE(ApiFile)

// A request body whose entries keep the order they were added in (JSON objects
// and form fields alike). Values are texts, numbers, booleans, null (an invalid
// QVariant) or, in forms only, ApiFile.
using ApiBody = QList<std::pair<QString, QVariant>>;

// A reply as the operations yield it: the HTTP status, the reply headers and the
// decoded JSON body (undefined when the body was not JSON).
struct ApiReply {
    int status = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QJsonValue data;
};
