/*
 * Edits a SWF held whole in memory: load the bytes, let ReadHeader step past the header, run
 * SetNetworkFlag at the first tag, then have BuildOutput produce the finished file. The steps
 * share m_data, m_length and m_position, so they must run in that order on one object. After
 * ReadHeader m_data holds the plain form even of a compressed file, and m_compressed tells
 * BuildOutput to deflate it again.
 */
#include "publish/patcher/SwfPatcher.h"

#include <cstring>

#include "platform/core/AtomicFile.h"
#include "swf/writer/SWFCompression.h"

namespace {
constexpr std::uint16_t kFileAttributes = 69;
constexpr std::size_t kInsertedTagSize = 6;
} // namespace

bool CSwfPatcher::Load(std::FILE* file, const std::string& path)
{
    m_fileName = path;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    // fread returns 0 at the end of the file and on an error alike, so ferror has to tell the two
    // apart afterwards.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    if (std::ferror(file)) {
        std::fputs("error: short read\n", m_errors);
        return false;
    }
    LoadBytes(std::move(bytes), path);
    return true;
}

void CSwfPatcher::LoadBytes(std::vector<std::uint8_t> bytes, const std::string& path)
{
    m_fileName = path;
    m_data = std::move(bytes);
    m_length = m_data.size();
    m_position = 0;
    m_compressed = false;
    m_modified = false;
}

std::uint16_t CSwfPatcher::ReadU16()
{
    // There is no bounds check here; the caller makes sure that the bytes exist. Low byte first:
    // 0x44 0x11 reads as 0x1144.
    const std::uint16_t value = static_cast<std::uint16_t>(m_data[m_position] | (m_data[m_position + 1] << 8));
    m_position += 2;
    return value;
}

std::uint32_t CSwfPatcher::ReadU32()
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(m_data[m_position + i]) << (8 * i);
    m_position += 4;
    return value;
}

void CSwfPatcher::WriteU16(std::uint16_t value)
{
    m_data[m_position++] = static_cast<std::uint8_t>(value & 0xFF);
    m_data[m_position++] = static_cast<std::uint8_t>(value >> 8);
}

void CSwfPatcher::WriteU32(std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_data[m_position++] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

// Call it once per load. The first byte stays 'C' after inflating, so a second call would try to
// inflate data that is already plain.
bool CSwfPatcher::ReadHeader()
{
    const char* name = m_fileName.c_str();
    if (m_length < 8) {
        std::fprintf(m_errors, "%s: bad file: too short\n", name);
        return false;
    }
    if ((m_data[0] != 'C' && m_data[0] != 'F') || m_data[1] != 'W' || m_data[2] != 'S') {
        std::fprintf(m_errors, "%s: bad file: bad signature\n", name);
        return false;
    }
    m_compressed = m_data[0] == 'C';
    if (m_compressed) {
        m_position = 4;
        const std::uint32_t total = ReadU32();
        // The length is checked before it sizes anything: Inflate refuses a length below the
        // header or beyond what the compressed bytes can hold.
        std::vector<std::uint8_t> body;
        // total includes the 8 header bytes, which are not compressed. Testing total <= 8 first
        // keeps total - 8 from wrapping: 5 - 8 would give 4294967293.
        if (total <= 8 || !SWFCompression::Inflate(m_data.data() + 8, m_length - 8, total - 8, body)) {
            std::fprintf(m_errors, "%s: bad file: bad compression\n", name);
            return false;
        }
        std::vector<std::uint8_t> whole;
        whole.reserve(total + kInsertedTagSize);
        whole.insert(whole.end(), m_data.begin(), m_data.begin() + 8);
        whole.insert(whole.end(), body.begin(), body.end());
        m_data = std::move(whole);
        m_length = total;
    }
    // The frame rectangle needs at least its first byte.
    if (m_length <= 8) {
        std::fprintf(m_errors, "%s: bad file: too short\n", name);
        return false;
    }
    const std::size_t rectBits = m_data[8] >> 3;
    // The rectangle is a 5-bit width and four fields of that width. That bit count is odd, so the
    // division drops a remainder and the rectangle needs one byte more than the quotient; with the
    // 8 bytes before it and 4 for frame rate and count, that makes 13. Width 15: 65 / 8 = 8, first
    // tag at 21.
    m_position = (5 + 4 * rectBits) / 8 + 13;
    if (m_position >= m_length) {
        std::fprintf(m_errors, "%s: bad file: too short\n", name);
        return false;
    }
    return true;
}

bool CSwfPatcher::ReadTagHeader(std::uint16_t& code, std::uint32_t& length)
{
    if (m_position + 1 >= m_length) {
        std::fprintf(m_errors, "%s: bad file: unexpected eof\n", m_fileName.c_str());
        return false;
    }
    const std::uint16_t codeAndLength = ReadU16();
    // The upper ten bits are the code and the lower six the length: 0x1144 gives code 69, length
    // 4. The value 0x3F means that the real length follows in 32 bits.
    code = static_cast<std::uint16_t>(codeAndLength >> 6);
    length = codeAndLength & 0x3F;
    if (length == 0x3F) {
        if (m_position + 3 >= m_length) {
            std::fprintf(m_errors, "%s: bad file: unexpected eof\n", m_fileName.c_str());
            return false;
        }
        length = ReadU32();
    }
    // Widened to 64 bits so that a huge length cannot wrap the sum. Once this holds,
    // SetNetworkFlag may read the flags without a bounds check of its own.
    if (static_cast<std::uint64_t>(m_position) + length > m_length) {
        std::fprintf(m_errors, "%s: bad file: unexpected eof\n", m_fileName.c_str());
        return false;
    }
    return true;
}

bool CSwfPatcher::SetNetworkFlag()
{
    // Kept because ReadTagHeader moves m_position, and an inserted tag must go in front of the one
    // just read.
    const std::size_t first = m_position;
    std::uint16_t code = 0;
    std::uint32_t length = 0;
    if (!ReadTagHeader(code, length))
        return false;
    if (code == kFileAttributes) {
        if (length < 4) {
            std::fprintf(m_notes, "%s has a damaged FileAttributes tag. Not modifying.\n", m_fileName.c_str());
            return false;
        }
        const std::uint32_t flags = ReadU32();
        if (flags & 1u) {
            std::fprintf(m_notes, "%s already has network privileges. Not modifying.\n", m_fileName.c_str());
            return false;
        }
        m_position -= 4;
        WriteU32(flags | 1u);
    } else {
        m_data.resize(m_length);
        // The tag header 0x1144 (code 69, length 4) and the flags value 1, low byte first;
        // kInsertedTagSize must match the number of bytes listed here.
        m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(first), {0x44, 0x11, 0x01, 0x00, 0x00, 0x00});
        m_length += kInsertedTagSize;
        m_position = first + kInsertedTagSize;
    }
    m_modified = true;
    return true;
}

bool CSwfPatcher::BuildOutput(std::vector<std::uint8_t>& out) const
{
    if (m_length < 8 || m_length > 0xFFFFFFFFu)
        return false;
    std::vector<std::uint8_t> result;
    if (m_compressed) {
        result.assign(m_data.begin(), m_data.begin() + 8);
        if (!SWFCompression::Deflate(m_data.data() + 8, m_length - 8, -1, result)) {
            std::fputs("error: failed to compress\n", m_errors);
            return false;
        }
    } else {
        result.assign(m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(m_length));
    }
    const auto total = static_cast<std::uint32_t>(m_length);
    // The length field counts the uncompressed file, so m_length is written even over a deflated
    // result. It has 32 bits, hence the upper limit tested at the start.
    for (int i = 0; i < 4; ++i)
        result[4 + i] = static_cast<std::uint8_t>((total >> (8 * i)) & 0xFF);
    out = std::move(result);
    return true;
}

bool CSwfPatcher::Write(std::FILE* file) const
{
    std::vector<std::uint8_t> bytes;
    if (!BuildOutput(bytes))
        return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool CSwfPatcher::PatchFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    CSwfPatcher patcher;
    const bool loaded = patcher.Load(file, path);
    std::fclose(file);
    // A movie that already has the flag also ends here with false, its file untouched.
    if (!loaded || !patcher.ReadHeader() || !patcher.SetNetworkFlag() || !patcher.IsModified())
        return false;
    std::vector<std::uint8_t> bytes;
    if (!patcher.BuildOutput(bytes))
        return false;
    if (!WriteFileAtomically(path, bytes.data(), bytes.size())) {
        std::fprintf(patcher.m_errors, "%s: cannot write: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}
