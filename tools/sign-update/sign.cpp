// quorvel-sign-update KEYFILE FILE: prints the base64 Ed25519 signature of FILE,
// the value of the enclosure's sparkle:edSignature in the update feed, and its length.
#include "signing.h"

#include <filesystem>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: quorvel-sign-update KEYFILE FILE\n"
                     "  prints: sparkle:edSignature=\"<base64>\" length=\"<bytes>\"\n";
        return 2;
    }
    if (!signing::init()) {
        std::cerr << "libsodium could not start\n";
        return 1;
    }
    std::string error;
    const auto key = signing::readKeyFile(argv[1], error);
    const auto signature = key ? signing::signFile(*key, argv[2], error) : std::nullopt;
    if (!signature) {
        std::cerr << "error: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    const auto length = std::filesystem::file_size(argv[2], ec);
    std::cout << "sparkle:edSignature=\"" << *signature << "\" length=\"" << (ec ? 0 : length) << "\"\n";
    return 0;
}
