/*
 * Serves a signed update feed and the package it points to, with test variants that break either
 * one in a chosen way. The constructor loads or creates an Ed25519 signing key in the data
 * directory, builds a fixed pseudo-random payload and signs it once. feed and download each take a
 * locked copy of the current offer, so a variant switch from the test route never pairs one
 * variant with another call's version. addRoutes registers the feed and download routes, and the
 * variant switch only when test controls are on.
 */
#include "appcast.h"

#include <fstream>
#include <sodium.h>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// 768 KiB, which is 786,432 bytes of payload.
constexpr size_t kPayloadBytes = 768 * 1024;
// The length announced by the huge variant: 52,428,800 bytes.
constexpr size_t kHugeFeedBytes = 50 * 1024 * 1024;
// The refusal text in addRoutes lists these same six names.
const char *const kVariants[] = {"good", "bad-signature", "wrong-length", "truncated", "not-xml", "huge"};

std::string toBase64(const unsigned char *bytes, size_t size)
{
    // The encoded length includes room for a terminating NUL, which the resize then cuts off.
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.find('\0'));
    return out;
}

// The secret key file holds one base64 line, the format the release tools use.
std::string loadOrMakeKey(const fs::path &file)
{
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    if (std::ifstream in(file); in) {
        std::string line;
        std::getline(in, line);
        size_t length = 0;
        // Spaces, CR and LF are skipped while decoding, and anything other than exactly a secret
        // key's length is refused instead of used.
        if (sodium_base642bin(sk, sizeof sk, line.data(), line.size(), " \r\n", &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0
            || length != sizeof sk)
            throw std::runtime_error(file.string() + " is not an update signing key");
        return std::string(reinterpret_cast<char *>(sk), sizeof sk);
    }
    // With no key file yet, a new pair is made and only the secret half is saved, since the public
    // key can be derived from it.
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    crypto_sign_keypair(pk, sk);
    std::ofstream(file) << toBase64(sk, sizeof sk) << "\n";
    // The file is set to owner read and write only, replacing whatever mode it was created with.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    return std::string(reinterpret_cast<char *>(sk), sizeof sk);
}

std::string xmlEscape(const std::string &text)
{
    std::string out;
    // Four characters are escaped; every attribute value in the feed is in double quotes.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

Appcast::Appcast(App &app, const fs::path &data, std::string version)
    : m_app(app)
    , m_offer{"good", std::move(version)}
{
    m_secretKey = loadOrMakeKey(data / "update-signing.key");
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    // The public key is rebuilt from the secret key on each start, so it always matches the key
    // file in use.
    crypto_sign_ed25519_sk_to_pk(pk, reinterpret_cast<const unsigned char *>(m_secretKey.data()));
    m_publicKey = toBase64(pk, sizeof pk);

    // The same bytes on every start, so a download can be compared across runs.
    static const unsigned char seed[randombytes_SEEDBYTES] = {'q', 'u', 'o', 'r', 'v', 'e', 'l'};
    m_payload.resize(kPayloadBytes);
    // A fixed seed gives the same payload bytes on every start, and the signature below covers all
    // of them.
    randombytes_buf_deterministic(m_payload.data(), m_payload.size(), seed);
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char *>(m_payload.data()), m_payload.size(),
                         reinterpret_cast<const unsigned char *>(m_secretKey.data()));
    m_signature = toBase64(sig, sizeof sig);
}

bool Appcast::isVariant(const std::string &name)
{
    for (const char *v : kVariants)
        if (name == v)
            return true;
    return false;
}

void Appcast::setVariant(const std::string &name, const std::string &version)
{
    std::lock_guard lock(m_mutex);
    m_offer.variant = name;
    // An empty version keeps the current one, so a variant can be switched on its own.
    if (!version.empty())
        m_offer.version = version;
}

Appcast::Offer Appcast::offer() const
{
    std::lock_guard lock(m_mutex);
    // The offer is returned as a copy under the lock, so the caller sees the variant and version
    // from the same setVariant call.
    return m_offer;
}

std::string Appcast::fileName(const std::string &version) const
{
    return "quorvel_" + version + "_amd64.deb";
}

void Appcast::feed(httplib::Response &res) const
{
    const Offer o = offer();
    if (o.variant == "not-xml")
        return res.set_content("{\"this\": \"is not an update feed\"", "application/xml");
    if (o.variant == "huge") {
        // Well-formed but far too large: a client has to stop reading it early.
        res.set_content_provider(kHugeFeedBytes, "application/xml", [](size_t offset, size_t length, httplib::DataSink &sink) {
            static const std::string head = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><!--";
            // Each call writes at most 64 KiB of 'x', with the XML head laid over the start of the
            // first piece. The body opens like a feed, but its comment is never closed within
            // these bytes.
            std::string chunk(std::min<size_t>(length, 64 * 1024), 'x');
            if (offset == 0)
                chunk.replace(0, head.size(), head);
            return sink.write(chunk.data(), chunk.size());
        });
        return;
    }
    std::string signature = m_signature;
    if (o.variant == "bad-signature") {
        // A well-formed signature of other bytes.
        std::string other = m_payload;
        // This flips the lowest bit of byte 393,216 of a copy, so the signature is valid Ed25519
        // but not for the payload actually served.
        other[other.size() / 2] ^= 0x01;
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char *>(other.data()), other.size(),
                             reinterpret_cast<const unsigned char *>(m_secretKey.data()));
        signature = toBase64(sig, sizeof sig);
    }
    // wrong-length announces 786,431 bytes for a download of 786,432.
    const size_t length = o.variant == "wrong-length" ? m_payload.size() - 1 : m_payload.size();
    // This uses origin, so the port must be bound and origin set before any feed is served.
    const std::string url = m_app.url("/updates/" + fileName(o.version));
    const std::string body = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Quorvel</title>
    <link>)" + xmlEscape(m_app.url("/appcast.xml")) + R"(</link>
    <description>Quorvel updates</description>
    <language>en</language>
    <item>
      <title>Quorvel )" + xmlEscape(o.version) + R"(</title>
      <sparkle:version>)" + xmlEscape(o.version) + R"(</sparkle:version>
      <description><![CDATA[<h2>What is new</h2><ul><li>Videos resume where you left them.</li><li>Sign-in remembers your e-mail address.</li><li>Smaller fixes and translations.</li></ul>]]></description>
      <pubDate>Mon, 14 Dec 2026 10:00:00 +0000</pubDate>
      <enclosure url=")" + xmlEscape(url) + R"(" length=")" + std::to_string(length) + R"(" type="application/vnd.debian.binary-package" sparkle:edSignature=")" + signature + R"("/>
    </item>
  </channel>
</rss>
)";
    res.set_content(body, "application/xml");
}

void Appcast::download(Ctx &ctx, httplib::Response &res) const
{
    const Offer o = offer();
    // params[0] is the file name captured by the route pattern. Only the name for the offered
    // version is served, so after a version change the old name gives 404.
    if (ctx.params[0] != fileName(o.version))
        return refuse(res, 404, "No such file.");
    const bool truncated = o.variant == "truncated";
    // The provider keeps a pointer into this Appcast, so the object must outlive every running
    // download.
    const std::string *payload = &m_payload;
    // Full length announced; a truncated download breaks off halfway through.
    res.set_content_provider(payload->size(), "application/vnd.debian.binary-package",
                             [payload, truncated](size_t offset, size_t length, httplib::DataSink &sink) {
                                 // Pieces are at most 32 KiB, so a truncated download of 786,432
                                 // bytes stops after 12 pieces, exactly 393,216 bytes in.
                                 if (truncated && offset >= payload->size() / 2)
                                     return false;
                                 const size_t n = std::min<size_t>(length, 32 * 1024);
                                 return sink.write(payload->data() + offset, n);
                             });
}

void Appcast::addRoutes()
{
    m_app.routes.add("GET", "/appcast.xml", [this](Ctx &, httplib::Response &res) { feed(res); });
    m_app.routes.add("GET", R"(/updates/([A-Za-z0-9_.\-]+\.deb))", [this](Ctx &c, httplib::Response &r) { download(c, r); });
    // The variant switch is registered only when test controls are on.
    if (!m_app.options.testControls)
        return;
    m_app.testRoutes.add("POST", "/__test/appcast", [this](Ctx &ctx, httplib::Response &res) {
        const auto body = ctx.jsonBody();
        // variant must be present, be a text and be one of kVariants; version is optional but must
        // be a text when given.
        if (!body || !body->is_object() || !body->contains("variant") || !(*body)["variant"].is_string()
            || !isVariant((*body)["variant"].get<std::string>()))
            return refuse(res, 422, "The variant must be one of good, bad-signature, wrong-length, truncated, not-xml, huge.");
        std::string version;
        if (body->contains("version")) {
            if (!(*body)["version"].is_string())
                return refuse(res, 422, "The version must be a text.");
            version = (*body)["version"].get<std::string>();
        }
        setVariant((*body)["variant"].get<std::string>(), version);
        sendJson(res, 200, json{{"message", "Feed variant set."}});
    });
}
