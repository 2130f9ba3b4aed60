#include "support/TestEnvironment.h"

#include "support/StandinProcess.h"

#include "app/AppStartup.h"
#include "core/config/AppConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

Q_IMPORT_QML_PLUGIN(Quorvel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Quorvel_UiPlugin)

namespace TestEnvironment {

void init()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QStandardPaths::setTestModeEnabled(true);
    for (auto location : {QStandardPaths::AppDataLocation, QStandardPaths::AppConfigLocation}) {
        QDir dir(QStandardPaths::writableLocation(location));
        dir.removeRecursively();
        dir.mkpath(QStringLiteral("."));
    }
}

void useService(const StandinProcess &service)
{
    AppConfig config;
    config.apiBase = service.apiBase();
    config.vimeoApiBase = service.videoApiBase();
    config.vimeoAccessToken = service.videoToken();
    AppConfig::setCurrent(config);
}

bool loadFrame(QQmlApplicationEngine &engine, const QString &route, const QVariant &arguments)
{
    engine.setInitialProperties({{QStringLiteral("initialRoute"), route},
                                 {QStringLiteral("initialArguments"), arguments}});
    return AppStartup::loadFrame(engine);
}

QQuickWindow *window(QQmlApplicationEngine &engine)
{
    return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
}

QQuickItem *findItem(QQmlApplicationEngine &engine, const QString &objectName)
{
    QQuickWindow *w = window(engine);
    return w ? w->findChild<QQuickItem *>(objectName) : nullptr;
}

QQuickItem *currentPage(QQmlApplicationEngine &engine)
{
    QQuickItem *stack = findItem(engine, QStringLiteral("rootStack"));
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

} // namespace TestEnvironment
