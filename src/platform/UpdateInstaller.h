#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

// Hands an update file, already verified, to the operating system's installer.
class UpdateInstaller
{
public:
    virtual ~UpdateInstaller() = default;

    // Runs the installation of `filePath` and waits for it to end. Yields "" when it
    // succeeded, else one sentence for the member. The caller deletes the file after.
    virtual QCoro::Task<QString> install(QString filePath) = 0;

    // The file name extension of this platform's installer files ("deb", "exe").
    virtual QString fileSuffix() const = 0;

    // The installer of the platform the client runs on.
    static std::unique_ptr<UpdateInstaller> createForPlatform();
};
