#include "app/AppStartup.h"

#include "app/StartupTrace.h"

#include "core/config/AppConfig.h"
#include "core/routes/Navigator.h"
#include "core/utils/Session.h"
#include "core/utils/Translations.h"
#include "core/utils/Utils.h"
#include "data/sources/local/CacheHelper.h"
#include "data/sources/local/HiveHelper.h"
#include "data/sources/api/ApiService.h"
#include "data/sources/local/PictureCache.h"
#include "platform/UpdateInstaller.h"
#include "player/MediaEngine.h"
#include "presentation/feedback/FeedbackReporter.h"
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
#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// The bundled files are named after their family and style:
// "NotoSansArabic-Bold.ttf" holds "Noto Sans Arabic", "Bold".
std::pair<QString, QString> familyAndStyle(const QString &fileName)
{
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    const QString name = base.section(QLatin1Char('-'), 0, 0);
    QString family;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (i > 0 && name[i].isUpper() && name[i - 1].isLower())
            family += QLatin1Char(' ');
        family += name[i];
    }
    return {family, base.section(QLatin1Char('-'), 1)};
}

void loadFonts()
{
    // The bundled fonts are copies of fonts that Linux systems install with their
    // font packages. A family and style the system has already is taken from
    // there: loading the bundled copy again costs start-up time and its size in memory.
    QStringList missing;
    QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf")});
    while (it.hasNext()) {
        const QString path = it.next();
        const auto [family, style] = familyAndStyle(it.fileName());
        if (!QFontDatabase::styles(family).contains(style))
            missing.append(path);
    }
    for (const QString &path : missing)
        QFontDatabase::addApplicationFont(path);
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

// The media engine: its once-per-process needs. The probe that it can play (it
// loads the engine's libraries) waits until a video is first wanted. Without an
// engine the client still starts; the playing page says videos cannot play.
QCoro::Task<> initMediaEngine()
{
    step("media-engine");
    MediaEngine::prepare();
    co_return;
}

} // namespace

void AppStartup::prepareToolkit()
{
#ifdef __GLIBC__
    // glibc gives each thread that allocates its own heap arena and keeps what
    // is freed there; the media engine starts a dozen threads per video, so
    // without a bound every opened lesson left megabytes behind.
    mallopt(M_ARENA_MAX, 2);
#endif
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
    QGuiApplication::setWindowIcon(appIcon());
    StartupTrace::mark("toolkit");
    loadFonts();
    StartupTrace::mark("fonts");
    step("toolkit");
}

void AppStartup::connectLayers()
{
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    FeedbackReporter::instance()->follow(ApiService::instance());
    Session *session = Session::instance();
    QObject::connect(session, &Session::unauthorised, session, [] { Utils::removeToken(); });
    QObject::connect(session, &Session::ended, session, [] {
        CacheHelper::removeData(); // not awaited: the sign-out does not wait for the store
        Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("auth"));
    });
}

QCoro::Task<bool> AppStartup::run(QQmlApplicationEngine &engine)
{
    connectLayers();
    AppConfig config = AppConfig::loadFromEnvironment();
    if (!config.problem.isEmpty())
        qCWarning(lcStartup).noquote() << config.problem;
    AppConfig::setCurrent(config);
    StartupTrace::mark("config");

    co_await initUpdateChecker(config);
    StartupTrace::mark("update-checker");
    co_await initMediaEngine();
    StartupTrace::mark("media-engine");
    step("localisation");
    Translations::instance()->setLogging(false);
    step("preferences-store");
    co_await CacheHelper::init();
    StartupTrace::mark("credential-store");
    step("settings-box");
    co_await HiveHelper::init();
    StartupTrace::mark("settings-box");
    step("version");
    co_await Utils::getVerison();
    StartupTrace::mark("version");
    step("frame");
    const bool loaded = loadFrame(engine);
    StartupTrace::mark("qml-load");
    co_return loaded;
}

bool AppStartup::loadFrame(QQmlApplicationEngine &engine)
{
    connectLayers();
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
