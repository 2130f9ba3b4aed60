#pragma once

#include "platform/UpdateInstaller.h"

#include <QStringList>

// Installs a .deb through the system's package tool, with the administrator
// password asked by the desktop (polkit's pkexec).
class DebInstaller : public UpdateInstaller
{
public:
    QCoro::Task<QString> install(QString filePath) override;
    QString fileSuffix() const override { return QStringLiteral("deb"); }

    // The command that installs `filePath`; the first entry is the program.
    static QStringList command(const QString &filePath);
};
