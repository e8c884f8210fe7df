/*
 * Turns an MP3 file into the pieces of a SWF sound stream. FromInput walks the data once and
 * records the offset and size of each MP3 frame, and it fixes one sample rate, channel mode and
 * frame length for the whole stream. GetHeadBody describes that format, and NextBlock then hands
 * out the frames in file order, one SWF frame's worth per call. The position in m_nextFrame and
 * m_blocksServed only moves forward, so all callers sharing a stream draw from the same sequence.
 */
#include "swf/writer/SWFSoundStream.h"

#include <algorithm>
#include <cmath>

#include "swf/writer/SWFOutput.h"

namespace {
struct FrameHeader {
    int version; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int sampleRate;
    bool stereo;
    int samplesPerFrame;
    std::size_t size;
};

// Reads p[0] to p[3], so the caller must have four bytes available. The header is filled in only
// when true is returned.
bool ParseFrameHeader(const std::uint8_t* p, FrameHeader& header)
{
    // Bit rates in kbit/s, indexed by the header's four-bit field. The second table serves both
    // MPEG-2 and MPEG-2.5.
    static const int kBitrateV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kBitrateV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int kRates[3] = {44100, 48000, 32000};
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return false;
    const int version = (p[1] >> 3) & 3;
    const int layer = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    // Version 1 and rate index 3 are reserved values, and layer bits 01 mean Layer III. These
    // tests also weed out stray bytes that happen to look like a sync mark.
    if (version == 1 || layer != 1 || rateIndex == 3)
        return false;
    const int bitrate = (version == 3 ? kBitrateV1 : kBitrateV2)[bitrateIndex];
    if (bitrate == 0)
        return false; // free format and the invalid index are not streamable
    header.version = version;
    // MPEG-2 halves the base rate and MPEG-2.5 quarters it: 44100 becomes 22050 or 11025.
    header.sampleRate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    header.stereo = (p[3] >> 6) != 3;
    header.samplesPerFrame = version == 3 ? 1152 : 576;
    const int padding = (p[2] >> 1) & 1;
    // The factor is samples per frame / 8 * 1000. MPEG-1 at 128 kbit/s and 44100 Hz gives 18432000
    // / 44100 = 417 bytes, or 418 with padding.
    header.size = static_cast<std::size_t>((version == 3 ? 144000 : 72000) * bitrate / header.sampleRate + padding);
    return true;
}

int RateCode(int sampleRate)
{
    switch (sampleRate) {
    case 5512: return 0;
    case 11025: return 1;
    case 22050: return 2;
    default: return 3;
    }
}
} // namespace

std::shared_ptr<SWFSoundStream> SWFSoundStream::FromInput(const SWFInput& input, std::string& error)
{
    std::shared_ptr<SWFSoundStream> stream(new SWFSoundStream());
    stream->m_input = input;
    const std::uint8_t* data = input.Data();
    const std::size_t size = input.Size();
    std::size_t pos = 0;
    if (size >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        // The tag size is stored with seven bits per byte and leaves out the 10-byte header, and
        // the optional footer if flag 0x10 is set. Bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the
        // search starts at 267.
        const std::size_t tagSize = (static_cast<std::size_t>(data[6] & 0x7F) << 21) | ((data[7] & 0x7F) << 14) |
                                    ((data[8] & 0x7F) << 7) | (data[9] & 0x7F);
        pos = 10 + tagSize + ((data[5] & 0x10) ? 10 : 0);
    }
    FrameHeader first{};
    while (pos + 4 <= size) {
        FrameHeader header{};
        if (!ParseFrameHeader(data + pos, header)) {
            ++pos;
            continue;
        }
        if (pos + header.size > size)
            break; // a cut-off last frame is dropped
        if (stream->m_frames.empty()) {
            // Each version has its own set of sample rates, so an equal rate also means equal
            // samples per frame. That is why one m_samplesPerFrame is enough for the stream.
            first = header;
        } else if (header.sampleRate != first.sampleRate || header.stereo != first.stereo) {
            error = "the MP3 data changes its sample rate or channels midway";
            return nullptr;
        }
        stream->m_frames.push_back({pos, header.size});
        pos += header.size;
    }
    if (stream->m_frames.empty()) {
        error = "no MPEG Layer III audio found";
        return nullptr;
    }
    if (first.sampleRate != 11025 && first.sampleRate != 22050 && first.sampleRate != 44100) {
        error = "MP3 sample rate " + std::to_string(first.sampleRate) +
                " Hz cannot be streamed in a SWF movie (5512, 11025, 22050 or 44100 Hz)";
        return nullptr;
    }
    stream->m_sampleRate = first.sampleRate;
    stream->m_stereo = first.stereo;
    stream->m_samplesPerFrame = first.samplesPerFrame;
    return stream;
}

double SWFSoundStream::GetDuration() const
{
    return static_cast<double>(m_frames.size()) * m_samplesPerFrame / m_sampleRate;
}

std::vector<std::uint8_t> SWFSoundStream::GetHeadBody(double frameRate) const
{
    const int rate = RateCode(m_sampleRate);
    const int stereo = m_stereo ? 1 : 0;
    // Average samples per SWF frame: 44100 Hz at 24 frames per second is 1837.5, written as 1838.
    // A frame rate of zero or less writes 0.
    const double samples = frameRate > 0 ? std::round(m_sampleRate / frameRate) : 0.0;
    SWFOutput out;
    out.WriteBits(0, 4); // reserved
    out.WriteBits(static_cast<std::uint32_t>(rate), 2);
    out.WriteBits(1, 1); // 16-bit playback
    out.WriteBits(static_cast<std::uint32_t>(stereo), 1);
    out.WriteBits(2, 4); // MP3
    out.WriteBits(static_cast<std::uint32_t>(rate), 2);
    out.WriteBits(1, 1);
    out.WriteBits(static_cast<std::uint32_t>(stereo), 1);
    out.WriteU16(static_cast<std::uint16_t>(std::clamp(samples, 0.0, 65535.0)));
    out.WriteS16(0); // latency seek
    return out.TakeBytes();
}

bool SWFSoundStream::NextBlock(double frameRate, std::vector<std::uint8_t>& body)
{
    if (frameRate <= 0 || m_nextFrame >= m_frames.size())
        return false;
    // Counted even when the span needs no new MP3 frame, so that later spans stay in step with the
    // timeline.
    const std::uint64_t block = m_blocksServed++;
    // Both ends come from the block number instead of a running sum, so rounding never builds up.
    // At 44100 Hz and 24 frames per second, block 0 covers samples 0 to 1837 and takes two
    // 1152-sample frames. Block 1 covers 1837 to 3675 and takes the next two, with a seek of 2304
    // - 1837 = 467.
    const auto frameStart = static_cast<std::uint64_t>(std::floor(block * m_sampleRate / frameRate));
    const auto frameEnd = static_cast<std::uint64_t>(std::floor((block + 1) * m_sampleRate / frameRate));
    const std::uint64_t spf = static_cast<std::uint64_t>(m_samplesPerFrame);
    const std::size_t firstFrame = m_nextFrame;
    // Take every MP3 frame that starts before the SWF frame ends.
    while (m_nextFrame < m_frames.size() && m_nextFrame * spf < frameEnd)
        ++m_nextFrame;
    const std::size_t count = m_nextFrame - firstFrame;
    // Earlier blocks can already reach past this span. At 11025 Hz and 24 frames per second, the
    // first four blocks take 4 * 576 = 2304 samples, while the fifth span ends at 2296.
    if (count == 0)
        return false;
    // Seek: samples between the SWF frame's start and the block's first sample.
    const std::int64_t seek = static_cast<std::int64_t>(firstFrame * spf) - static_cast<std::int64_t>(frameStart);
    SWFOutput out;
    out.WriteU16(static_cast<std::uint16_t>(std::min<std::uint64_t>(count * spf, 0xFFFF)));
    out.WriteS16(static_cast<std::int16_t>(std::clamp<std::int64_t>(seek, -32768, 32767)));
    for (std::size_t i = firstFrame; i < m_nextFrame; ++i)
        out.WriteBytes(m_input.Data() + m_frames[i].offset, m_frames[i].size);
    body = out.TakeBytes();
    return true;
}
