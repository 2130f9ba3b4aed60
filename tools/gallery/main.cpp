// Renders Gallery.qml to <out>/gallery-<light|dark>-<width>.png.
// Usage: quorvel-gallery [output folder]   (needs a display with OpenGL: Xvfb)
#include "app/AppStartup.h"
#include "core/themes/Theme.h"
#include "data/sources/local/HiveHelper.h"
#include "data/sources/local/PictureCache.h"
#include "presentation/screens/setting/cubit/SettingsCubit.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // Software GL renders few frames a second; let animations follow the clock
    // rather than the frame count so that the entrances finish before the grab.
    qputenv("QSG_USE_SIMPLE_ANIMATION_DRIVER", "1");
    AppStartup::prepareToolkit();
    QGuiApplication app(argc, argv);
    AppStartup::initToolkit();

    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    // The theme choice goes to a throw-away box, never the member's own settings.
    QTemporaryDir box;
    HiveHelper::initAt(box.path());

    int failures = 0;
    for (const bool dark : {false, true}) {
        SettingsCubit::instance()->changeBrightness(dark);
        Theme::instance()->applyNow();
        for (const QSize size : {QSize(1280, 800), QSize(450, 800)}) {
            QQmlApplicationEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            PictureCache::install(engine);
            engine.setInitialProperties({{QStringLiteral("width"), size.width()},
                                         {QStringLiteral("height"), size.height()}});
            engine.load(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
            auto *window = engine.rootObjects().isEmpty()
                ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
            if (!window) {
                ++failures;
                continue;
            }
            window->show();
            pause(1800); // entrance animations and the failing picture settle
            const QString file = QStringLiteral("%1/gallery-%2-%3.png")
                                     .arg(out, dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                     .arg(size.width());
            if (!window->grabWindow().save(file))
                ++failures;
            std::printf("%s\n", qPrintable(file));
        }
    }
    return failures == 0 ? 0 : 1;
}
