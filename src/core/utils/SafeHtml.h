#pragma once

#include <QString>
#include <QUrl>

// HTML from the service, made safe for the toolkit's rich text: nothing in it
// may make the client fetch or read anything (pictures, style sheets, frames),
// and nothing executable survives. Links stay; where they lead is decided when
// one is followed (isWebAddress).
namespace SafeHtml {

QString clean(const QString &html);

// What the member reads of the HTML, on one line: tags gone, entities
// decoded, runs of white space made one space.
QString plainText(const QString &html);

// Whether `address` is an absolute http or https address with a host: the
// only kind the client hands to the system's browser or document viewer.
bool isWebAddress(const QUrl &address);

} // namespace SafeHtml
