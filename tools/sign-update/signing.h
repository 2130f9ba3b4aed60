#pragma once

#include <optional>
#include <string>

// The update feed's signing key kept in a file: one line with the base64 of
// libsodium's 64-byte Ed25519 secret key (which holds the public key too).
namespace signing {

bool init();
std::string toBase64(const std::string &bytes);
std::optional<std::string> fromBase64(const std::string &text);

// Writes a new secret key to `path` (owner-only, never over an existing file);
// returns the base64 public key, or nullopt with `error` set.
std::optional<std::string> generateKeyFile(const std::string &path, std::string &error);
// The raw secret key in `path`, or nullopt with `error` set.
std::optional<std::string> readKeyFile(const std::string &path, std::string &error);
std::string publicKeyOf(const std::string &secretKey);
// The detached signature of the whole file, base64; nullopt with `error` set.
std::optional<std::string> signFile(const std::string &secretKey, const std::string &path, std::string &error);

} // namespace signing
