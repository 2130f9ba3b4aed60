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
    constexpr qsizetype kPiece = 64 * 1024;
    while (z.avail_in > 0 && !m_stream->ended) {
        const qsizetype room = qsizetype(qMin<qint64>(kPiece, m_limit - out.size() + 1));
        if (room <= 0)
            return m_state = Result::OverLimit;
        const qsizetype before = out.size();
        out.resize(before + room);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        z.avail_out = uInt(room);
        const int rc = inflate(&z, Z_NO_FLUSH);
        out.resize(before + (room - qsizetype(z.avail_out)));
        if (rc == Z_STREAM_END)
            m_stream->ended = true;
        else if (rc != Z_OK && rc != Z_BUF_ERROR)
            return m_state = Result::Corrupt;
        if (out.size() > m_limit) {
            out.truncate(m_limit);
            return m_state = Result::OverLimit;
        }
        if (rc == Z_BUF_ERROR && z.avail_out > 0)
            break;  // no progress possible without more input
    }
    if (m_stream->ended && z.avail_in > 0)
        return m_state = Result::Corrupt;
    return m_state;
}

bool ReplyInflater::finished() const
{
    return m_state == Result::Ok && (m_identity || (m_stream && m_stream->ended));
}
