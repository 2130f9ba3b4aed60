#pragma once

#include "data/sources/vimeo/VideoQalityUrl.h"

#include <QByteArray>
#include <QString>

// Reads the video host's details reply into renditions. Pure: the HTTP side is VimeoService's.
namespace VimeoQualityReader {

// The body as text, in the charset the content type declares; Latin-1 when it
// declares none or one that cannot be decoded here.
QString decodeBody(const QByteArray &body, const QByteArray &contentType);

// The "files" list of the reply, in order, duplicates kept. Entries whose
// "rendition" carries no resolution number (absent, "adaptive", "0p") are left
// out; a reply without a "files" list, a "rendition" that is not text or a
// "link" that is not text fails the whole read.
VimeoQualities read(const QString &text);

// The number in front of the first "p" of a rendition label; 0 when there is none.
int renditionNumber(const QString &rendition);

} // namespace VimeoQualityReader
