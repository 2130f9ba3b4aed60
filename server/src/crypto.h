#pragma once

#include <string>

// Thin wrappers over libsodium; call cryptoInit() once before anything else.
bool cryptoInit();
std::string hashPassword(const std::string &password);
bool verifyPassword(const std::string &hash, const std::string &password);
std::string randomHex(size_t bytes);
std::string randomDigits(size_t count);
std::string sha256Hex(const std::string &data);
bool constantTimeEqual(const std::string &a, const std::string &b);
