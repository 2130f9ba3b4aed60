#pragma once

#include "data/sources/vimeo/VideoQalityUrl.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QUrl>

// The video host's API: turns a video's page link into its stream links. One plain
// GET per call with exactly the headers given: not the REST client, so no overlay,
// no snack, no service headers. Keeps no state between calls.
class VimeoService
{
public:
    // The video host's API base; the configured one unless set.
    explicit VimeoService(QUrl apiBase = {});

    // Digits that follow "vimeo.com/" directly; "" when the link holds none.
    static QString vimeoIdFromUrl(const QString &link);

    // The renditions of video `id` in the host's order, or the failure that stopped the read
    // (already logged). Safe to outlive the service object: nothing of it is used after the send.
    QCoro::Task<VimeoQualities> getPrivateVimeoVideoQualityUrls(QString id, QMap<QString, QString> headers) const;

    // The only header the page sends: "Authorization: Bearer <configured token>".
    static QMap<QString, QString> authorizationHeaders();

    // A host that sends nothing for this long ends the request as a failure.
    int inactivityTimeoutMs() const { return m_inactivityTimeoutMs; }
    void setInactivityTimeoutMs(int ms) { m_inactivityTimeoutMs = ms; }

private:
    QUrl m_apiBase;
    int m_inactivityTimeoutMs = 30000;
};
