/*
 * A process-wide singleton, also handed to QML with C++ ownership, that records once whether a
 * media engine handle can be created. initialize runs the check only on its first call and caches
 * the result. available triggers that check lazily, and availableChanged fires only when the value
 * flips.
 */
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

void MediaEngine::prepare()
{
    // The engine refuses to start under a locale that writes numbers with a comma.
    std::setlocale(LC_NUMERIC, "C");
}

bool MediaEngine::initialize()
{
    MediaEngine *engine = instance();
    // Later calls return the first outcome without probing again.
    if (engine->m_initialized)
        return engine->m_available;
    engine->m_initialized = true;
    prepare();
    const bool ok = MpvHandle::create() != nullptr;
    if (!ok)
        qCWarning(lcEngine) << "no media engine can be created: videos will not play";
    engine->setAvailable(ok);
    return ok;
}

bool MediaEngine::available()
{
    if (!m_initialized)
        initialize();
    return m_available;
}

void MediaEngine::setAvailable(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    emit availableChanged();
}
