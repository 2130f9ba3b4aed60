#pragma once

#include "data/sources/api/ApiResult.h"

#include <QByteArray>
#include <QNetworkReply>

// How the REST client tells the kinds of failure apart.
namespace ApiFailures {

ApiFailure::Kind classify(QNetworkReply::NetworkError error);
// An error reply: its status and, when the body is a JSON object with a
// non-empty text under "message", that text.
ApiFailure errorReply(int status, const QByteArray &body);

} // namespace ApiFailures
