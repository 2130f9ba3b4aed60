#include "player/MpvApi.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(lcMpvApi, "quorvel.player.library")

namespace {

// The shared library of libmpv's API version 2 under its usual names: the
// Windows builds ship it beside the program as libmpv-2.dll or mpv-2.dll, and
// it is opened only there (a bare name would also be looked for in the current
// folder, where anyone could have put a library of that name).
bool openLibrary(QLibrary &library)
{
#ifdef Q_OS_WIN
    const QString folder = QCoreApplication::applicationDirPath();
    for (const char *name : {"libmpv-2.dll", "mpv-2.dll"}) {
        library.setFileName(folder + QLatin1Char('/') + QString::fromLatin1(name));
        if (library.load())
            return true;
    }
#else
    library.setFileNameAndVersion(QStringLiteral("mpv"), 2);
    if (library.load())
        return true;
#endif
    qCWarning(lcMpvApi).noquote() << "libmpv could not be loaded:" << library.errorString();
    return false;
}

const MpvApi *resolve()
{
    // Stays loaded for the life of the process: engine threads may outlive any owner.
    static QLibrary library;
    if (!openLibrary(library))
        return nullptr;
    static MpvApi api;
    QStringList missing;
#define QUORVEL_MPV_RESOLVE(name)                                                                            \
    api.name = reinterpret_cast<decltype(api.name)>(library.resolve("mpv_" #name));                        \
    if (!api.name)                                                                                          \
        missing.append(QStringLiteral("mpv_" #name));
    QUORVEL_MPV_FUNCTIONS(QUORVEL_MPV_RESOLVE)
#undef QUORVEL_MPV_RESOLVE
    if (!missing.isEmpty()) {
        qCWarning(lcMpvApi).noquote() << "libmpv lacks" << missing.join(QStringLiteral(", "));
        return nullptr;
    }
    return &api;
}

} // namespace

const MpvApi *MpvApi::load()
{
    static const MpvApi *const api = resolve();
    return api;
}
