/*
 * Picks the platform's installer at compile time: the setup-program runner on Windows, and the
 * .deb installer on every other platform.
 */
#include "platform/UpdateInstaller.h"

#ifdef Q_OS_WIN
#include "platform/windows/SetupInstaller.h"
#else
#include "platform/linux/DebInstaller.h"
#endif

std::unique_ptr<UpdateInstaller> UpdateInstaller::createForPlatform()
{
#ifdef Q_OS_WIN
    return std::make_unique<SetupInstaller>();
#else
    return std::make_unique<DebInstaller>();
#endif
}
