#pragma once

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <functional>
#include <variant>

// The update checker's network side: fetches the feed (bounded in size) and
// downloads an update to a file. Only https addresses are used, or plain http to
// this machine; redirects are held to the same rule.
class UpdateClient : public QObject
{
    Q_OBJECT

public:
    explicit UpdateClient(QObject *parent = nullptr);

    static bool isAllowedAddress(const QUrl &url);

    // The feed document, or one sentence saying why there is none.
    QCoro::Task<std::variant<QByteArray, QString>> fetchFeed(QUrl url);

    using Progress = std::function<void(qint64 received, qint64 total)>;
    // Writes the file at `url` to `path`; stops once more than `length` bytes arrive.
    // "" when the whole file arrived, else one sentence. The caller deletes the file.
    QCoro::Task<QString> download(QUrl url, qint64 length, QString path, Progress progress);

    // Longest wait for any data before a transfer counts as failed; tests shorten it.
    int transferTimeoutMs() const { return m_transferTimeoutMs; }
    void setTransferTimeoutMs(int ms) { m_transferTimeoutMs = ms; }

private:
    QNetworkReply *get(const QUrl &url);

    QNetworkAccessManager m_network;
    int m_transferTimeoutMs = 30000;
};
