#pragma once

#include "app.h"

#include <mutex>
#include <string>

// The update feed: /appcast.xml offering one signed test update, served from
// /updates/. The signing key pair is made at first start and kept in the data
// folder. Test controls switch the feed to one of its fault variants.
class Appcast {
public:
    // Loads or makes the key pair in `data`; throws when the key file is unusable.
    Appcast(App &app, const std::filesystem::path &data, std::string version);

    // The base64 Ed25519 public key the client checks updates with.
    const std::string &publicKey() const { return m_publicKey; }

    // good, bad-signature, wrong-length, truncated, not-xml, huge
    static bool isVariant(const std::string &name);
    void setVariant(const std::string &name, const std::string &version);

    void addRoutes();

private:
    struct Offer {
        std::string variant;
        std::string version;
    };
    Offer offer() const;
    std::string fileName(const std::string &version) const;
    void feed(httplib::Response &res) const;
    void download(Ctx &ctx, httplib::Response &res) const;

    App &m_app;
    std::string m_secretKey;
    std::string m_publicKey;
    std::string m_payload;    // the test update's bytes
    std::string m_signature;  // base64, of m_payload
    mutable std::mutex m_mutex;
    Offer m_offer;
};
