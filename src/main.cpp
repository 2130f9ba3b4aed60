#include "app/AppStartup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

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
