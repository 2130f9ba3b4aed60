#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <variant>

// One release offered by the update feed.
struct AppcastItem {
    QString version;     // dotted numbers, e.g. "1.2.0"
    QString title;
    QString notes;       // plain text (rich text is reduced to its text)
    QUrl url;            // the installer file
    qint64 length = 0;   // its size in bytes
    QByteArray signature; // Ed25519 signature of the file's bytes (raw, 64 bytes)
};

// Reads an appcast: an RSS 2.0 channel whose items carry a version, release notes
// and an enclosure with url, length and an Ed25519 signature in base64.
// A document with a DTD is refused, so no entity can be declared or fetched.
namespace AppcastFeed {

// Feeds larger than this are refused unread.
constexpr qint64 maxBytes = 1024 * 1024;

// The items that can be offered; items without a usable version or enclosure are
// left out. A document that is not such a feed yields a one-sentence error.
std::variant<QList<AppcastItem>, QString> parse(const QByteArray &document);

// The newest item whose version is above `current` and is not `skipped`; none when
// there is no such item or `current` is not a version.
std::optional<AppcastItem> newestAbove(const QList<AppcastItem> &items, const QString &current,
                                       const QString &skipped = {});

// -1, 0 or 1 as `a` is below, equal to or above `b`; nullopt when either is not a
// version (one to four dot-separated numbers; a "+build" suffix is ignored).
std::optional<int> compareVersions(const QString &a, const QString &b);

} // namespace AppcastFeed
