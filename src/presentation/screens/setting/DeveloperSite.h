#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The developer's web site, shown and opened from the version dialog. The one
// place that holds the address.
class DeveloperSite : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl address READ address CONSTANT)
    // The address as shown: without the scheme and a trailing slash.
    Q_PROPERTY(QString displayAddress READ displayAddress CONSTANT)

public:
    static DeveloperSite *instance();
    static DeveloperSite *create(class QQmlEngine *, class QJSEngine *);

    static QUrl address();
    static QString displayAddress();

    // Opens the site in the system browser; false when no browser took it.
    Q_INVOKABLE bool open();

private:
    DeveloperSite() = default;
};
