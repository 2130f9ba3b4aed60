#pragma once

#include <QString>
#include <QUrl>

// Values the client is configured with. Read once at start from a JSON file:
// $QUORVEL_CONFIG when set, else "config.json" in the user's configuration folder
// (e.g. ~/.config/Quorvel/config.json). Nothing is built in: when the file is
// missing or malformed every address stays empty and nothing is sent anywhere.
struct AppConfig {
    QUrl apiBase;               // "apiBase": the REST service, path ending in "api/v1/"
    QUrl vimeoApiBase;          // "vimeoApiBase": the video host's API
    QString vimeoAccessToken;   // "vimeoAccessToken"
    QString updateFeedPublicKey; // "updateFeedPublicKey": base64 Ed25519 key of the update feed
    QString problem;            // one clear message when the file could not be used

    static QString defaultPath();
    static AppConfig load(const QString &path);
    static AppConfig loadFromEnvironment();

    // The process-wide configuration, loaded by start-up.
    static const AppConfig &current();
    static void setCurrent(const AppConfig &config);

    // The update feed lives at the root of the service's host.
    QUrl updateFeedUrl() const;
};
