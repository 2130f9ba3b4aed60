#pragma once

#include <QNetworkDiskCache>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

class QQmlEngine;

// The one on-disk cache of network pictures. Every QML engine of the client
// loads its pictures through managers made here, all writing to one folder
// under the application cache location.
class PictureCache : public QQmlNetworkAccessManagerFactory
{
public:
    // Pictures stay until the cache is full (oldest removed first); a picture
    // whose reply says nothing about freshness is reused for this long.
    static constexpr qint64 maximumBytes = 200LL * 1024 * 1024;
    static constexpr int defaultFreshDays = 7;

    // Makes `engine` load its network resources through the cache.
    static void install(QQmlEngine &engine);
    static QString directory();

    QNetworkAccessManager *create(QObject *parent) override;
};

// The disk cache behind each manager: a reply without an expiry of its own is
// kept fresh for PictureCache::defaultFreshDays, so pictures load offline.
class PictureDiskCache : public QNetworkDiskCache
{
    Q_OBJECT

public:
    explicit PictureDiskCache(QObject *parent = nullptr);
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
};
