#pragma once

#include "platform/UpdateInstaller.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

// Stands in for the system's installer: records each file it was handed, with
// the bytes the file had at that moment, and answers with `answer`.
class FakeInstaller : public UpdateInstaller
{
public:
    struct Handed {
        QString path;
        QByteArray bytes;
    };

    QCoro::Task<QString> install(QString filePath) override
    {
        QFile file(filePath);
        handed.append({filePath, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
        co_return answer;
    }
    QString fileSuffix() const override { return QStringLiteral("deb"); }

    QList<Handed> handed;
    QString answer;
};
