// The update feed reader and the check of a downloaded update, without a network.
#include "data/sources/update/AppcastFeed.h"
#include "data/sources/update/UpdateClient.h"
#include "data/sources/update/UpdateSignature.h"

#include <QTemporaryDir>
#include <QTest>
#include <sodium.h>

namespace {

// A well-formed signature for feed items: 64 bytes of 0x11 in base64, the size of an Ed25519
// signature. The feed tests never check it against a key. readsTheOfferedItemCompletely expects it
// to decode back to these 64 bytes, while a shorter one such as "AAAA" makes the item unusable.
const QByteArray kSig64 = QByteArray(64, '\x11').toBase64();

// Builds one feed item whose version appears both in the title and in a sparkle:version element.
// Extra markup, such as a description, goes before the enclosure. With the default null enclosure
// the item gets a complete one (absolute https url, length 1234, kSig64), so each row changes only
// the part it tests.
QByteArray item(const QByteArray &version, const QByteArray &enclosure = {}, const QByteArray &extra = {})
{
    // isNull, not isEmpty: the default {} is a null QByteArray, while a caller passing "" gets an
    // item with no enclosure at all.
    const QByteArray enc = enclosure.isNull()
        ? "<enclosure url=\"https://updates.example/q_" + version + ".deb\" length=\"1234\" sparkle:edSignature=\"" + kSig64 + "\"/>"
        : enclosure;
    return "<item><title>Quorvel " + version + "</title><sparkle:version>" + version + "</sparkle:version>" + extra + enc + "</item>";
}

// Wraps the items in an RSS 2.0 channel that declares the sparkle prefix. feed({}) gives a
// readable channel with no items.
QByteArray feed(const QByteArray &items)
{
    return "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Quorvel</title>" + items + "</channel></rss>";
}

} // namespace

class TestAppcast : public QObject
{
    Q_OBJECT

private slots:
    // Key generation and signing in the download test need libsodium initialised. sodium_init
    // returns 0, or 1 when already initialised, and -1 only on failure.
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    // Each row gives a feed document, a version the user chose to skip, the version expected on
    // offer to a client running 1.0.0, and the exact error text when parse must fail.
    void offersTheNewestAboveTheRunningVersion_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<QString>("offered"); // "" when nothing is offered
        QTest::addColumn<QString>("error");   // "" when the feed is readable

        QTest::newRow("newer") << feed(item("1.2.0")) << QString() << "1.2.0" << QString();
        // Equal or older versions are not offered: newestAbove needs a version strictly above the
        // running one.
        QTest::newRow("same") << feed(item("1.0.0")) << QString() << QString() << QString();
        QTest::newRow("older") << feed(item("0.9.9")) << QString() << QString() << QString();
        // Items come in no particular order, and the newest is chosen numerically, so 1.10.0 wins
        // over 1.9.0.
        QTest::newRow("newest of several, any order")
            << feed(item("1.1.0") + item("1.10.0") + item("1.9.0")) << QString() << "1.10.0" << QString();
        QTest::newRow("numeric, not text order") << feed(item("1.0.10")) << QString() << "1.0.10" << QString();
        // Skipping 1.2.0 makes newestAbove fall back to the next newest, 1.1.0, rather than offer
        // nothing.
        QTest::newRow("skipped version passed over")
            << feed(item("1.2.0") + item("1.1.0")) << "1.2.0" << "1.1.0" << QString();
        // An item with no sparkle:version element and no title takes its version from the
        // enclosure's sparkle:version attribute.
        QTest::newRow("version on the enclosure")
            << feed("<item><enclosure url=\"https://u.example/a.deb\" length=\"9\" sparkle:version=\"2.0\" sparkle:edSignature=\"" + kSig64 + "\"/></item>")
            << QString() << "2.0" << QString();
        // The unreadable versions are dropped, not reported: parse still succeeds and only 1.0.1
        // remains. They are a non-numeric part, a leading letter, an empty version, an empty
        // component, five components and an eleven-digit component.
        QTest::newRow("malformed versions ignored")
            << feed(item("1.2.x") + item("v2") + item("") + item("1..3") + item("1.2.3.4.5") + item("99999999999.0") + item("1.0.1"))
            << QString() << "1.0.1" << QString();
        // From here to the relative url row, 3.0 is newer than 1.0.0 yet never offered. An item
        // lacking a usable download is dropped silently: no enclosure, no signature, a signature
        // shorter than 64 bytes, no length, or a url that is not absolute.
        QTest::newRow("missing enclosure") << feed("<item><sparkle:version>3.0</sparkle:version></item>") << QString() << QString() << QString();
        QTest::newRow("enclosure without signature")
            << feed(item("3.0", "<enclosure url=\"https://u.example/a.deb\" length=\"9\"/>")) << QString() << QString() << QString();
        QTest::newRow("enclosure with a short signature")
            << feed(item("3.0", "<enclosure url=\"https://u.example/a.deb\" length=\"9\" sparkle:edSignature=\"AAAA\"/>")) << QString() << QString() << QString();
        QTest::newRow("enclosure without length")
            << feed(item("3.0", "<enclosure url=\"https://u.example/a.deb\" sparkle:edSignature=\"" + kSig64 + "\"/>")) << QString() << QString() << QString();
        QTest::newRow("relative enclosure url")
            << feed(item("3.0", "<enclosure url=\"a.deb\" length=\"9\" sparkle:edSignature=\"" + kSig64 + "\"/>")) << QString() << QString() << QString();
        // A feed with no items is readable; it simply offers nothing.
        QTest::newRow("no items") << feed({}) << QString() << QString() << QString();
        // The error rows compare whole messages, so rewording a message in AppcastFeed breaks
        // them.
        QTest::newRow("not XML") << QByteArray("{\"version\": \"9.0\"}") << QString() << QString() << "The update feed is not well-formed XML.";
        QTest::newRow("not RSS") << QByteArray("<html><body>hello</body></html>") << QString() << QString() << "The update feed is not an RSS document.";
        // left(200) cuts the document inside the item, which is reported as malformed XML rather
        // than read as an empty list.
        QTest::newRow("cut off") << feed(item("1.2.0")).left(200) << QString() << QString() << "The update feed is not well-formed XML.";
        QTest::newRow("empty") << QByteArray() << QString() << QString() << "The update feed is empty.";
        // Any DOCTYPE is refused with its own message, so the declared entity is never expanded
        // and the SYSTEM target is never read.
        QTest::newRow("entity declared (no expansion, no fetching)")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><rss version=\"2.0\"><channel>&x;</channel></rss>")
            << QString() << QString() << "The update feed declares a document type, which is not accepted.";
        // The comment padding alone is maxBytes long, so the document is over the limit. It is
        // refused for size even though it is well-formed XML.
        QByteArray huge = feed(item("1.2.0") + "<!--" + QByteArray(AppcastFeed::maxBytes, 'x') + "-->");
        QTest::newRow("huge") << huge << QString() << QString() << "The update feed is too large.";
    }

    void offersTheNewestAboveTheRunningVersion()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, skipped);
        QFETCH(QString, offered);
        QFETCH(QString, error);

        const auto parsed = AppcastFeed::parse(document);
        // Error rows check only the failure alternative and its text; newestAbove is not reached.
        if (!error.isEmpty()) {
            QVERIFY(std::holds_alternative<QString>(parsed));
            QCOMPARE(std::get<QString>(parsed), error);
            return;
        }
        // On an unexpected failure the feed's message becomes the test's diagnostic. get_if yields
        // null instead of throwing when the list alternative is held.
        QVERIFY2(std::holds_alternative<QList<AppcastItem>>(parsed), qPrintable(std::get_if<QString>(&parsed) ? *std::get_if<QString>(&parsed) : QString()));
        const auto offer = AppcastFeed::newestAbove(std::get<QList<AppcastItem>>(parsed), QStringLiteral("1.0.0"), skipped);
        // No offer is compared as a null QString, which matches the empty "offered" column.
        QCOMPARE(offer ? offer->version : QString(), offered);
    }

    void readsTheOfferedItemCompletely()
    {
        // The CDATA holds HTML with a heading, bold text, a script and a remote image. All of it
        // must reduce to plain text.
        const QByteArray notes = "<description><![CDATA[<h2>New</h2><p>Faster <b>start</b>.</p><script>alert(1)</script><img src=\"https://tracker.example/p.png\">]]></description>";
        const auto parsed = AppcastFeed::parse(feed(item("1.2.0", {}, notes)));
        const auto items = std::get<QList<AppcastItem>>(parsed);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].url, QUrl(QStringLiteral("https://updates.example/q_1.2.0.deb")));
        QCOMPARE(items[0].length, 1234);
        // The signature is kept decoded: kSig64 comes back as the raw 64 bytes.
        QCOMPARE(items[0].signature, QByteArray(64, '\x11'));
        // Rich notes are kept as their text only: no markup, no script, no picture to fetch.
        QVERIFY(items[0].notes.contains(QLatin1String("New")));
        QVERIFY(items[0].notes.contains(QLatin1String("Faster start.")));
        QVERIFY(!items[0].notes.contains(QLatin1Char('<')));
        QVERIFY(!items[0].notes.contains(QLatin1String("tracker")));
    }

    void aRunningVersionThatIsNoVersionIsOfferedNothing()
    {
        // std::get throws if parsing failed, so this line also asserts that the one-item feed is
        // readable.
        const auto items = std::get<QList<AppcastItem>>(AppcastFeed::parse(feed(item("9.0"))));
        // "dev" is no version, so nothing can be compared and nothing is offered, even 9.0. The
        // skipped argument is left to its default.
        QVERIFY(!AppcastFeed::newestAbove(items, QStringLiteral("dev")));
        // "1.0.0+42" still reads as a version below 9.0, so the +42 suffix does not make the
        // running version unreadable.
        QVERIFY(AppcastFeed::newestAbove(items, QStringLiteral("1.0.0+42")));
    }

    void onlySecureOrLocalAddressesAreUsed_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://service.example/appcast.xml" << true;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8080/appcast.xml" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:8080/appcast.xml" << true;
        QTest::newRow("http localhost") << "http://localhost/appcast.xml" << true;
        QTest::newRow("http elsewhere") << "http://service.example/appcast.xml" << false;
        QTest::newRow("http private network") << "http://192.168.1.5/appcast.xml" << false;
        QTest::newRow("http name starting like loopback") << "http://127.0.0.1.evil.example/appcast.xml" << false;
        QTest::newRow("file") << "file:///tmp/appcast.xml" << false;
        QTest::newRow("ftp") << "ftp://service.example/appcast.xml" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlySecureOrLocalAddressesAreUsed()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(UpdateClient::isAllowedAddress(QUrl(url)), allowed);
    }

    // Each fault spoils exactly one input of verifyFile. The expected message is compared whole
    // and is empty for acceptance.
    void aDownloadIsAcceptedOnlyWithItsLengthAndSignature_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expected"); // "" for accepted
        QTest::newRow("good") << "" << "";
        QTest::newRow("bad signature") << "signature" << "The update's signature does not match the publisher's key, so it was not installed.";
        QTest::newRow("other key") << "key" << "The update's signature does not match the publisher's key, so it was not installed.";
        QTest::newRow("changed byte") << "byte" << "The update's signature does not match the publisher's key, so it was not installed.";
        // A size mismatch has its own message, distinct from the signature one, although here the
        // signature itself still matches the bytes.
        QTest::newRow("wrong length") << "length" << "The downloaded update does not have the announced size, so it was not installed.";
        QTest::newRow("missing key") << "no-key" << "No key to check updates with is configured, so the update was not installed.";
        QTest::newRow("key not base64 Ed25519") << "bad-key" << "The configured update key is not valid, so the update was not installed.";
        QTest::newRow("signature not 64 bytes") << "short-signature" << "The update's signature is not valid, so it was not installed.";
    }

    // Each run makes a fresh Ed25519 key pair and 200 KiB of random bytes, signs them detached,
    // then damages one input according to the row before writing the file.
    void aDownloadIsAcceptedOnlyWithItsLengthAndSignature()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expected);

        unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(pk, sk);
        QByteArray bytes(200 * 1024, '\0');
        randombytes_buf(bytes.data(), bytes.size());
        QByteArray signature(crypto_sign_BYTES, '\0');
        // A detached signature is always crypto_sign_BYTES (64) long, so the optional length
        // output is passed as nullptr.
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), sk);
        // The key is given as base64 text of the 32-byte public key, the form verifyFile takes
        // from configuration.
        QString key = QString::fromLatin1(QByteArray(reinterpret_cast<char *>(pk), sizeof pk).toBase64());
        qint64 length = bytes.size();

        if (fault == QLatin1String("signature"))
            signature[3] = static_cast<char>(signature[3] ^ 0x40);
        if (fault == QLatin1String("key")) {
            // A key pair of its own: a well-formed key that did not make the signature.
            unsigned char otherPk[crypto_sign_PUBLICKEYBYTES], otherSk[crypto_sign_SECRETKEYBYTES];
            crypto_sign_keypair(otherPk, otherSk);
            key = QString::fromLatin1(QByteArray(reinterpret_cast<char *>(otherPk), sizeof otherPk).toBase64());
        }
        if (fault == QLatin1String("byte"))
            bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 1);
        if (fault == QLatin1String("length"))
            length += 1;
        if (fault == QLatin1String("no-key"))
            key.clear();
        if (fault == QLatin1String("bad-key"))
            key = QStringLiteral("not a key");
        if (fault == QLatin1String("short-signature"))
            signature.chop(1);

        // The directory and the file are removed when dir goes out of scope, after verifyFile has
        // returned.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("update.deb"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // verifyFile returns an empty string to accept the file, otherwise the reason it was
        // refused.
        QCOMPARE(UpdateSignature::verifyFile(path, length, signature, key), expected);
    }
};

QTEST_MAIN(TestAppcast)
#include "tst_appcast.moc"
