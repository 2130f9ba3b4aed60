#include "app/AppStartup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickWindow>
#include <QTimer>

Q_IMPORT_QML_PLUGIN(Quorvel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Quorvel_UiPlugin)

int main(int argc, char *argv[])
{
    AppStartup::prepareToolkit();
    QGuiApplication app(argc, argv);
    AppStartup::initToolkit();

    QQmlApplicationEngine engine;
    QTimer::singleShot(0, &app, [&engine] {
        AppStartup::run(engine).then([](bool loaded) {
            if (!loaded)
                QCoreApplication::exit(1);
        });
    });
    return app.exec();
}
