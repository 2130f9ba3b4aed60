#include "PictureCache.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QStandardPaths>

void PictureCache::install(QQmlEngine &engine)
{
    // One factory for the process; engines do not own it.
    static PictureCache factory;
    engine.setNetworkAccessManagerFactory(&factory);
}

QString PictureCache::directory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures");
}

QNetworkAccessManager *PictureCache::create(QObject *parent)
{
    // Called once per loader thread; each manager gets its own cache object on
    // the same folder (QNetworkDiskCache writes whole files by rename).
    auto *manager = new QNetworkAccessManager(parent);
    manager->setCache(new PictureDiskCache(manager));
    return manager;
}

PictureDiskCache::PictureDiskCache(QObject *parent)
    : QNetworkDiskCache(parent)
{
    setCacheDirectory(PictureCache::directory());
    setMaximumCacheSize(PictureCache::maximumBytes);
}

QIODevice *PictureDiskCache::prepare(const QNetworkCacheMetaData &metaData)
{
    if (metaData.expirationDate().isValid())
        return QNetworkDiskCache::prepare(metaData);
    QNetworkCacheMetaData fresh = metaData;
    fresh.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(PictureCache::defaultFreshDays));
    return QNetworkDiskCache::prepare(fresh);
}
