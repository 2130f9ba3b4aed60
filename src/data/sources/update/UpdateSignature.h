#pragma once

#include <QByteArray>
#include <QString>

// Checks a downloaded update against what the feed announced, before anything may
// install it: its exact length, then the Ed25519 signature of its bytes under the
// feed's public key (base64, from the configuration).
namespace UpdateSignature {

// "" when the file is the announced one; otherwise one sentence saying why not.
QString verifyFile(const QString &path, qint64 expectedLength, const QByteArray &signature,
                   const QString &publicKeyBase64);

// The raw 32-byte key, or empty when the text is not a base64 Ed25519 public key.
QByteArray decodePublicKey(const QString &publicKeyBase64);

} // namespace UpdateSignature
