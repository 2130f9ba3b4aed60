// The start-up baseline: the least a Qt Quick client does before its first
// frame, with the same graphics API, style and window size as the client. It
// prints the same timing lines as the client's "quorvel.startup.timing" category.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

long residentKb()
{
    long size = 0;
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2)
            pages = 0;
        std::fclose(statm);
    }
    return pages * (sysconf(_SC_PAGESIZE) / 1024);
}

void mark(const char *step)
{
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    std::fprintf(stderr, "quorvel.startup.timing: timing %s %lld %ld\n", step,
                 static_cast<long long>(now.count()), residentKb());
}

} // namespace

int main(int argc, char *argv[])
{
    mark("main");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    mark("toolkit");

    QQmlApplicationEngine engine;
    mark("qml-engine");
    std::atomic_bool seen = false;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [&seen](QObject *object) {
        if (auto *window = qobject_cast<QQuickWindow *>(object)) {
            QObject::connect(window, &QQuickWindow::frameSwapped, window, [&seen] {
                if (!seen.exchange(true))
                    mark("first-frame");
            }, Qt::DirectConnection);
        }
    });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/QuorvelBench/Bare/BareWindow.qml")));
    mark("qml-load");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
