// Renders one route of the client to a PNG, for looking at screens during review:
//   quorvel-snapshot --route NAME [--args JSON] [--size WxH] [--theme light|dark]
//                    [--color AARRGGBB] [--wait MS] [--tab N] [--set item.property=value]
//                    [--click item] [--hover X,Y] --out FILE.png
// Runs against the service named by QUORVEL_CONFIG when set, as the member whose
// token is in QUORVEL_SNAPSHOT_TOKEN when set. Needs a display
// (run it under xvfb-run on a headless machine).
#include "app/AppStartup.h"
#include "core/config/AppConfig.h"
#include "core/utils/Session.h"
#include "data/sources/local/HiveHelper.h"
#include "presentation/layout/HomeLayoutCubit.h"
#include "presentation/screens/setting/cubit/SettingsCubit.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

int main(int argc, char *argv[])
{
    AppStartup::prepareToolkit();
    QGuiApplication app(argc, argv);
    AppStartup::initToolkit();

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        {"route", "Route name to show.", "name", "/"},
        {"args", "Route arguments as a JSON object.", "json"},
        {"size", "Window size.", "WxH", "1280x800"},
        {"theme", "light or dark.", "mode", "dark"},
        {"color", "Theme seed colour, 8 hex digits.", "hex", "ff907955"},
        {"wait", "Milliseconds to wait before the grab.", "ms", "1500"},
        {"tab", "Home layout tab to show (0 profile, 1 videos, 2 settings).", "index"},
        {"set", "Set a property of a named item before the grab, e.g. authScreen.pageIndex=1.", "name.property=value"},
        {"click", "Click a named button before the grab (after --tab and --set), e.g. appThemeRow.", "name"},
        {"hover", "Move the mouse to X,Y shortly before the grab (e.g. to show the video controls).", "x,y"},
        {"out", "PNG file to write.", "file"},
    });
    parser.process(app);
    if (!parser.isSet("out")) {
        qCritical("--out FILE.png is required");
        return 2;
    }
    const QStringList size = parser.value("size").split(QLatin1Char('x'));
    if (size.size() != 2 || size[0].toInt() <= 0 || size[1].toInt() <= 0) {
        qCritical("--size must look like 1280x800");
        return 2;
    }
    QVariant arguments;
    if (parser.isSet("args")) {
        const QJsonDocument doc = QJsonDocument::fromJson(parser.value("args").toUtf8());
        if (!doc.isObject()) {
            qCritical("--args must be a JSON object");
            return 2;
        }
        arguments = doc.object().toVariantMap();
    }

    // A private settings box, so the chosen look never touches the user's own.
    QTemporaryDir boxDir;
    HiveHelper::initAt(boxDir.path());
    AppConfig::setCurrent(AppConfig::loadFromEnvironment());
    // Screens that need a signed-in member read the token from the environment,
    // never from the command line, where other users could see it.
    Session::instance()->setSessionToken(qEnvironmentVariable("QUORVEL_SNAPSHOT_TOKEN"));
    HiveHelper::settingBox().put(QStringLiteral("isDark"), parser.value("theme") != QLatin1String("light"));
    HiveHelper::settingBox().put(QStringLiteral("color"), parser.value("color").toLower());

    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("initialRoute"), parser.value("route")},
                                 {QStringLiteral("initialArguments"), arguments},
                                 {QStringLiteral("width"), size[0].toInt()},
                                 {QStringLiteral("height"), size[1].toInt()}});
    if (!AppStartup::loadFrame(engine))
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (parser.isSet("tab"))
        QTimer::singleShot(300, &app, [&] { HomeLayoutCubit::instance()->changeTab(parser.value("tab").toInt()); });
    for (const QString &assignment : parser.values("set")) {
        const QString target = assignment.section(QLatin1Char('='), 0, 0);
        const QString value = assignment.section(QLatin1Char('='), 1);
        QTimer::singleShot(300, &app, [window, target, value] {
            const QString name = target.section(QLatin1Char('.'), 0, 0);
            QObject *item = window->findChild<QObject *>(name);
            if (!item)
                qWarning("no item named %s", qPrintable(name));
            else
                item->setProperty(target.section(QLatin1Char('.'), 1).toUtf8(), value);
        });
    }
    for (const QString &name : parser.values("click")) {
        QTimer::singleShot(600, &app, [window, name] {
            // Items made by loaders and views have no QObject parent: walk the item tree.
            std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *from) -> QQuickItem * {
                if (from->objectName() == name)
                    return from;
                for (QQuickItem *child : from->childItems())
                    if (QQuickItem *found = find(child))
                        return found;
                return nullptr;
            };
            QQuickItem *item = find(window->contentItem());
            if (!item || !QMetaObject::invokeMethod(item, "clicked"))
                qWarning("no button named %s", qPrintable(name));
        });
    }
    if (parser.isSet("hover")) {
        const QStringList xy = parser.value("hover").split(QLatin1Char(','));
        const QPointF at(xy.value(0).toDouble(), xy.value(1).toDouble());
        // Two moves: the first enters, the second is movement over the item.
        QTimer::singleShot(qMax(0, parser.value("wait").toInt() - 700), &app, [window, at] {
            for (const QPointF &p : {at, at + QPointF(1, 1)}) {
                QMouseEvent move(QEvent::MouseMove, p, window->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QGuiApplication::sendEvent(window, &move);
            }
        });
    }
    QTimer::singleShot(parser.value("wait").toInt(), &app, [&] {
        const bool saved = window->grabWindow().save(parser.value("out"));
        QCoreApplication::exit(saved ? 0 : 1);
    });
    return app.exec();
}
