#pragma once

#include "data/sources/api/ApiTypes.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class OneShotBody;
class QObject;

// Turning request bodies into bytes, and the masked forms written to the log.
namespace ApiEncoding {

// The JSON object of `body`, keys in the caller's order. With `masked`, secret
// fields carry "***" in place of their values (nested objects included).
QByteArray jsonObject(const ApiBody &body, bool masked = false);

// A multipart form of `body` with the given boundary: fields in order, ApiFile
// entries as file parts streamed from disk. Null with `error` set when a file
// cannot be opened.
OneShotBody *formData(const ApiBody &body, const QByteArray &boundary, QObject *parent, QString *error);
// A boundary that no field or file will contain by chance.
QByteArray newBoundary();
// The form as log lines, secrets masked and files named, never read.
QStringList formLogLines(const ApiBody &body);

// `value` with the values of secret keys replaced by "***".
QJsonValue maskJson(const QJsonValue &value);
// A reply or request body as one log line: masked JSON when it parses, else
// the text cut to a readable length.
QString bodyLogText(const QByteArray &body);

// Names of fields whose values never reach the log.
bool isSecretKey(const QString &key);

} // namespace ApiEncoding
