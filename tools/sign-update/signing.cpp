/*
 * Wraps libsodium for the update signing tools: base64 in the original alphabet, creating and
 * reading the key file, deriving the public key, and signing a whole file. `init` starts libsodium
 * and must succeed before any other call here. Every failure returns nullopt with `error` set to a
 * message that begins with the path.
 */
#include "signing.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sodium.h>
#include <unistd.h>

namespace signing {

bool init()
{
    return sodium_init() >= 0;
}

std::string toBase64(const std::string &bytes)
{
    // The encoded length counts a terminating NUL, so the string is trimmed to its real length
    // afterwards; the 64-byte secret key becomes 88 characters.
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::optional<std::string> fromBase64(const std::string &text)
{
    // Decoding never yields more bytes than the text has characters, so this buffer is large
    // enough. Spaces, tabs and line ends are skipped, and `length` receives the number of bytes
    // actually decoded.
    std::string out(text.size(), '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char *>(out.data()), out.size(), text.data(), text.size(), " \t\r\n",
                          &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(length);
    return out;
}

std::optional<std::string> generateKeyFile(const std::string &path, std::string &error)
{
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const std::string line = toBase64(std::string(reinterpret_cast<char *>(sk), sizeof sk)) + "\n";
    // The raw secret key on the stack is wiped once it has been encoded.
    sodium_memzero(sk, sizeof sk);
    // O_EXCL: an existing key is never replaced by accident.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written) {
        error = path + ": could not be written";
        return std::nullopt;
    }
    return toBase64(std::string(reinterpret_cast<char *>(pk), sizeof pk));
}

std::optional<std::string> readKeyFile(const std::string &path, std::string &error)
{
    std::ifstream in(path);
    std::string line;
    // Only the first line is read, so an empty or missing file fails here.
    if (!in || !std::getline(in, line)) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    auto key = fromBase64(line);
    // The size check guarantees 64 bytes, which `publicKeyOf` and `signFile` read without checking
    // again.
    if (!key || key->size() != crypto_sign_SECRETKEYBYTES) {
        error = path + ": not a signing key file";
        return std::nullopt;
    }
    return key;
}

std::string publicKeyOf(const std::string &secretKey)
{
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    // libsodium keeps the public key as the last 32 bytes of the secret key, and this copies them
    // out.
    crypto_sign_ed25519_sk_to_pk(pk, reinterpret_cast<const unsigned char *>(secretKey.data()));
    return toBase64(std::string(reinterpret_cast<char *>(pk), sizeof pk));
}

std::optional<std::string> signFile(const std::string &secretKey, const std::string &path, std::string &error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stopping at end of file is normal; only `bad()` marks a real read error.
    if (in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
                         reinterpret_cast<const unsigned char *>(secretKey.data()));
    // The 64-byte detached signature becomes 88 base64 characters.
    return toBase64(std::string(reinterpret_cast<char *>(sig), sizeof sig));
}

} // namespace signing
