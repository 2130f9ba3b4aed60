/*
 * Signs a member in over HTTP, then keeps or removes the returned token in the system credential
 * store. Each call blocks in a local event loop until its reply or job finishes or a timeout ends
 * the wait. storeToken and forgetToken use the same service and key, so forgetToken undoes
 * storeToken.
 */
#include "SignIn.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <cstdio>

namespace {

// The entry the client's token store reads: service "Quorvel", key "token".
const QString kService = QStringLiteral("Quorvel");
const QString kKey = QStringLiteral("token");

// Runs a keychain job synchronously: a nested event loop quits on the job's finished signal or
// after 10 s, whichever comes first. Auto-delete is turned off so the job can still be asked for
// its error afterwards. The job is deleted here, so callers hand over a heap-allocated job.
bool waitFor(QKeychain::Job *job)
{
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    job->setAutoDelete(false);
    job->start();
    loop.exec();
    const bool ok = job->error() == QKeychain::NoError;
    if (!ok)
        std::fprintf(stderr, "credential store: %s\n", qPrintable(job->errorString()));
    delete job;
    return ok;
}

} // namespace

QString SignIn::fetchToken(const QString &apiBase, const QString &email, const QString &password)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(apiBase).resolved(QUrl(QStringLiteral("auth/login"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    const QJsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    // An empty token stands for every failure alike: no reply within 15 s, a body that is not
    // JSON, or a body without a string token field.
    const QString token = QJsonDocument::fromJson(reply->readAll()).object().value(kKey).toString();
    if (token.isEmpty())
        std::fprintf(stderr, "sign-in at %s failed: %s\n", qPrintable(apiBase), qPrintable(reply->errorString()));
    reply->deleteLater();
    return token;
}

bool SignIn::storeToken(const QString &token)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setKey(kKey);
    job->setTextData(token);
    return waitFor(job);
}

void SignIn::forgetToken()
{
    auto *job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(kKey);
    waitFor(job);
}
