#include "crypto.h"

#include <algorithm>
#include <semaphore>
#include <sodium.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Each hash holds 64 MiB while it runs: no more run at once than there are cores,
// so a crowd of sign-ins waits instead of taking the machine's memory.
std::counting_semaphore<256> &hashSlots()
{
    static std::counting_semaphore<256> slots(std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 1, 256));
    return slots;
}

struct HashSlot {
    HashSlot() { hashSlots().acquire(); }
    ~HashSlot() { hashSlots().release(); }
    HashSlot(const HashSlot &) = delete;
    HashSlot &operator=(const HashSlot &) = delete;
};

} // namespace

bool cryptoInit()
{
    return sodium_init() >= 0;
}

std::string hashPassword(const std::string &password)
{
    char out[crypto_pwhash_STRBYTES];
    HashSlot slot;
    // Interactive limits keep sign-in fast enough for a test suite on two cores.
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool verifyPassword(const std::string &hash, const std::string &password)
{
    HashSlot slot;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string randomHex(size_t bytes)
{
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

std::string randomDigits(size_t count)
{
    std::string digits;
    for (size_t i = 0; i < count; ++i)
        digits += static_cast<char>('0' + randombytes_uniform(10));
    return digits;
}

std::string sha256Hex(const std::string &data)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(data.data()), data.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

bool constantTimeEqual(const std::string &a, const std::string &b)
{
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}
