#include "player/MediaEngine.h"

#include "player/MpvHandle.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <clocale>

Q_LOGGING_CATEGORY(lcEngine, "quorvel.player.engine")

MediaEngine *MediaEngine::instance()
{
    static MediaEngine *engine = new MediaEngine;
    return engine;
}

MediaEngine *MediaEngine::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

bool MediaEngine::initialize()
{
    MediaEngine *engine = instance();
    if (engine->m_initialized)
        return engine->m_available;
    engine->m_initialized = true;
    // The engine refuses to start under a locale that writes numbers with a comma.
    std::setlocale(LC_NUMERIC, "C");
    const bool ok = MpvHandle::create() != nullptr;
    if (!ok)
        qCWarning(lcEngine) << "no media engine can be created: videos will not play";
    engine->setAvailable(ok);
    return ok;
}

void MediaEngine::setAvailable(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    emit availableChanged();
}
