#include "data/sources/api/OneShotBody.h"

#include <QFile>
#include <cstring>

OneShotBody::OneShotBody(QObject *parent)
    : QIODevice(parent)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered); // every byte counted here, none held by QIODevice
}

void OneShotBody::append(const QByteArray &bytes)
{
    m_pieces.append({bytes, nullptr, bytes.size(), 0});
    m_total += bytes.size();
}

void OneShotBody::append(QFile *file)
{
    file->setParent(this);
    const qint64 size = file->size() - file->pos();
    m_pieces.append({{}, file, size, 0});
    m_total += size;
}

qint64 OneShotBody::readData(char *data, qint64 maxSize)
{
    qint64 given = 0;
    for (Piece &piece : m_pieces) {
        if (given >= maxSize)
            break;
        if (piece.done >= piece.size)
            continue;
        const qint64 want = qMin(maxSize - given, piece.size - piece.done);
        qint64 got;
        if (piece.file) {
            got = piece.file->read(data + given, want);
            if (got <= 0) {
                // A file that shrank or cannot be read: the body would be short of what
                // Content-Length promised, so the request fails instead.
                setErrorString(piece.file->errorString());
                return given > 0 ? given : -1;
            }
        } else {
            got = want;
            memcpy(data + given, piece.bytes.constData() + piece.done, size_t(got));
        }
        piece.done += got;
        given += got;
        if (piece.done < piece.size)
            break;  // the rest of this file comes with the next read
    }
    m_sent += given;
    return given > 0 ? given : (atEnd() ? -1 : 0);
}
