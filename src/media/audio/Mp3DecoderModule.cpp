/*
 * Decodes an MPEG audio file to 16-bit PCM on demand. OpenStream skips a leading ID3 tag, decodes
 * a frame or two with a separate scanner to learn the format and length, then rewinds. After that
 * ReadBlock pulls: it empties the synthesised frame, asks DecodeNextFrame for another, and that
 * calls Refill when the input buffer runs out. The libmad stream, frame and synth structures are
 * shared by these steps and are valid only while m_decoderOpen is set.
 */
#include "media/audio/Mp3DecoderModule.h"

#include "media/audio/AudioLibraries.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Bits of the Xing flags word. A set bit means that the field is present, and the fields follow
// one another in this order.
constexpr std::uint32_t kXingFrames = 0x1;
constexpr std::uint32_t kXingBytes = 0x2;
constexpr std::uint32_t kXingToc = 0x4;
constexpr std::uint32_t kXingQuality = 0x8;
// libmad's zero time, without reaching into the library for its constant.
constexpr mad_timer_t kTimerZero = {0, 0};
// The four letters with the first in the highest byte, matching mad_bit_read, which reads the most
// significant bit first.
constexpr std::uint32_t kXingMagic = ('X' << 24) | ('i' << 16) | ('n' << 8) | 'g';

} // namespace

Mp3DecoderModule::Mp3DecoderModule()
{
    m_position = kTimerZero;
    m_duration = kTimerZero;
    m_info.stereo = 1;
    m_info.bits16 = 1;
}

Mp3DecoderModule::~Mp3DecoderModule()
{
    Close();
}

std::size_t Mp3DecoderModule::Read(void* data, std::size_t size)
{
    return m_input ? std::fread(data, 1, size, m_input) : 0;
}

void Mp3DecoderModule::FinishDecoder()
{
    // The flag makes this repeatable and keeps libmad from finishing structures that were never
    // initialised. mad_synth_finish is an empty macro in libmad, so it is not called through the
    // table.
    if (m_decoderOpen) {
        mad_synth_finish(&m_synth);
        Audio().mad_frame_finish(&m_frame);
        Audio().mad_stream_finish(&m_stream);
        m_decoderOpen = false;
    }
}

void Mp3DecoderModule::Close()
{
    FinishDecoder();
    if (m_input) {
        std::fclose(m_input);
        m_input = nullptr;
    }
}

int Mp3DecoderModule::Open(const std::string& path)
{
    return OpenStream(std::fopen(path.c_str(), "rb"));
}

// Takes ownership of the file at once, so every failure below closes it through Close. A null file
// still closes whatever was open before.
int Mp3DecoderModule::OpenStream(std::FILE* file)
{
    Close();
    m_input = file;
    if (!m_input)
        return 0;
    // Must come before the first use of Audio() here.
    if (!LoadedAudioLibraries()) {
        Close();
        return 0;
    }

    std::uint8_t head[10];
    m_audioStart = 0;
    // An ID3v2 tag stores its size in four bytes of 7 bits each, without its own 10-byte header.
    // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the audio starts at 267.
    if (std::fread(head, 1, 10, m_input) == 10 && std::memcmp(head, "ID3", 3) == 0)
        m_audioStart =
            ((head[6] & 0x7Fu) << 21 | (head[7] & 0x7Fu) << 14 | (head[8] & 0x7Fu) << 7 | (head[9] & 0x7Fu)) + 10u;
    // Also takes back the ten bytes just read when there was no tag.
    if (fseeko(m_input, static_cast<off_t>(m_audioStart), SEEK_SET) != 0) {
        Close();
        return 0;
    }

    Audio().mad_stream_init(&m_stream);
    Audio().mad_frame_init(&m_frame);
    Audio().mad_synth_init(&m_synth);
    m_decoderOpen = true;
    // Leaves its findings in m_frame.header and m_xing, which the length calculation below uses.
    if (!ScanFirstFrame()) {
        Close();
        return 0;
    }

    if (fseeko(m_input, 0, SEEK_END) != 0) {
        Close();
        return 0;
    }
    const off_t size = ftello(m_input);
    m_fileSize = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    // The scan and the size measurement moved the file position; decoding must start again at the
    // first frame so that no sound is lost.
    if (fseeko(m_input, static_cast<off_t>(m_audioStart), SEEK_SET) != 0) {
        Close();
        return 0;
    }
    // An empty synth buffer makes the first ReadBlock decode a frame, and m_fill = 0 makes that
    // decode refill first.
    m_outputIndex = 0;
    m_synth.pcm.length = 0;
    m_position = kTimerZero;
    m_rateSum = 0;
    m_framesDecoded = 0;
    m_fill = 0;
    m_inputEnded = false;
    m_guardAdded = false;

    const mad_header& header = m_frame.header;
    // With a frame count the length is exact even at a varying bit rate: 10000 frames of 1152
    // samples at 44100 Hz last 261 seconds.
    if (m_xing.flags & kXingFrames) {
        m_duration = header.duration;
        Audio().mad_timer_multiply(&m_duration, static_cast<signed long>(m_xing.frames));
    } else if (header.bitrate >= 8) {
        // Otherwise the length is estimated from the file size, as the time of one byte times the
        // bytes: at 128000 bit/s a byte lasts 1/16000 s, so 4800000 bytes make 300 seconds. The
        // check for 8 or more keeps the divisor from being zero.
        Audio().mad_timer_set(&m_duration, 0, 1, header.bitrate / 8);
        Audio().mad_timer_multiply(&m_duration, static_cast<signed long>(m_fileSize));
    } else {
        m_duration = kTimerZero;
    }
    m_info.length = static_cast<std::int32_t>(Audio().mad_timer_count(m_duration, MAD_UNITS_SECONDS));
    m_info.bitrate = static_cast<std::int32_t>(header.bitrate / 1000);
    m_info.sampleRate = static_cast<std::int32_t>(header.samplerate);
    m_info.stereo = header.mode == MAD_MODE_SINGLE_CHANNEL ? 0 : 1;
    m_info.bits16 = 1;
    return 1;
}

// Decodes with its own stream and buffer until it has a Xing header in the first frame or a second
// frame as confirmation. A file with just one good frame is accepted too. Returns false if none
// was found.
bool Mp3DecoderModule::ScanFirstFrame()
{
    mad_stream stream;
    mad_frame frame;
    Audio().mad_stream_init(&stream);
    Audio().mad_frame_init(&frame);
    std::vector<std::uint8_t> buffer(kScanSize + MAD_BUFFER_GUARD, 0);
    std::size_t fill = 0;
    int decoded = 0;
    bool success = false;
    bool done = false;
    bool guardAdded = false;
    m_xing = Xing{};

    while (!done) {
        // fill is always below kScanSize here, so the subtraction cannot wrap; the reset further
        // down sees to that.
        std::size_t got = Read(buffer.data() + fill, kScanSize - fill);
        if (got == 0 && fill > 0 && !guardAdded) {
            // The guard bytes let libmad decode a frame that ends the file.
            std::memset(buffer.data() + fill, 0, MAD_BUFFER_GUARD);
            got = MAD_BUFFER_GUARD;
            guardAdded = true;
        }
        // Nothing left to read, the guard bytes spent and still no frame: give up.
        if (got == 0 && decoded == 0)
            break;
        fill += got;
        Audio().mad_stream_buffer(&stream, buffer.data(), fill);
        while (true) {
            if (Audio().mad_frame_decode(&frame, &stream) != 0) {
                // After a recoverable error, such as lost sync, the next decode call moves on
                // through the same buffer.
                if (MAD_RECOVERABLE(stream.error))
                    continue;
                if (decoded > 0) {
                    success = done = true;
                } else if (stream.error == MAD_ERROR_BUFLEN) {
                    // The buffer ends inside a frame: its beginning moves to the front and the
                    // next read appends the rest.
                    const std::size_t keep =
                        stream.next_frame ? static_cast<std::size_t>(buffer.data() + fill - stream.next_frame) : 0;
                    std::memmove(buffer.data(), buffer.data() + fill - keep, keep);
                    fill = keep;
                    // A buffer that holds no frame start at all cannot grow; start afresh.
                    if (fill >= kScanSize)
                        fill = 0;
                    if (got == 0)
                        done = true;
                } else {
                    done = true;
                }
                break;
            }
            ++decoded;
            // A Xing header sits inside an otherwise ordinary first frame, where libmad reports
            // the bytes as ancillary data.
            if (decoded == 1 && ParseXing(&m_xing, stream.anc_ptr, stream.anc_bitlen)) {
                success = done = true;
                break;
            }
            if (decoded == 2) {
                success = done = true;
                break;
            }
        }
    }
    // Only the header is copied, as the rest of the scanner's frame is about to be released.
    if (success)
        m_frame.header = frame.header;
    Audio().mad_frame_finish(&frame);
    Audio().mad_stream_finish(&stream);
    return success;
}

// Reads the optional fields in their fixed order. The remaining bits are checked before each
// subtraction, since bitLength is unsigned and would wrap.
bool Mp3DecoderModule::ParseXing(Xing* xing, mad_bitptr ptr, unsigned bitLength)
{
    if (bitLength < 64 || Audio().mad_bit_read(&ptr, 32) != kXingMagic)
        return false;
    xing->flags = Audio().mad_bit_read(&ptr, 32);
    bitLength -= 64;
    // Clearing the flags on a truncated header stops OpenStream and GetInfo from using a frame
    // count that was not fully confirmed.
    auto fail = [xing] {
        xing->flags = 0;
        return false;
    };
    if (xing->flags & kXingFrames) {
        if (bitLength < 32)
            return fail();
        xing->frames = Audio().mad_bit_read(&ptr, 32);
        bitLength -= 32;
    }
    if (xing->flags & kXingBytes) {
        if (bitLength < 32)
            return fail();
        xing->bytes = Audio().mad_bit_read(&ptr, 32);
        bitLength -= 32;
    }
    if (xing->flags & kXingToc) {
        // 100 table entries of 8 bits each.
        if (bitLength < 800)
            return fail();
        for (auto& entry : xing->toc)
            entry = static_cast<std::uint8_t>(Audio().mad_bit_read(&ptr, 8));
        bitLength -= 800;
    }
    if (xing->flags & kXingQuality) {
        if (bitLength < 32)
            return fail();
        xing->quality = Audio().mad_bit_read(&ptr, 32);
    }
    return true;
}

// Moves the undecoded tail to the front of the buffer and reads behind it: with 500 bytes left
// over, up to 39500 new ones follow. Returns false only when the file and the guard bytes are both
// used up.
bool Mp3DecoderModule::Refill()
{
    std::size_t keep = 0;
    if (m_stream.next_frame) {
        keep = static_cast<std::size_t>(m_stream.bufend - m_stream.next_frame);
        std::memmove(m_buffer, m_stream.next_frame, keep);
    }
    if (keep >= kInputSize)
        keep = 0; // nothing in a full buffer was a frame: drop it rather than stall
    std::size_t got = m_inputEnded ? 0 : Read(m_buffer + keep, kInputSize - keep);
    if (got == 0) {
        m_inputEnded = true;
        // libmad needs MAD_BUFFER_GUARD bytes past the last frame before it decodes it.
        if (m_guardAdded)
            return false;
        std::memset(m_buffer + keep, 0, MAD_BUFFER_GUARD);
        got = MAD_BUFFER_GUARD;
        m_guardAdded = true;
    }
    // At most kInputSize plus the guard, which is exactly the size of m_buffer.
    m_fill = keep + got;
    Audio().mad_stream_buffer(&m_stream, m_buffer, m_fill);
    m_stream.error = MAD_ERROR_NONE;
    return true;
}

bool Mp3DecoderModule::DecodeNextFrame()
{
    while (true) {
        // The m_fill test comes first because there is no stream data to decode before the first
        // refill.
        if (m_fill > 0 && Audio().mad_frame_decode(&m_frame, &m_stream) == 0)
            break;
        if (m_fill > 0 && MAD_RECOVERABLE(m_stream.error))
            continue;
        // Errors that are not recoverable, above all a buffer ending in mid-frame, are answered
        // with more input; the loop ends when there is none.
        if (!Refill())
            return false;
    }
    ++m_framesDecoded;
    // Summed in kbit/s for the average that GetInfo takes.
    m_rateSum += m_frame.header.bitrate / 1000;
    m_info.bitrate = static_cast<std::int32_t>(m_frame.header.bitrate / 1000);
    Audio().mad_synth_frame(&m_synth, &m_frame);
    m_outputIndex = 0;
    // Time advances when a frame is decoded, not when it is handed out, so the position can be up
    // to a frame ahead of the delivered samples.
    Audio().mad_timer_add(&m_position, m_frame.header.duration);
    return true;
}

// Reduces libmad's fixed-point sample, with 28 fraction bits, to 16 bits by dropping the lowest
// 13. Rounding errors of earlier samples are fed back and a little noise is added, so that quiet
// passages do not turn into distortion. Leaving both aside, 0.5 is 0x08000000 and becomes 16384.
std::int16_t Mp3DecoderModule::Dither16(mad_fixed_t sample, Dither* dither)
{
    constexpr std::int64_t kMax = 0x0FFFFFFF;
    constexpr std::int64_t kMin = -0x10000000;
    constexpr std::uint32_t kMask = 0x1FFF;
    std::int64_t value = static_cast<std::int64_t>(sample) + dither->error[0] - dither->error[1] + dither->error[2];
    // error[2] must take the old error[1] before that is overwritten.
    dither->error[2] = dither->error[1];
    dither->error[1] = dither->error[0] / 2;

    // 4096 is half of the 8192 that one output step is worth, so the cut below rounds to nearest.
    std::int64_t output = value + 4096;
    const std::uint32_t random = dither->random * 1664525u + 1013904223u;
    // The difference of two successive random values lies between -8191 and 8191 and averages out
    // to zero, so it adds no offset.
    output += static_cast<std::int64_t>(random & kMask) - static_cast<std::int64_t>(dither->random & kMask);
    dither->random = random;

    // value is clamped along with output; otherwise the overload would be stored as a huge error
    // and spoil the samples that follow.
    if (output > kMax) {
        output = kMax;
        if (value > kMax)
            value = kMax;
    } else if (output < kMin) {
        output = kMin;
        if (value < kMin)
            value = kMin;
    }
    output &= ~static_cast<std::int64_t>(kMask);
    // What the cut lost is kept for the next sample of this channel.
    dither->error[0] = static_cast<std::int32_t>(value - output);
    return static_cast<std::int16_t>(output >> 13);
}

// byteCount holds the room on entry and the bytes delivered on return. A return of 0 means the
// end, but the bytes counted are still valid sound and must be used.
int Mp3DecoderModule::ReadBlock(void* buffer, std::size_t* byteCount)
{
    if (!byteCount)
        return 0;
    // Counts whole frames: 163840 bytes are 40960 stereo frames.
    std::size_t wanted = *byteCount / 2;
    if (m_info.stereo)
        wanted /= 2;
    *byteCount = 0;
    if (!m_input || !m_decoderOpen || !buffer)
        return 0;

    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t written = 0;
    while (wanted > 0) {
        // Guards the unsigned subtraction; zero simply leads to the next decode.
        const unsigned available = m_synth.pcm.length > m_outputIndex ? m_synth.pcm.length - m_outputIndex : 0;
        const unsigned count = static_cast<unsigned>(std::min<std::size_t>(wanted, available));
        const mad_fixed_t* left = m_synth.pcm.samples[0] + m_outputIndex;
        // The output layout was fixed at open. A mono frame within a stereo file is therefore
        // doubled, and a stereo frame within a mono file gives only its left channel.
        const mad_fixed_t* right =
            (m_synth.pcm.channels == 2 ? m_synth.pcm.samples[1] : m_synth.pcm.samples[0]) + m_outputIndex;
        for (unsigned i = 0; i < count; ++i) {
            const std::int16_t l = Dither16(left[i], &m_dither[0]);
            // Written low byte first, whatever the machine's byte order.
            out[written++] = static_cast<std::uint8_t>(l & 0xFF);
            out[written++] = static_cast<std::uint8_t>((l >> 8) & 0xFF);
            if (m_info.stereo) {
                const std::int16_t r = Dither16(right[i], &m_dither[1]);
                out[written++] = static_cast<std::uint8_t>(r & 0xFF);
                out[written++] = static_cast<std::uint8_t>((r >> 8) & 0xFF);
            }
        }
        m_outputIndex += count;
        wanted -= count;
        // Asked only while samples are still wanted, so a full block never decodes ahead.
        if (wanted > 0 && !DecodeNextFrame()) {
            *byteCount = written;
            return 0;
        }
    }
    *byteCount = written;
    return 1;
}

void Mp3DecoderModule::GetInfo(AudioFileInfo* info)
{
    // Without a frame count the length is re-estimated from the bit rates seen so far, so it may
    // change while the file plays.
    if (!(m_xing.flags & kXingFrames) && m_framesDecoded > 0) {
        const unsigned long average = m_rateSum / m_framesDecoded;
        if (average > 0) {
            // 1 kbit/s is 125 bytes a second: an average of 128 gives 16000.
            Audio().mad_timer_set(&m_duration, 0, 1, average * 125);
            Audio().mad_timer_multiply(&m_duration, static_cast<signed long>(m_fileSize));
        }
        // Playback has outrun the estimate, so the position becomes the length. The size is
        // measured again in case the file has grown.
        if (Audio().mad_timer_compare(m_position, m_duration) > 0) {
            m_duration = m_position;
            if (m_input) {
                // The reading position is put back afterwards, as decoding continues from there.
                const off_t here = ftello(m_input);
                if (fseeko(m_input, 0, SEEK_END) == 0) {
                    const off_t size = ftello(m_input);
                    if (size > 0)
                        m_fileSize = static_cast<std::uint64_t>(size);
                }
                if (here >= 0)
                    fseeko(m_input, here, SEEK_SET);
            }
        }
        m_info.length = static_cast<std::int32_t>(Audio().mad_timer_count(m_duration, MAD_UNITS_SECONDS));
    }
    if (info)
        *info = m_info;
}

int Mp3DecoderModule::GetPosition()
{
    // Whole seconds, with the fraction dropped; Audio() is used only once the libraries are
    // loaded.
    return LoadedAudioLibraries() ? static_cast<int>(Audio().mad_timer_count(m_position, MAD_UNITS_SECONDS)) : 0;
}
