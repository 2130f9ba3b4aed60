/*
 * Loads the client's configuration from a JSON file into an AppConfig and keeps one process-wide
 * copy in a function-local static. current reads that copy and setCurrent replaces it. load never
 * fails outright: an unreadable or non-object file yields an empty config with a problem message.
 * Each address passes through readAddress, which accepts only http(s), allows plain http only to
 * loopback hosts, and appends a trailing slash. updateFeedUrl derives the feed address from
 * apiBase.
 */
#include "core/config/AppConfig.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

AppConfig &storage()
{
    static AppConfig config;
    return config;
}

// A missing or empty key gives an empty URL without a problem. Each rejection overwrites problem,
// so with two bad keys only the later message remains.
QUrl readAddress(const QJsonObject &json, const char *key, QString &problem)
{
    const QString text = json.value(QLatin1String(key)).toString();
    if (text.isEmpty())
        return {};
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        problem = QStringLiteral("\"%1\" is not an http(s) address").arg(QLatin1String(key));
        return {};
    }
    // Tokens and passwords travel to these addresses: in clear only to this computer.
    if (url.scheme() == QLatin1String("http") && !isLoopback(url.host())) {
        problem = QStringLiteral("\"%1\" must be an https address (plain http is accepted only for this computer)")
                      .arg(QLatin1String(key));
        return {};
    }
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

} // namespace

QString AppConfig::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quorvel/config.json");
}

AppConfig AppConfig::load(const QString &path)
{
    AppConfig config;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        config.problem = QStringLiteral("No configuration file at %1: the client will not contact any service.").arg(path);
        return config;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        config.problem = QStringLiteral("The configuration file %1 is not a JSON object: the client will not contact any service.").arg(path);
        return config;
    }
    const QJsonObject json = doc.object();
    QString problem;
    config.apiBase = readAddress(json, "apiBase", problem);
    config.vimeoApiBase = readAddress(json, "vimeoApiBase", problem);
    // A missing or non-string value becomes an empty string.
    config.vimeoAccessToken = json.value(QLatin1String("vimeoAccessToken")).toString();
    config.updateFeedPublicKey = json.value(QLatin1String("updateFeedPublicKey")).toString();
    // A rejected address still leaves the other fields as read.
    if (!problem.isEmpty())
        config.problem = QStringLiteral("The configuration file %1: %2.").arg(path, problem);
    return config;
}

AppConfig AppConfig::loadFromEnvironment()
{
    const QString fromEnv = qEnvironmentVariable("QUORVEL_CONFIG");
    // An unset or empty variable falls back to the default path.
    return load(fromEnv.isEmpty() ? defaultPath() : fromEnv);
}

const AppConfig &AppConfig::current()
{
    return storage();
}

void AppConfig::setCurrent(const AppConfig &config)
{
    storage() = config;
}

QUrl AppConfig::updateFeedUrl() const
{
    if (apiBase.isEmpty())
        return {};
    QUrl url = apiBase;
    url.setPath(QStringLiteral("/appcast.xml"));
    url.setQuery(QString());
    return url;
}
