/*
 * Assembles a complete SWF file in memory and, on request, puts it on disk. SaveToBuffer
 * serialises the inherited timeline first, because the header ahead of it carries the frame count
 * and the total length; then it writes the eight-byte prefix and adds header and tags, either
 * plain or deflated. Save builds on SaveToBuffer and touches the disk only when that succeeded.
 * The setters just store values that are read at the next save.
 */
#include "swf/writer/SWFMovie.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/AtomicFile.h"
#include "swf/writer/SWFCompression.h"
#include "swf/writer/SWFError.h"
#include "swf/writer/SWFOutput.h"
#include "swf/writer/SWFTags.h"
#include "swf/writer/SWFWriteContext.h"

namespace {
// Twenty twips make a pixel, so 640 gives 12800. The upper clamp, 2^30 - 1, needs 31 signed bits,
// the most that the five-bit width field of a RECT can state; negative sizes become 0.
std::int32_t PixelsToTwips(double pixels)
{
    if (!std::isfinite(pixels))
        return 0;
    return static_cast<std::int32_t>(std::clamp(std::round(pixels * 20.0), 0.0, 1073741823.0));
}
} // namespace

void SWFMovie::SetDimension(double width, double height)
{
    m_width = width;
    m_height = height;
}

void SWFMovie::SetBackground(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    m_hasBackground = true;
    m_background[0] = red;
    m_background[1] = green;
    m_background[2] = blue;
}

// A NaN or infinite rate falls back to 12; others are held to 0..255, so that the 8.8 value in the
// header fits 16 bits.
void SWFMovie::SetRate(double rate)
{
    m_rate = std::isfinite(rate) ? std::clamp(rate, 0.0, 255.0) : 12.0;
}

bool SWFMovie::SaveToBuffer(std::vector<std::uint8_t>& bytes, std::string& error) const
{
    try {
        SWFOutput tags;
        if (m_hasBackground) {
            SWFOutput body;
            body.WriteU8(m_background[0]);
            body.WriteU8(m_background[1]);
            body.WriteU8(m_background[2]);
            tags.WriteTag(SWFTag::SetBackgroundColor, body.TakeBytes());
        }
        SWFWriteContext context(tags);
        int frames = WriteFrames(context, tags);
        if (frames == 0) {
            tags.WriteTag(SWFTag::ShowFrame, {});
            frames = 1;
        }
        tags.WriteTag(SWFTag::End, {});

        SWFOutput header;
        header.WriteRect(0, PixelsToTwips(m_width), 0, PixelsToTwips(m_height));
        // 8.8 fixed point: 25 becomes 6400.
        header.WriteU16(static_cast<std::uint16_t>(std::lround(m_rate * 256.0)));
        header.WriteU16(static_cast<std::uint16_t>(frames));
        const std::vector<std::uint8_t>& headerBytes = header.Bytes();
        const std::vector<std::uint8_t>& tagBytes = tags.Bytes();
        // The length field counts the uncompressed file, including the eight prefix bytes, even
        // when the rest is deflated.
        const std::uint64_t total = 8 + headerBytes.size() + tagBytes.size();
        if (total > 0xFFFFFFFFu)
            throw SWFError("movie larger than 4 GiB");

        std::vector<std::uint8_t> file;
        const bool compressed = m_compression >= 0;
        file.reserve(compressed ? 8 : static_cast<std::size_t>(total));
        file.push_back(compressed ? 'C' : 'F');
        file.push_back('W');
        file.push_back('S');
        file.push_back(static_cast<std::uint8_t>(m_version));
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<std::uint8_t>((total >> (8 * i)) & 0xFF));
        if (compressed) {
            std::vector<std::uint8_t> body;
            body.reserve(headerBytes.size() + tagBytes.size());
            body.insert(body.end(), headerBytes.begin(), headerBytes.end());
            body.insert(body.end(), tagBytes.begin(), tagBytes.end());
            if (!SWFCompression::Deflate(body.data(), body.size(), std::min(m_compression, 9), file))
                throw SWFError("compressing the movie failed");
        } else {
            file.insert(file.end(), headerBytes.begin(), headerBytes.end());
            file.insert(file.end(), tagBytes.begin(), tagBytes.end());
        }
        // The output is assigned only here, so a failed save leaves the caller's old content.
        bytes = std::move(file);
        return true;
    } catch (const SWFError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "out of memory while writing the movie";
    } catch (const std::exception& e) {
        error = std::string("cannot write the movie: ") + e.what();
    }
    return false;
}

bool SWFMovie::Save(const std::string& path, std::string& error) const
{
    std::vector<std::uint8_t> bytes;
    if (!SaveToBuffer(bytes, error))
        return false;
    if (!WriteFileAtomically(path, bytes.data(), bytes.size())) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
