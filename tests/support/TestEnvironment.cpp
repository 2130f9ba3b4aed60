/*
 * Prepares a test program's process state and finds QML items in the loaded frame. init must run
 * before anything writes application data: it sets the names the standard paths are built from,
 * switches those paths to test mode and empties them. useService then installs a configuration
 * taken from a started StandinProcess, and loadFrame hands the start route to the frame as initial
 * properties. Every lookup goes through window, so lookups return nullptr until a frame is loaded.
 */
#include "support/TestEnvironment.h"

#include "support/StandinProcess.h"

#include "app/AppStartup.h"
#include "core/config/AppConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

namespace TestEnvironment {

void init()
{
    // The names are set before the loop because the writable locations are derived from them.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QStandardPaths::setTestModeEnabled(true);
    AppStartup::connectLayers();
    for (auto location : {QStandardPaths::AppDataLocation, QStandardPaths::AppConfigLocation}) {
        QDir dir(QStandardPaths::writableLocation(location));
        dir.removeRecursively();
        // Removing and then recreating leaves each folder present but empty, so nothing from an
        // earlier run carries over.
        dir.mkpath(QStringLiteral("."));
    }
}

void useService(const StandinProcess &service)
{
    // A fresh configuration: fields not set below keep their default values.
    AppConfig config;
    config.apiBase = service.apiBase();
    config.vimeoApiBase = service.videoApiBase();
    config.vimeoAccessToken = service.videoToken();
    config.updateFeedPublicKey = service.updateKey();
    AppConfig::setCurrent(config);
}

bool loadFrame(QQmlApplicationEngine &engine, const QString &route, const QVariant &arguments)
{
    // Initial properties apply only to objects created afterwards, so they are set before the
    // frame is loaded.
    engine.setInitialProperties({{QStringLiteral("initialRoute"), route},
                                 {QStringLiteral("initialArguments"), arguments}});
    return AppStartup::loadFrame(engine);
}

QQuickWindow *window(QQmlApplicationEngine &engine)
{
    // The first root object is taken as the window; qobject_cast gives nullptr when it is
    // something else.
    return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
}

namespace {

// Depth first through the visual tree: items made by Repeaters and views have
// no QObject parent, so findChild alone would miss them.
QQuickItem *findInTree(QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findInTree(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

QQuickItem *findItem(QQmlApplicationEngine &engine, const QString &objectName)
{
    QQuickWindow *w = window(engine);
    if (!w)
        return nullptr;
    // The QObject tree is searched first; the visual-tree walk covers items that have no QObject
    // parent.
    if (auto *found = w->findChild<QQuickItem *>(objectName))
        return found;
    return findInTree(w->contentItem(), objectName);
}

QQuickItem *currentPage(QQmlApplicationEngine &engine)
{
    QQuickItem *stack = findItem(engine, QStringLiteral("rootStack"));
    // Reads the stack's currentItem property, or gives nullptr while no "rootStack" item exists.
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

} // namespace TestEnvironment
