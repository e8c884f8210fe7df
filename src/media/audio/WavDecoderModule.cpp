/*
 * Reads integer PCM out of a RIFF/WAVE file and hands it on in blocks of 16-bit mono or stereo
 * frames. Opening parses the header once and stores the frame layout and the bounds of the data
 * chunk; ReadBlock then seeks by those numbers, and Convert reshapes the samples unless the file
 * already has the output's layout. m_dataRead counts file bytes, not output bytes, and both the
 * next read and the reported position follow from it. A successful open has to come before
 * reading.
 */
#include "media/audio/WavDecoderModule.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Enough for the extensible form; anything a format chunk holds beyond it is skipped.
constexpr std::uint32_t kMaxFormatBytes = 40;

std::uint16_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

WavDecoderModule::~WavDecoderModule()
{
    Close();
}

int WavDecoderModule::Open(const std::string& path)
{
    return OpenStream(std::fopen(path.c_str(), "rb"));
}

// Takes ownership of the stream even when it fails: a file whose header is refused is closed here.
// A null stream, as from a failed fopen, gives 0.
int WavDecoderModule::OpenStream(std::FILE* file)
{
    Close();
    m_file = file;
    if (!m_file)
        return 0;
    if (!ParseHeader()) {
        Close();
        return 0;
    }
    return 1;
}

bool WavDecoderModule::Skip(std::uint64_t bytes)
{
    const off_t here = ftello(m_file);
    // Seeking past the end of a file can succeed, so the target is checked against the file size
    // first; landing exactly on the end is allowed.
    if (here < 0 || static_cast<std::uint64_t>(here) + bytes > m_fileSize)
        return false;
    return fseeko(m_file, static_cast<off_t>(here + bytes), SEEK_SET) == 0;
}

// Walks the chunks from the current position; leaves the file at the found chunk's content.
bool WavDecoderModule::FindChunk(const char id[4], std::uint32_t* size)
{
    std::uint8_t header[8];
    // The search only goes forward, so the format chunk has to come before the data chunk.
    while (std::fread(header, 1, 8, m_file) == 8) {
        const std::uint32_t chunkSize = Le32(header + 4);
        if (std::memcmp(header, id, 4) == 0) {
            *size = chunkSize;
            return true;
        }
        // Chunks are word aligned: an odd-sized chunk is followed by a pad byte.
        if (!Skip(static_cast<std::uint64_t>(chunkSize) + (chunkSize & 1)))
            return false;
    }
    return false;
}

bool WavDecoderModule::ParseHeader()
{
    if (fseeko(m_file, 0, SEEK_END) != 0)
        return false;
    const off_t end = ftello(m_file);
    if (end < 0)
        return false;
    m_fileSize = static_cast<std::uint64_t>(end);
    std::rewind(m_file);

    std::uint8_t head[12];
    std::uint64_t start = 0;
    // An ID3 tag may stand before the RIFF header. Its size has seven bits per byte and leaves out
    // the tag's own ten-byte header: size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so RIFF is
    // looked for at 267.
    if (std::fread(head, 1, 10, m_file) == 10 && std::memcmp(head, "ID3", 3) == 0)
        start = ((head[6] & 0x7Fu) << 21 | (head[7] & 0x7Fu) << 14 | (head[8] & 0x7Fu) << 7 | (head[9] & 0x7Fu)) + 10u;
    if (fseeko(m_file, static_cast<off_t>(start), SEEK_SET) != 0)
        return false;
    if (std::fread(head, 1, 12, m_file) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;

    std::uint32_t formatSize = 0;
    if (!FindChunk("fmt ", &formatSize) || formatSize < 16)
        return false;
    std::uint8_t format[kMaxFormatBytes] = {};
    const std::uint32_t formatRead = std::min(formatSize, kMaxFormatBytes);
    if (std::fread(format, 1, formatRead, m_file) != formatRead)
        return false;
    // Moves past the unread rest and the pad byte, so that the next search starts on a chunk
    // header.
    if (!Skip(static_cast<std::uint64_t>(formatSize - formatRead) + (formatSize & 1)))
        return false;

    std::uint16_t tag = Le16(format);
    // The extensible form names its real format in the first two bytes of the sub-format GUID.
    if (tag == kFormatExtensible && formatRead >= 26)
        tag = Le16(format + 24);
    const unsigned channels = Le16(format + 2);
    const std::uint32_t sampleRate = Le32(format + 4);
    const unsigned blockAlign = Le16(format + 12);
    const unsigned bits = Le16(format + 14);
    // The rate must fit the signed 32-bit field of m_info, and a zero rate or alignment would
    // later be a divisor.
    if (tag != kFormatPcm || channels == 0 || sampleRate == 0 || sampleRate > 0x7FFFFFFF || blockAlign == 0)
        return false;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    m_channels = channels;
    m_bytesPerSample = bits / 8;
    m_frameBytes = channels * m_bytesPerSample;
    // A frame shorter than its samples would make Convert read beyond it.
    if (blockAlign < m_frameBytes)
        return false;
    // Some writers pad each frame; the block alignment is the true frame size.
    m_frameBytes = blockAlign;
    m_outputChannels = channels == 1 ? 1 : 2;

    std::uint32_t dataSize = 0;
    if (!FindChunk("data", &dataSize))
        return false;
    const off_t dataOffset = ftello(m_file);
    if (dataOffset < 0)
        return false;
    m_dataOffset = static_cast<std::uint64_t>(dataOffset);
    // A header written before the recording ended may claim more than the file holds.
    m_dataSize = std::min<std::uint64_t>(dataSize, m_fileSize - m_dataOffset);
    // Keeps whole frames only: 1003 bytes of 4-byte frames become 1000.
    m_dataSize -= m_dataSize % m_frameBytes;
    m_dataRead = 0;
    m_bytesPerSecond = static_cast<std::uint64_t>(sampleRate) * m_frameBytes;

    m_info = AudioFileInfo{};
    m_info.length = static_cast<std::int32_t>(m_dataSize / m_bytesPerSecond);
    m_info.bitrate = 0;
    m_info.sampleRate = static_cast<std::int32_t>(sampleRate);
    m_info.stereo = channels >= 2 ? 1 : 0;
    m_info.bits16 = bits == 16 ? 1 : 0;
    return true;
}

void WavDecoderModule::Close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_dataSize = m_dataRead = 0;
}

void WavDecoderModule::GetInfo(AudioFileInfo* info)
{
    if (info)
        *info = m_info;
}

int WavDecoderModule::GetPosition()
{
    return m_bytesPerSecond ? static_cast<int>(m_dataRead / m_bytesPerSecond) : 0;
}

void WavDecoderModule::Convert(const std::uint8_t* source, std::size_t frames, std::int16_t* out) const
{
    const unsigned width = m_bytesPerSample;
    auto sample = [width](const std::uint8_t* p) -> int {
        switch (width) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
        case 1: return (p[0] - 128) * 256;
        case 2: return static_cast<std::int16_t>(p[0] | (p[1] << 8));
        default: // 24 and 32 bits: keep the most significant 16
            return static_cast<std::int16_t>(p[width - 2] | (p[width - 1] << 8));
        }
    };
    for (std::size_t i = 0; i < frames; ++i, source += m_frameBytes) {
        if (m_channels <= 2) {
            for (unsigned c = 0; c < m_channels; ++c)
                *out++ = static_cast<std::int16_t>(sample(source + c * width));
            continue;
        }
        // The first two channels are the front pair; every further channel goes into both
        // sides at half weight, and the sum is scaled so that it cannot clip.
        long long left = 2LL * sample(source);
        long long right = 2LL * sample(source + width);
        for (unsigned c = 2; c < m_channels; ++c) {
            const int s = sample(source + c * width);
            left += s;
            right += s;
        }
        // The divisor is the sum of the weights: with six channels all at 32767, (2 * 32767 + 4 *
        // 32767) / 6 is 32767 again.
        const long long scale = 2LL + (m_channels - 2);
        *out++ = static_cast<std::int16_t>(left / scale);
        *out++ = static_cast<std::int16_t>(right / scale);
    }
}

// On entry byteCount is the buffer's size, on return the bytes written. The result is 1 when at
// least one frame was delivered, and 0 at the end or on a failure.
int WavDecoderModule::ReadBlock(void* buffer, std::size_t* byteCount)
{
    if (!byteCount)
        return 0;
    const std::size_t wanted = *byteCount;
    *byteCount = 0;
    // Without an open file this returns before the divisions by the frame sizes, which may still
    // be zero.
    if (!m_file || !buffer || m_dataRead >= m_dataSize)
        return 0;
    const std::uint64_t framesLeft = (m_dataSize - m_dataRead) / m_frameBytes;
    // Rounds down to whole frames: a 4096-byte buffer takes 1024 stereo frames, which are 6144
    // bytes in a packed 24-bit file.
    const std::size_t frames =
        static_cast<std::size_t>(std::min<std::uint64_t>(wanted / OutputFrameBytes(), framesLeft));
    if (frames == 0)
        return 0;
    if (fseeko(m_file, static_cast<off_t>(m_dataOffset + m_dataRead), SEEK_SET) != 0)
        return 0;

    // Packed 16-bit mono or stereo already has the output's layout and is read straight into the
    // caller's buffer.
    const bool direct = m_bytesPerSample == 2 && m_channels <= 2 && m_frameBytes == m_channels * 2;
    std::size_t got = 0;
    if (direct) {
        got = std::fread(buffer, m_frameBytes, frames, m_file);
    } else {
        m_scratch.resize(frames * m_frameBytes);
        got = std::fread(m_scratch.data(), m_frameBytes, frames, m_file);
        Convert(m_scratch.data(), got, static_cast<std::int16_t*>(buffer));
    }
    if (got == 0)
        return 0;
    m_dataRead += static_cast<std::uint64_t>(got) * m_frameBytes;
    *byteCount = got * OutputFrameBytes();
    return 1;
}
