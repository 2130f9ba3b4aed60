#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Awaitable access to the operating system's credential store (Secret Service on
// Linux, Credential Manager on Windows). Every job is bounded by a time-out so a
// locked or absent store can never hang the client.
class KeychainStore
{
public:
    enum class Outcome { Ok, NotFound, Unavailable };

    struct ReadResult {
        Outcome outcome;
        QString value;
    };

    explicit KeychainStore(QString service);

    QCoro::Task<ReadResult> read(QString key) const;
    QCoro::Task<Outcome> write(QString key, QString value) const;
    QCoro::Task<Outcome> remove(QString key) const;

    static void setTimeoutMs(int ms);

private:
    QString m_service;
};
