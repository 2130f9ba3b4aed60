#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

class QFile;

// A request body that can be sent once only. Qt's network layer silently sends a
// request again on a new connection when the first one drops after sending it;
// for a member's action that is a double submission. Qt needs to rewind the body
// to do that, and this body refuses, so the drop becomes a failure instead.
// Made of pieces of memory and open files, read in order, so forms stream their
// files from disk.
class OneShotBody : public QIODevice
{
    Q_OBJECT

public:
    explicit OneShotBody(QObject *parent = nullptr);

    void append(const QByteArray &bytes);
    // The file must be open for reading; it is read from where it stands and becomes a child.
    void append(QFile *file);

    // Random access in name, so Qt streams it as it streams files (progress
    // included), but it only ever moves forward.
    bool isSequential() const override { return false; }
    bool reset() override { return false; }
    bool seek(qint64 pos) override { return pos == this->pos() && QIODevice::seek(pos); }
    qint64 size() const override { return m_total; }
    bool atEnd() const override { return m_sent >= m_total; }
    qint64 total() const { return m_total; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    struct Piece {
        QByteArray bytes;
        QFile *file = nullptr;
        qint64 size = 0;
        qint64 done = 0;
    };
    QList<Piece> m_pieces;
    qint64 m_total = 0;
    qint64 m_sent = 0;
};
