#include "swf/writer/SWFCompression.h"

#include <zlib.h>

#include <algorithm>

namespace SWFCompression {

bool Deflate(const std::uint8_t* data, std::size_t size, int level, std::vector<std::uint8_t>& out)
{
    if (size > 0xFFFFFFFFu)
        return false;
    uLongf bound = compressBound(static_cast<uLong>(size));
    const std::size_t start = out.size();
    out.resize(start + bound);
    if (compress2(out.data() + start, &bound, data, static_cast<uLong>(size), level) != Z_OK) {
        out.resize(start);
        return false;
    }
    out.resize(start + bound);
    return true;
}

bool Inflate(const std::uint8_t* data, std::size_t size, std::size_t expectedSize, std::vector<std::uint8_t>& out)
{
    // zlib cannot expand data by more than about 1032:1, so a larger promise is a lie and must
    // not size a buffer.
    if (expectedSize == 0 || expectedSize / 1032 > size + 64)
        return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    std::vector<std::uint8_t> result(expectedSize);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(size, 0xFFFFFFFFu));
    stream.next_out = result.data();
    stream.avail_out = static_cast<uInt>(expectedSize);
    int status = Z_OK;
    while (status == Z_OK)
        status = inflate(&stream, Z_FINISH);
    // A stream that stops short, or one that still has output when the room is used up, does
    // not hold the length the header promises.
    bool ok = status == Z_STREAM_END && stream.total_out == expectedSize;
    if (status == Z_BUF_ERROR && stream.avail_out == 0) {
        std::uint8_t probe = 0;
        stream.next_out = &probe;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
        ok = status == Z_STREAM_END && stream.total_out == expectedSize;
    }
    inflateEnd(&stream);
    if (ok)
        out = std::move(result);
    return ok;
}

} // namespace SWFCompression
