#pragma once

#include "data/sources/api/ApiService.h"

#include <QNetworkReply>

// How the REST client tells a failed request to the member and to the log.
namespace ApiFailures {

ApiService::Failure classify(QNetworkReply::NetworkError error);
// The diagnostic line, the overlay taken down, then the failure's own snack and
// lines; a 401 ends in local sign-out.
void report(ApiService::Failure failure, int status, const QByteArray &body, const QString &detail);
// A request that could not even be sent (e.g. a form file that cannot be read).
void reportNotSent(const QString &detail);

} // namespace ApiFailures
