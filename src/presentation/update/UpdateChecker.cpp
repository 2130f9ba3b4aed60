/*
 * Checks an appcast feed for a release newer than the running one and drives its installation
 * through the State values. start runs checkNow at once and then on a timer that closing the cubit
 * stops. doCheck fetches and parses the feed, picks the newest acceptable item and opens the offer
 * window. doInstall needs a decodable key and an installer; it downloads, verifies length and
 * signature, hands the file to the installer and removes it. skipThisVersion and remindLater close
 * the window back to UpdateIdle.
 */
#include "presentation/update/UpdateChecker.h"

#include "data/sources/local/HiveHelper.h"
#include "data/sources/update/UpdateClient.h"
#include "data/sources/update/UpdateSignature.h"
#include "platform/UpdateInstaller.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcUpdate, "quorvel.update")

UpdateChecker::UpdateChecker(QObject *parent)
    : Cubit(UpdateIdle, parent)
    , m_client(new UpdateClient(this))
{
    // One hour in milliseconds until setCheckIntervalMs changes it.
    m_timer.setInterval(3600 * 1000);
    connect(&m_timer, &QTimer::timeout, this, &UpdateChecker::checkNow);
    connect(this, &Cubit::closedChanged, &m_timer, &QTimer::stop);
}

UpdateChecker::~UpdateChecker() = default;

UpdateChecker *UpdateChecker::instance()
{
    // A function-local static with no parent, created on first use; both C++ callers and the QML
    // singleton factory get this same object.
    static UpdateChecker *checker = new UpdateChecker(nullptr);
    return checker;
}

UpdateChecker *UpdateChecker::create(QQmlEngine *, QJSEngine *)
{
    // CppOwnership keeps the QML engine from deleting the shared instance.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QString UpdateChecker::skippedVersionKey()
{
    return QStringLiteral("skippedUpdateVersion");
}

void UpdateChecker::configure(const Setup &setup)
{
    m_setup = setup;
}

void UpdateChecker::start()
{
    // The timer starts before the first check, so the next check comes one interval after start,
    // however long the first one takes.
    m_timer.start();
    checkNow();
}

void UpdateChecker::setCheckIntervalMs(int ms)
{
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    emit checkIntervalMsChanged();
}

bool UpdateChecker::busy() const
{
    return state() == UpdateChecking || state() == UpdateDownloading || state() == UpdateInstalling;
}

void UpdateChecker::setWindowShown(bool shown)
{
    if (m_windowShown == shown)
        return;
    m_windowShown = shown;
    emit windowShownChanged();
}

void UpdateChecker::checkNow()
{
    // An offer on screen or an installation under way is not replaced by a newer check.
    if (isClosed() || busy() || m_windowShown)
        return;
    doCheck();
}

QCoro::Task<> UpdateChecker::doCheck()
{
    QPointer<UpdateChecker> self(this);
    m_lastCheckProblem.clear();
    // With no feed the state is left as it was, but checkFinished still fires and lastCheckProblem
    // explains why.
    if (m_setup.feedUrl.isEmpty()) {
        m_lastCheckProblem = QStringLiteral("No update feed is configured.");
        emit checkFinished();
        co_return;
    }
    emitState(UpdateChecking);
    const auto fetched = co_await m_client->fetchFeed(m_setup.feedUrl);
    if (!self || isClosed())
        co_return;
    // A fetch problem and a parse problem both end up in the QString alternative, so a single
    // branch below handles either.
    std::variant<QList<AppcastItem>, QString> parsed = QString();
    if (const auto *problem = std::get_if<QString>(&fetched))
        parsed = *problem;
    else
        parsed = AppcastFeed::parse(std::get<QByteArray>(fetched));
    if (const auto *problem = std::get_if<QString>(&parsed)) {
        // A background check bothers nobody with a failure; the next one may succeed.
        m_lastCheckProblem = *problem;
        qCInfo(lcUpdate).noquote() << "update check:" << *problem;
        emitState(UpdateIdle);
        emit checkFinished();
        co_return;
    }
    // The stored skipped version goes to newestAbove along with the running version. offerChanged
    // fires even when no offer results, which makes version and notes read empty.
    const QString skipped = HiveHelper::settingBox().get(skippedVersionKey()).toString();
    m_offer = AppcastFeed::newestAbove(std::get<QList<AppcastItem>>(parsed), m_setup.currentVersion, skipped);
    emit offerChanged();
    if (m_offer) {
        qCInfo(lcUpdate).noquote() << "update offered:" << m_offer->version;
        emitState(UpdateAvailable);
        setWindowShown(true);
    } else {
        emitState(UpdateIdle);
    }
    emit checkFinished();
}

void UpdateChecker::install()
{
    if (isClosed() || !m_offer || (state() != UpdateAvailable && state() != UpdateFailed))
        return;
    doInstall();
}

QCoro::Task<> UpdateChecker::doInstall()
{
    QPointer<UpdateChecker> self(this);
    // A copy of the offer, so the download, the verification and the final message all use the
    // release that install started with.
    const AppcastItem offer = *m_offer;
    m_received = 0;
    emit progressChanged();
    // Both guards run before any download. The key message depends on whether the configured text
    // is blank or present but undecodable.
    if (UpdateSignature::decodePublicKey(m_setup.publicKey).isEmpty()) {
        fail(m_setup.publicKey.trimmed().isEmpty()
                 ? QStringLiteral("No key to check updates with is configured, so the update was not installed.")
                 : QStringLiteral("The configured update key is not valid, so the update was not installed."),
             {});
        co_return;
    }
    if (!m_setup.installer) {
        fail(QStringLiteral("Updates cannot be installed on this system."), {});
        co_return;
    }
    QDir().mkpath(m_setup.downloadFolder);
    // The name is ours, never the feed's, so the feed cannot choose where the file lands.
    const QString suffix = m_setup.installer->fileSuffix();
    // With a fileSuffix of deb this is quorvel-update.deb inside downloadFolder; every install
    // uses that same path.
    const QString file = QDir(m_setup.downloadFolder).filePath(QStringLiteral("quorvel-update.%1").arg(suffix));
    emitState(UpdateDownloading);
    // A named function object: GCC 12 destroys a temporary argument of a coroutine twice.
    const UpdateClient::Progress onProgress = [self](qint64 received, qint64) {
        if (self) {
            self->m_received = received;
            emit self->progressChanged();
        }
    };
    const QString downloadProblem = co_await m_client->download(offer.url, offer.length, file, onProgress);
    // If the checker was destroyed during the download, the file is removed and the destroyed
    // object is not touched again.
    if (!self) {
        QFile::remove(file);
        co_return;
    }
    if (!downloadProblem.isEmpty()) {
        fail(downloadProblem, file);
        co_return;
    }
    if (const QString problem = UpdateSignature::verifyFile(file, offer.length, offer.signature, m_setup.publicKey); !problem.isEmpty()) {
        fail(problem, file);
        co_return;
    }
    emitState(UpdateInstalling);
    const QString installProblem = co_await m_setup.installer->install(file);
    // The file is removed whatever the installer answered, and before the self check.
    QFile::remove(file);
    if (!self)
        co_return;
    if (!installProblem.isEmpty()) {
        fail(installProblem, {});
        co_return;
    }
    // The running client stays at its old version; offering the same release again would be noise.
    m_timer.stop();
    m_message = QStringLiteral("Quorvel %1 is installed. It starts the next time you open Quorvel.").arg(offer.version);
    emitState(UpdateInstalled);
}

void UpdateChecker::fail(const QString &sentence, const QString &file)
{
    if (!file.isEmpty())
        QFile::remove(file);
    qCWarning(lcUpdate).noquote() << "update not installed:" << sentence;
    m_message = sentence;
    emitState(UpdateFailed);
}

void UpdateChecker::skipThisVersion()
{
    if (busy() || !m_offer)
        return;
    // The skipped version persists in settings, so later checks pass over it.
    HiveHelper::settingBox().put(skippedVersionKey(), m_offer->version);
    m_offer.reset();
    emit offerChanged();
    setWindowShown(false);
    emitState(UpdateIdle);
}

void UpdateChecker::remindLater()
{
    // The offer comes back with the next periodic check.
    if (busy())
        return;
    setWindowShown(false);
    emitState(UpdateIdle);
}

void UpdateChecker::dismiss()
{
    // Shares remindLater's busy guard and effect: the window is hidden and the state returns to
    // UpdateIdle, while m_offer is kept.
    remindLater();
}
