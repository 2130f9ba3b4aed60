/*
 * Turns request bodies (ApiBody key/value pairs) into compact JSON or a streamed multipart form,
 * and produces log text in which secret fields read "***". Whether a field is secret depends only
 * on its key name, through isSecretKey, and both the JSON writer and maskJson check it at every
 * level of nesting. formData builds a OneShotBody that owns each file it opens, so the body and
 * its files share one lifetime.
 */
#include "data/sources/api/ApiEncoding.h"

#include "data/sources/api/OneShotBody.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QRandomGenerator>

namespace ApiEncoding {

namespace {

const QString kMask = QStringLiteral("***");
constexpr qsizetype kLogBodyLimit = 4096;

// One JSON value as text; QJsonDocument only writes arrays and objects, so the
// value is wrapped in an array and the brackets taken off.
QByteArray valueText(const QJsonValue &value)
{
    // Example: the number 5 becomes [5] and then 5; a string keeps its JSON quotes and escapes.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QJsonValue toJson(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    if (value.canConvert<ApiFile>() && value.metaType() == QMetaType::fromType<ApiFile>())
        return value.value<ApiFile>().fileName; // a file has no JSON form; its name is the best stand-in
    return QJsonValue::fromVariant(value);
}

QString formText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

QByteArray quoted(const QString &text)
{
    QByteArray out = text.toUtf8();
    // Backslash and quote each get a backslash, and CR and LF become spaces, so a name cannot
    // break out of its header line.
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + out + '"';
}

bool isFile(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<ApiFile>();
}

} // namespace

bool isSecretKey(const QString &key)
{
    // Matching ignores case: "Access_Token" is secret through its _token ending, while "token_id"
    // is not.
    const QString k = key.toLower();
    return k == QLatin1String("password") || k == QLatin1String("password_confirmation")
        || k == QLatin1String("old_password") || k == QLatin1String("code") || k == QLatin1String("token")
        || k.endsWith(QLatin1String("_token")) || k == QLatin1String("authorization");
}

QJsonValue maskJson(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = isSecretKey(it.key()) && !it.value().isNull() ? QJsonValue(kMask) : maskJson(it.value());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = maskJson(*it);
        return array;
    }
    return value;
}

QByteArray jsonObject(const ApiBody &body, bool masked)
{
    QByteArray out = "{";
    bool first = true;
    for (const auto &[key, value] : body) {
        if (!first)
            out += ',';
        first = false;
        QJsonValue json = toJson(value);
        if (masked)
            json = isSecretKey(key) && !json.isNull() ? QJsonValue(kMask) : maskJson(json);
        // The key also goes through valueText, which gives it JSON quotes and escaping.
        out += valueText(key) + ':' + valueText(json);
    }
    return out + '}';
}

QByteArray newBoundary()
{
    QByteArray random(16, Qt::Uninitialized);
    for (char &c : random)
        c = char(QRandomGenerator::system()->bounded(256));
    // The 16 random bytes give 32 hex digits after the prefix.
    return "quorvel-" + random.toHex();
}

OneShotBody *formData(const ApiBody &body, const QByteArray &boundary, QObject *parent, QString *error)
{
    auto *form = new OneShotBody(parent);
    QMimeDatabase mimes;
    for (const auto &[key, value] : body) {
        QByteArray head = "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(key);
        if (isFile(value)) {
            const ApiFile file = value.value<ApiFile>();
            auto *device = new QFile(file.path, form);
            if (!device->open(QIODevice::ReadOnly)) {
                if (error)
                    *error = QStringLiteral("cannot open the file of field \"%1\": %2").arg(key, device->errorString());
                // Deleting the form also deletes the files already opened, because they are its
                // children.
                delete form;
                return nullptr;
            }
            // An ApiFile without a name of its own is sent under the last part of its path.
            const QString name = file.fileName.isEmpty() ? QFileInfo(file.path).fileName() : file.fileName;
            head += "; filename=" + quoted(name) + "\r\nContent-Type: " + mimes.mimeTypeForFile(file.path).name().toUtf8();
            form->append(head + "\r\n\r\n");
            form->append(device); // streamed from disk as the request is sent
            form->append(QByteArrayLiteral("\r\n"));
        } else {
            form->append(head + "\r\n\r\n" + formText(value).toUtf8() + "\r\n");
        }
    }
    // The closing delimiter carries two extra dashes after the boundary.
    form->append("--" + boundary + "--\r\n");
    return form;
}

QStringList formLogLines(const ApiBody &body)
{
    QStringList lines;
    for (const auto &[key, value] : body) {
        if (isFile(value)) {
            const ApiFile file = value.value<ApiFile>();
            // The size is read from the file system for the log; the file itself is not opened.
            lines << QStringLiteral("form %1: file \"%2\" (%3 bytes)").arg(key, file.fileName).arg(QFileInfo(file.path).size());
        } else {
            // A null secret shows as empty text, not as the mask.
            lines << QStringLiteral("form %1: %2").arg(key, isSecretKey(key) && !value.isNull() ? kMask : formText(value));
        }
    }
    return lines;
}

QString bodyLogText(const QByteArray &body)
{
    if (body.isEmpty())
        return QStringLiteral("(empty)");
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parsed);
    QByteArray text;
    if (parsed.error == QJsonParseError::NoError) {
        const QJsonValue masked = maskJson(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
        text = valueText(masked);
    } else {
        text = body;
    }
    // The cut is made at 4096 bytes of the masked text, while the count gives the size of the
    // received body: a 10000-byte text reply logs its first 4096 bytes, then "… (10000 bytes)".
    if (text.size() > kLogBodyLimit)
        return QString::fromUtf8(text.left(kLogBodyLimit)) + QStringLiteral("… (%1 bytes)").arg(body.size());
    return QString::fromUtf8(text);
}

} // namespace ApiEncoding
