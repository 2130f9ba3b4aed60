#pragma once

#include "platform/UpdateInstaller.h"

// Runs the downloaded setup program and waits for it to end.
class SetupInstaller : public UpdateInstaller
{
public:
    QCoro::Task<QString> install(QString filePath) override;
    QString fileSuffix() const override { return QStringLiteral("exe"); }
};
