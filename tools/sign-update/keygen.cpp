// quorvel-update-keygen KEYFILE: makes the update feed's signing key and prints
// the public key that goes into the client's configuration ("updateFeedPublicKey").
#include "signing.h"

#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: quorvel-update-keygen KEYFILE\n"
                     "  writes a new Ed25519 signing key to KEYFILE (readable by you alone)\n"
                     "  and prints its public key in base64.\n";
        return 2;
    }
    if (!signing::init()) {
        std::cerr << "libsodium could not start\n";
        return 1;
    }
    std::string error;
    const auto publicKey = signing::generateKeyFile(argv[1], error);
    if (!publicKey) {
        std::cerr << "error: " << error << "\n";
        return 1;
    }
    std::cout << *publicKey << "\n";
    return 0;
}
