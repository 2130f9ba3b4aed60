#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What the picture field needs around the platform's file-open dialog: the
// filter it offers and the local file a chosen address stands for.
class MediaService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)

public:
    static QStringList nameFilters();
    // The local path of the chosen file; "" when the dialog gave no local file.
    Q_INVOKABLE static QString localPath(const QUrl &chosen);
    // True for a readable file with one of the offered picture extensions.
    Q_INVOKABLE static bool isPicture(const QString &path);
};
