#include "app/AppStartup.h"

#include "core/config/AppConfig.h"
#include "core/utils/Translations.h"
#include "core/utils/Utils.h"
#include "data/sources/local/CacheHelper.h"
#include "data/sources/local/HiveHelper.h"
#include "data/sources/local/PictureCache.h"
#include "platform/UpdateInstaller.h"
#include "player/MediaEngine.h"
#include "presentation/screens/setting/cubit/SettingsCubit.h"
#include "presentation/update/UpdateChecker.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QDirIterator>
#include <QStandardPaths>
#include <clocale>

// The client's QML modules live in static libraries; every program that starts
// the client links this file, so the modules are registered here once.
Q_IMPORT_QML_PLUGIN(Quorvel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Quorvel_UiPlugin)
Q_IMPORT_QML_PLUGIN(Quorvel_PlayerPlugin)

Q_LOGGING_CATEGORY(lcStartup, "quorvel.startup")

namespace {

QStringList &steps()
{
    static QStringList list;
    return list;
}

void step(const char *name)
{
    steps().append(QString::fromLatin1(name));
    qCDebug(lcStartup) << "step" << name;
}

QIcon appIcon()
{
    QIcon bundled;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        bundled.addFile(QStringLiteral(":/icons/%1x%1/apps/org.quorvel.Quorvel.png").arg(size), QSize(size, size));
    // An installed icon theme may draw it better at its own sizes.
    return QIcon::fromTheme(QStringLiteral("org.quorvel.Quorvel"), bundled);
}

void loadFonts()
{
    QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf")});
    while (it.hasNext())
        QFontDatabase::addApplicationFont(it.next());
    QFont::insertSubstitutions(QStringLiteral("sarvexi"), {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic")});
    QFont font(QStringLiteral("sarvexi"));
    QGuiApplication::setFont(font);
}

// The feed "appcast.xml" on the service's host; a background check now and every
// hour. Start-up does not wait for the check.
QCoro::Task<> initUpdateChecker(const AppConfig &config)
{
    step("update-checker");
    static const std::unique_ptr<UpdateInstaller> installer = UpdateInstaller::createForPlatform();
    UpdateChecker::Setup setup;
    setup.feedUrl = config.updateFeedUrl();
    setup.publicKey = config.updateFeedPublicKey;
    setup.currentVersion = Utils::packageVersion();
    setup.installer = installer.get();
    setup.downloadFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates");
    UpdateChecker *checker = UpdateChecker::instance();
    checker->configure(setup);
    checker->setCheckIntervalMs(3600 * 1000);
    checker->start();
    co_return;
}

// The media engine: its once-per-process needs and a probe. Without an engine the
// client still starts; the playing page says videos cannot play.
QCoro::Task<> initMediaEngine()
{
    step("media-engine");
    MediaEngine::initialize();
    co_return;
}

} // namespace

void AppStartup::prepareToolkit()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    // The class of the window (X11) and the desktop file's StartupWMClass.
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    // The Wayland app id: the installed desktop file.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvel.Quorvel"));
}

void AppStartup::initToolkit()
{
    // The media engine needs C number formatting, and only after the application object set the locale.
    std::setlocale(LC_NUMERIC, "C");
    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadFonts();
    QGuiApplication::setWindowIcon(appIcon());
    step("toolkit");
}

QCoro::Task<bool> AppStartup::run(QQmlApplicationEngine &engine)
{
    AppConfig config = AppConfig::loadFromEnvironment();
    if (!config.problem.isEmpty())
        qCWarning(lcStartup).noquote() << config.problem;
    AppConfig::setCurrent(config);

    co_await initUpdateChecker(config);
    co_await initMediaEngine();
    step("localisation");
    Translations::instance()->setLogging(false);
    step("preferences-store");
    co_await CacheHelper::init();
    step("settings-box");
    co_await HiveHelper::init();
    step("version");
    co_await Utils::getVerison();
    step("frame");
    co_return loadFrame(engine);
}

bool AppStartup::loadFrame(QQmlApplicationEngine &engine)
{
    Translations::instance()->load(QStringLiteral(":/assets/translations"), QStringLiteral("en-US"));
    // The stored theme is applied before the first screen is built.
    SettingsCubit::instance()->getTheme();
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    PictureCache::install(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Ui/presentation/frame/Main.qml")));
    return !engine.rootObjects().isEmpty();
}

QStringList AppStartup::stepsRun()
{
    return steps();
}
