/*
 * Starts the client, with toolkit setup split around the creation of the QGuiApplication and
 * startup trace marks along the way.
 */
#include "app/AppStartup.h"
#include "app/StartupTrace.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    StartupTrace::mark("main");
    AppStartup::prepareToolkit();
    QGuiApplication app(argc, argv);
    AppStartup::initToolkit();

    QQmlApplicationEngine engine;
    StartupTrace::mark("qml-engine");
    StartupTrace::watchFirstFrame(engine);
    // Deferred until app.exec() is running the event loop; if AppStartup::run yields false, the
    // application exits with code 1.
    QTimer::singleShot(0, &app, [&engine] {
        AppStartup::run(engine).then([](bool loaded) {
            if (!loaded)
                QCoreApplication::exit(1);
        });
    });
    return app.exec();
}
