#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// zlib helpers for "CWS" files: the bytes after the 8-byte header are one zlib stream.
namespace SWFCompression {
// Appends the zlib stream of `data` to `out`; false when zlib fails (out is unchanged).
bool Deflate(const std::uint8_t* data, std::size_t size, int level, std::vector<std::uint8_t>& out);
// Inflates exactly `expectedSize` bytes; false when the stream is damaged or holds a different
// amount. Never sizes a buffer beyond `expectedSize`.
bool Inflate(const std::uint8_t* data, std::size_t size, std::size_t expectedSize, std::vector<std::uint8_t>& out);
} // namespace SWFCompression
