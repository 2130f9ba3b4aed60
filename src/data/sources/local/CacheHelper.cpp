/*
 * Holds the sign-in token in one process-wide state, backed by the platform credential store under
 * one service name. init must run first: it reads the store, then moves any token left in the
 * older plain INI file into the store. loadData answers from memory only. saveData and removeData
 * change memory first, then the store. Once init or saveData finds the store Unavailable, the
 * token lives in memory only for the rest of the run.
 */
#include "data/sources/local/CacheHelper.h"

#include "data/sources/local/KeychainStore.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

Q_DECLARE_LOGGING_CATEGORY(lcKeychain)

namespace {

const QString kTokenKey = QStringLiteral("token");

struct CacheState {
    std::optional<QString> token; // the value in force, as last read or written
    bool storeAvailable = true;
};

CacheState &state()
{
    // A function-local static, so it is built on first use; resetForTests assigns fresh defaults
    // over it.
    static CacheState s;
    return s;
}

const KeychainStore &store()
{
    static const KeychainStore keychain(QStringLiteral("Quorvel"));
    return keychain;
}

std::optional<QString> takeLegacyToken()
{
    QSettings legacy(CacheHelper::legacyFilePath(), QSettings::IniFormat);
    if (!legacy.contains(kTokenKey))
        return std::nullopt;
    return legacy.value(kTokenKey).toString();
}

void forgetLegacyToken()
{
    QSettings legacy(CacheHelper::legacyFilePath(), QSettings::IniFormat);
    legacy.remove(kTokenKey);
    legacy.sync();
}

void fallBackToMemory()
{
    // The flag is cleared below, so only the first fall back logs a warning.
    if (state().storeAvailable)
        qCWarning(lcKeychain) << "no credential store: the sign-in is kept for this run only";
    state().storeAvailable = false;
}

} // namespace

QString CacheHelper::legacyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.ini");
}

QCoro::Task<> CacheHelper::init()
{
    const auto read = co_await store().read(kTokenKey);
    switch (read.outcome) {
    case KeychainStore::Outcome::Ok:
        state().token = read.value;
        break;
    case KeychainStore::Outcome::NotFound:
        state().token.reset();
        break;
    case KeychainStore::Outcome::Unavailable:
        fallBackToMemory();
        break;
    }

    if (const auto legacy = takeLegacyToken()) {
        // A token already in the store wins; the legacy value is used only when the store had
        // none.
        if (!state().token)
            state().token = *legacy;
        // Move it into the protected store; the plain copy goes only once that worked.
        if (state().storeAvailable
            && co_await store().write(kTokenKey, *state().token) == KeychainStore::Outcome::Ok)
            forgetLegacyToken();
    }
}

QCoro::Task<bool> CacheHelper::saveData(QString value)
{
    state().token = value;
    // Without the store the value is still kept in memory, but false tells the caller it will not
    // outlast this run.
    if (!state().storeAvailable)
        co_return false;
    const auto outcome = co_await store().write(kTokenKey, value);
    // Only Unavailable switches to memory; any other failed write leaves the store in use for
    // later writes.
    if (outcome == KeychainStore::Outcome::Unavailable)
        fallBackToMemory();
    co_return outcome == KeychainStore::Outcome::Ok;
}

std::optional<QString> CacheHelper::loadData()
{
    return state().token;
}

QCoro::Task<bool> CacheHelper::removeData()
{
    state().token.reset();
    // With no store nothing was persisted, so clearing memory counts as success.
    if (!state().storeAvailable)
        co_return true;
    const auto outcome = co_await store().remove(kTokenKey);
    co_return outcome == KeychainStore::Outcome::Ok;
}

bool CacheHelper::isProtectedStoreAvailable()
{
    return state().storeAvailable;
}

void CacheHelper::resetForTests()
{
    // This also sets storeAvailable back to true, so the next test uses the store again.
    state() = CacheState{};
}
