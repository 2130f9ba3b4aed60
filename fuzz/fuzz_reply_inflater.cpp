// Decoding a reply body as it arrives: any bytes, any encoding, cut into pieces
// anywhere. The decoded body never passes the limit, whatever comes in.
#include "data/sources/api/ReplyInflater.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const char *const encodings[] = {"", "identity", "gzip", "deflate", "x-gzip", "br"};
    const QByteArray encoding = encodings[data[0] % 6];
    const size_t piece = 1 + data[1] % 64;  // how the network happens to cut it
    constexpr qint64 limit = 256 * 1024;
    ReplyInflater inflater(encoding, limit);
    QByteArray out;
    for (size_t at = 2; at < size; at += piece) {
        const QByteArray chunk(reinterpret_cast<const char *>(data + at), qsizetype(std::min(piece, size - at)));
        const auto result = inflater.feed(chunk, out);
        if (out.size() > limit)
            std::abort();
        if (result != ReplyInflater::Result::Ok)
            break;
    }
    (void)inflater.finished();
    return 0;
}
