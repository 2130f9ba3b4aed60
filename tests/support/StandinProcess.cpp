#include "support/StandinProcess.h"

#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

StandinProcess::StandinProcess()
{
    // Standard output carries the ready line, so it is kept apart from standard error, which is
    // sent to a log file below.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // canReadLine and readLine in start read from this channel.
    m_process.setReadChannel(QProcess::StandardOutput);
}

StandinProcess::~StandinProcess()
{
    stop();
}

bool StandinProcess::start(const QStringList &extraArguments)
{
    QDir().mkpath(QStringLiteral(QUORVEL_TEST_MEDIA_DIR));
    // Port 0 leaves the choice of port to the service, which reports the real address in its ready
    // line. These seven fixed entries (--port, 0, --data, path, --media, dir, --test-controls) are
    // what restart strips with mid(7).
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"),
                     QStringLiteral("--data"), m_data.path(),
                     QStringLiteral("--media"), QStringLiteral(QUORVEL_TEST_MEDIA_DIR),
                     QStringLiteral("--test-controls")};
    // Extra arguments come after the fixed ones, so restart can recover them by position.
    args += extraArguments;
    m_process.setProgram(QStringLiteral(QUORVEL_STANDIN_PATH));
    m_process.setArguments(args);
    // The service's own log is of no interest to the test output unless it fails.
    m_process.setStandardErrorFile(m_data.path() + QStringLiteral("/standin.log"));
    m_process.start();
    // A failure here means the program could not be run at all, as opposed to running without
    // announcing itself.
    if (!m_process.waitForStarted(10000)) {
        qWarning("stand-in service did not start: %s", qPrintable(m_process.errorString()));
        return false;
    }
    // The service announces itself with one line: "ready key=value key=value ...".
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(20000);
    // Waits in one-second steps until a whole line is buffered, giving up early once a wait yields
    // nothing and the process is no longer running; a partial or empty line is then rejected by
    // the check below.
    while (!m_process.canReadLine() && deadline.isActive()) {
        if (!m_process.waitForReadyRead(1000) && m_process.state() != QProcess::Running)
            break;
    }
    // trimmed drops the line ending, so the last value carries no newline.
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    QHash<QString, QString> fields;
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words.mid(1))
        fields.insert(word.section(QLatin1Char('='), 0, 0), word.section(QLatin1Char('='), 1));
    // Only "api" is required; a missing video-api, video-token or update-key leaves that member
    // empty.
    if (words.value(0) != QLatin1String("ready") || !fields.contains(QStringLiteral("api"))) {
        qWarning("stand-in service did not announce itself: %s", qPrintable(line));
        return false;
    }
    m_apiBase = QUrl(fields.value(QStringLiteral("api")));
    m_videoApiBase = QUrl(fields.value(QStringLiteral("video-api")));
    m_videoToken = fields.value(QStringLiteral("video-token"));
    m_updateKey = fields.value(QStringLiteral("update-key"));
    // Success also needs the announced api value to parse as a URL.
    return m_apiBase.isValid();
}

void StandinProcess::stop()
{
    // Returns at once when nothing runs, so the destructor's call after an explicit stop or a
    // failed start does nothing.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // The service gets five seconds to end on terminate before it is killed.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool StandinProcess::restart()
{
    stop();
    // arguments() still holds the last start's list; dropping the seven fixed entries leaves only
    // the extras. m_data is the same temporary folder, so stored data survives, while port 0 lets
    // the service pick a port again.
    return start(m_process.arguments().mid(7));
}

QUrl StandinProcess::controlUrl(const QString &path) const
{
    QUrl url = m_apiBase;
    // setPath replaces any path the API base has, keeping only scheme, host and port, so callers
    // pass absolute paths such as "/api/v1/auth/login".
    url.setPath(path);
    url.setQuery(QString());
    return url;
}

QJsonDocument StandinProcess::call(const QByteArray &method, const QString &path, const QByteArray &body,
                                   const QByteArray &bearer, int *status)
{
    QNetworkAccessManager manager;
    const int queryAt = path.indexOf(QLatin1Char('?'));
    // A path such as "/__test/requests?path=x" is split at the first '?' into the URL path and the
    // query "path=x".
    QUrl url = controlUrl(queryAt < 0 ? path : path.left(queryAt));
    if (queryAt >= 0)
        url.setQuery(path.mid(queryAt + 1));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    // The default argument is a null QByteArray, so no header is sent; an empty but non-null value
    // would still send "Bearer ".
    if (!bearer.isNull())
        request.setRawHeader("Authorization", "Bearer " + bearer);
    // A transfer that stalls is aborted after 15 seconds, which still emits finished and ends the
    // loop below.
    request.setTransferTimeout(15000);
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks this test until the reply ends while still processing other events, so the client
    // under test keeps running meanwhile.
    loop.exec();
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An empty or non-JSON body gives a null document, so callers read an empty array, object or
    // string from it.
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    reply->deleteLater();
    return doc;
}

bool StandinProcess::addFault(const QJsonObject &fault)
{
    int status = 0;
    call("POST", QStringLiteral("/__test/faults"), QJsonDocument(fault).toJson(QJsonDocument::Compact), {}, &status);
    // Any 2xx counts as success; the 0 of a failed call does not.
    return status / 100 == 2;
}

bool StandinProcess::armReply(const QString &apiPath, int status, const QByteArray &body, int count)
{
    // apiPath is relative to "/api/v1/", so "videos" targets "/api/v1/videos".
    return addFault({{"path", QStringLiteral("/api/v1/") + apiPath}, {"action", "reply"}, {"status", status},
                     {"body", QString::fromUtf8(body)}, {"count", count}});
}

bool StandinProcess::clearFaults()
{
    int status = 0;
    call("DELETE", QStringLiteral("/__test/faults"), {}, {}, &status);
    return status / 100 == 2;
}

QJsonArray StandinProcess::requests(const QString &path)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("path"), path);
    return call("GET", QStringLiteral("/__test/requests?") + query.toString(QUrl::FullyEncoded)).array();
}

bool StandinProcess::clearRequests()
{
    int status = 0;
    call("DELETE", QStringLiteral("/__test/requests"), {}, {}, &status);
    return status / 100 == 2;
}

QString StandinProcess::latestCode(const QString &email)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("email"), email);
    // An address with no mail yet gives an empty string, which is why the tests poll for a
    // non-empty result.
    return call("GET", QStringLiteral("/__test/outbox/latest?") + query.toString(QUrl::FullyEncoded))
        .object().value(QStringLiteral("code")).toString();
}

bool StandinProcess::setAppcast(const QString &variant, const QString &version)
{
    QJsonObject body{{QStringLiteral("variant"), variant}};
    // With no version given the key is left out of the body.
    if (!version.isEmpty())
        body.insert(QStringLiteral("version"), version);
    int status = 0;
    call("POST", QStringLiteral("/__test/appcast"), QJsonDocument(body).toJson(QJsonDocument::Compact), {}, &status);
    return status / 100 == 2;
}

QString StandinProcess::signIn(const QString &email, const QString &password)
{
    const QJsonDocument reply = call("POST", QStringLiteral("/api/v1/auth/login"),
                                     QJsonDocument(QJsonObject{{"email", email}, {"password", password}, {"mobile_token", QJsonValue()}})
                                         .toJson(QJsonDocument::Compact));
    // A refused sign-in, or a reply without a token, returns an empty string.
    return reply.object().value(QStringLiteral("token")).toString();
}
