/*
 * Checks run cheapest first: key present, key decodes to crypto_sign_PUBLICKEYBYTES, libsodium
 * starts, the file opens and has the expected size, the signature has crypto_sign_BYTES; only then
 * is the whole file verified with crypto_sign_verify_detached(). Each failure returns its own
 * sentence, and an empty string means every check passed.
 */
#include "data/sources/update/UpdateSignature.h"

#include <QFile>
#include <sodium.h>

namespace UpdateSignature {

QByteArray decodePublicKey(const QString &publicKeyBase64)
{
    // Strict base64: any invalid character fails the decode instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(publicKeyBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return {};
    return decoded.decoded;
}

QString verifyFile(const QString &path, qint64 expectedLength, const QByteArray &signature, const QString &publicKeyBase64)
{
    if (publicKeyBase64.trimmed().isEmpty())
        return QStringLiteral("No key to check updates with is configured, so the update was not installed.");
    const QByteArray key = decodePublicKey(publicKeyBase64);
    if (key.isEmpty())
        return QStringLiteral("The configured update key is not valid, so the update was not installed.");
    // sodium_init() returns 1 when already initialized, so only a negative value is a failure.
    if (sodium_init() < 0)
        return QStringLiteral("Signatures cannot be checked on this system, so the update was not installed.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The downloaded update could not be read.");
    if (file.size() != expectedLength)
        return QStringLiteral("The downloaded update does not have the announced size, so it was not installed.");
    if (signature.size() != crypto_sign_BYTES)
        return QStringLiteral("The update's signature is not valid, so it was not installed.");
    // Mapping avoids a second copy of a large installer in memory.
    const uchar *bytes = expectedLength > 0 ? file.map(0, expectedLength) : nullptr;
    QByteArray read;
    // If mapping fails the file is read into memory instead and must yield exactly the expected
    // length.
    if (expectedLength > 0 && !bytes) {
        read = file.readAll();
        if (read.size() != expectedLength)
            return QStringLiteral("The downloaded update could not be read.");
        bytes = reinterpret_cast<const uchar *>(read.constData());
    }
    // A zero-length file maps nothing, so a non-null one-byte placeholder is passed with length 0.
    static const uchar empty = 0;
    const int result = crypto_sign_verify_detached(reinterpret_cast<const uchar *>(signature.constData()), bytes ? bytes : &empty,
                                                   static_cast<unsigned long long>(expectedLength),
                                                   reinterpret_cast<const uchar *>(key.constData()));
    if (result != 0)
        return QStringLiteral("The update's signature does not match the publisher's key, so it was not installed.");
    return {};
}

} // namespace UpdateSignature
