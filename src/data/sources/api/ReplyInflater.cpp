#include "data/sources/api/ReplyInflater.h"

#include <zlib.h>

struct ReplyInflater::Stream {
    z_stream z{};
    bool ended = false;
};

ReplyInflater::ReplyInflater(const QByteArray &encoding, qint64 limit)
    : m_limit(limit)
{
    const QByteArray name = encoding.trimmed().toLower();
    if (name.isEmpty() || name == "identity")
        return;
    m_identity = false;
    if (name != "gzip" && name != "x-gzip" && name != "deflate") {
        m_state = Result::UnknownEncoding;
        return;
    }
    m_stream = std::make_unique<Stream>();
    // 15 + 32: a zlib or a gzip header, told apart by its first bytes.
    if (inflateInit2(&m_stream->z, 15 + 32) != Z_OK) {
        m_stream.reset();
        m_state = Result::Corrupt;
    }
}

ReplyInflater::~ReplyInflater()
{
    if (m_stream)
        inflateEnd(&m_stream->z);
}

ReplyInflater::Result ReplyInflater::feed(const QByteArray &input, QByteArray &out)
{
    if (m_state != Result::Ok || input.isEmpty())
        return m_state;
    if (m_identity) {
        if (out.size() + input.size() > m_limit)
            return m_state = Result::OverLimit;
        out += input;
        return m_state;
    }
    if (m_stream->ended)
        return m_state = Result::Corrupt;  // bytes after the end of the stream
    z_stream &z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    z.avail_in = uInt(input.size());
    // Inflated a piece at a time, so the limit is checked before memory is taken.
    char piece[16 * 1024];
    while (!m_stream->ended) {
        z.next_out = reinterpret_cast<Bytef *>(piece);
        z.avail_out = sizeof piece;
        const int rc = inflate(&z, Z_NO_FLUSH);
        const qint64 produced = qint64(sizeof piece - z.avail_out);
        if (out.size() + produced > m_limit) {
            out.append(piece, qsizetype(m_limit - out.size()));
            return m_state = Result::OverLimit;
        }
        out.append(piece, qsizetype(produced));
        if (rc == Z_STREAM_END)
            m_stream->ended = true;
        else if (rc == Z_BUF_ERROR)
            break;  // no progress possible without more input
        else if (rc != Z_OK)
            return m_state = Result::Corrupt;
        if (z.avail_in == 0 && z.avail_out > 0)
            break;  // all of the input taken, all of its output given
    }
    if (m_stream->ended && z.avail_in > 0)
        return m_state = Result::Corrupt;  // bytes after the end of the stream
    return m_state;
}

bool ReplyInflater::finished() const
{
    return m_state == Result::Ok && (m_identity || (m_stream && m_stream->ended));
}
