#pragma once

#include <QByteArray>
#include <memory>

// Undoes a reply's Content-Encoding as the bytes arrive, and stops the moment the
// decoded body would pass a limit: a small compressed reply can inflate to
// gigabytes, and only the decoded size matters to memory.
class ReplyInflater
{
public:
    enum class Result { Ok, OverLimit, Corrupt, UnknownEncoding };

    // `encoding` is the reply's Content-Encoding ("" or "identity" for none;
    // "gzip", "x-gzip" and "deflate" are undone).
    ReplyInflater(const QByteArray &encoding, qint64 limit);
    ~ReplyInflater();
    ReplyInflater(const ReplyInflater &) = delete;
    ReplyInflater &operator=(const ReplyInflater &) = delete;

    // Appends the decoded form of `input` to `out`; past the limit nothing more is
    // added and OverLimit is given.
    Result feed(const QByteArray &input, QByteArray &out);
    // Whether the stream ended where it should (always true without an encoding).
    bool finished() const;

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    Result m_state = Result::Ok;
    qint64 m_limit;
    bool m_identity = true;
};
