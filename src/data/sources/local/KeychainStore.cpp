/*
 * Wraps each credential-store operation in a job that runJob() starts and awaits under the shared
 * time-out, then maps the job's error to an Outcome. A job that times out is released by runJob();
 * a finished one is read by its caller and then released, so results are taken before
 * deleteLater().
 */
#include "data/sources/local/KeychainStore.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <memory>

Q_LOGGING_CATEGORY(lcKeychain, "quorvel.store")

namespace {

// Shared by every KeychainStore; setTimeoutMs() changes it for jobs started afterwards.
int g_timeoutMs = 10000;

KeychainStore::Outcome outcomeOf(const QKeychain::Job &job)
{
    // Any error other than a missing entry counts as an unavailable store and is logged.
    switch (job.error()) {
    case QKeychain::NoError:
        return KeychainStore::Outcome::Ok;
    case QKeychain::EntryNotFound:
        return KeychainStore::Outcome::NotFound;
    default:
        qCWarning(lcKeychain) << "credential store unavailable:" << job.errorString();
        return KeychainStore::Outcome::Unavailable;
    }
}

// Starts the job and waits for it; a job that does not finish in time counts as
// an unavailable store. The job is deleted later either way.
template<typename Job>
QCoro::Task<bool> runJob(Job *job)
{
    // Auto-delete is off so the job outlives finished() and its error and data can still be read.
    job->setAutoDelete(false);
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, std::chrono::milliseconds(g_timeoutMs));
    if (!finished) {
        qCWarning(lcKeychain) << "credential store did not answer in time";
        job->deleteLater();
        co_return false;
    }
    co_return true;
}

} // namespace

KeychainStore::KeychainStore(QString service)
    : m_service(std::move(service))
{
}

void KeychainStore::setTimeoutMs(int ms)
{
    g_timeoutMs = ms;
}

QCoro::Task<KeychainStore::ReadResult> KeychainStore::read(QString key) const
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    if (!co_await runJob(job))
        co_return ReadResult{Outcome::Unavailable, {}};
    ReadResult result{outcomeOf(*job), job->textData()};
    job->deleteLater();
    co_return result;
}

QCoro::Task<KeychainStore::Outcome> KeychainStore::write(QString key, QString value) const
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    if (!co_await runJob(job))
        co_return Outcome::Unavailable;
    const Outcome outcome = outcomeOf(*job);
    job->deleteLater();
    co_return outcome;
}

QCoro::Task<KeychainStore::Outcome> KeychainStore::remove(QString key) const
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    if (!co_await runJob(job))
        co_return Outcome::Unavailable;
    Outcome outcome = outcomeOf(*job);
    job->deleteLater();
    // Removing an entry that does not exist counts as success, so remove() can be repeated.
    co_return outcome == Outcome::NotFound ? Outcome::Ok : outcome;
}
