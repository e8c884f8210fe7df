/*
 * Decodes WMA music with FFmpeg into 16-bit mono or stereo PCM at the file's own rate. Open builds
 * the chain of demuxer, decoder and converter, and a step that fails after the file was opened
 * tears it down through Close. ReadBlock copies out of m_pending and calls DecodeMore when that
 * runs empty; DecodeMore feeds packets to the decoder, and Convert appends the resulting PCM.
 * m_flushed and m_ended record how far the end of the file has been worked through. When the
 * decoders are missing, the user is told instead.
 */
#include "media/audio/WmaDecoderModule.h"

#include "app/core/Localisation.h"
#include "platform/core/UIServices.h"

extern "C" {
#include "media/audio/AvLibrary.h"
}

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

namespace {

std::mutex g_helpUrlMutex;
std::string g_helpUrl = "https://ffmpeg.org/general.html#Audio-Codecs";

// GetInfo gives these values until an Open has succeeded.
void InitialDefaults(AudioFileInfo* info)
{
    *info = AudioFileInfo{276, 0, 44100, 1, 1};
}

// FFmpeg builds can leave codecs out; without a WMA decoder the user is told where to look.
bool WmaSupportAvailable()
{
    const AvLibrary* av = AvLibrary::Get();
    return av && av->avcodec_find_decoder(AV_CODEC_ID_WMAV2) != nullptr &&
           av->avcodec_find_decoder(AV_CODEC_ID_WMAV1) != nullptr;
}

std::mutex g_supportMutex;
bool (*g_supportCheck)() = nullptr;
std::set<std::string> g_toldFiles;

// Said once per file and run: a soundtrack that repeats a WMA file opens it on every pass.
void TellWmaUnsupported(const std::string& path)
{
    {
        // The lock covers only the set: the message box below waits for the user and must not hold
        // up other threads.
        std::lock_guard lock(g_supportMutex);
        if (!g_toldFiles.insert(path).second)
            return;
    }
    const std::string text =
        FormatTranslatedText("The music file %s is in the WMA format, which the FFmpeg libraries on this computer "
                             "cannot decode.",
                             path.c_str()) +
        "\n\n" +
        TranslateWord("This program needs an FFmpeg with the WMA decoders (wmav1 and wmav2) to play WMA music. "
                      "Would you like to read more about the audio formats of FFmpeg now?");
    if (GetUIServices().MessageBox(text, "Error", UIServices::YESNO | UIServices::ICONERROR) == UIServices::IDYES)
        GetUIServices().OpenUrl(WmaDecoderModule::GetHelpUrl());
}

} // namespace

void WmaDecoderModule::SetHelpUrl(const std::string& url)
{
    std::lock_guard lock(g_helpUrlMutex);
    g_helpUrl = url;
}

std::string WmaDecoderModule::GetHelpUrl()
{
    std::lock_guard lock(g_helpUrlMutex);
    return g_helpUrl;
}

// Null brings back the built-in check. Open uses the library as soon as the check says yes, so a
// check may do so only when AvLibrary::Get() gives one. Forgetting the told files lets the message
// appear again.
void WmaDecoderModule::SetSupportCheck(bool (*check)())
{
    std::lock_guard lock(g_supportMutex);
    g_supportCheck = check;
    g_toldFiles.clear();
}

WmaDecoderModule::WmaDecoderModule()
{
    InitialDefaults(&m_info);
}

WmaDecoderModule::~WmaDecoderModule()
{
    Close();
}

void WmaDecoderModule::Close()
{
    // Anything to free was made through the libraries, so they are loaded by then.
    if (m_resampler || m_frame || m_packet || m_codec || m_format) {
        // FFmpeg's free functions accept null members and set the pointers to null, so this also
        // clears up after an Open that got only part of the way, and a second Close finds nothing
        // to free.
        const AvLibrary* av = AvLibrary::Get();
        av->swr_free(&m_resampler);
        av->av_frame_free(&m_frame);
        av->av_packet_free(&m_packet);
        av->avcodec_free_context(&m_codec);
        av->avformat_close_input(&m_format);
    }
    m_stream = -1;
    m_pending.clear();
    m_pendingOffset = 0;
    m_flushed = m_ended = false;
}

int WmaDecoderModule::Open(const std::string& path)
{
    Close();
    bool (*check)();
    {
        std::lock_guard lock(g_supportMutex);
        check = g_supportCheck ? g_supportCheck : &WmaSupportAvailable;
    }
    if (!check()) {
        TellWmaUnsupported(path);
        return 0;
    }
    const AvLibrary* av = AvLibrary::Get();
    // On failure FFmpeg frees the context and leaves m_format null, so there is nothing to close.
    if (av->avformat_open_input(&m_format, path.c_str(), nullptr, nullptr) < 0)
        return 0;
    const AVCodec* decoder = nullptr;
    if (av->avformat_find_stream_info(m_format, nullptr) < 0 ||
        (m_stream = av->av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0)) < 0 || !decoder) {
        Close();
        return 0;
    }
    const AVStream* stream = m_format->streams[m_stream];
    m_codec = av->avcodec_alloc_context3(decoder);
    if (!m_codec || av->avcodec_parameters_to_context(m_codec, stream->codecpar) < 0 ||
        av->avcodec_open2(m_codec, decoder, nullptr) < 0 || m_codec->sample_rate <= 0 ||
        m_codec->ch_layout.nb_channels <= 0) {
        Close();
        return 0;
    }
    // Some files give only a channel count; to mix channels the converter needs to know which
    // speaker each one is.
    if (m_codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av->av_channel_layout_default(&m_codec->ch_layout, m_codec->ch_layout.nb_channels);
    m_outputChannels = m_codec->ch_layout.nb_channels == 1 ? 1 : 2;
    AVChannelLayout outLayout;
    av->av_channel_layout_default(&outLayout, m_outputChannels);
    // The sample rate is the same on both sides: only the sample format and the channels are
    // converted.
    if (av->swr_alloc_set_opts2(&m_resampler, &outLayout, AV_SAMPLE_FMT_S16, m_codec->sample_rate, &m_codec->ch_layout,
                                m_codec->sample_fmt, m_codec->sample_rate, 0, nullptr) < 0 ||
        av->swr_init(m_resampler) < 0) {
        Close();
        return 0;
    }
    m_packet = av->av_packet_alloc();
    m_frame = av->av_frame_alloc();
    if (!m_packet || !m_frame) {
        Close();
        return 0;
    }

    std::int64_t bitrate = stream->codecpar->bit_rate > 0 ? stream->codecpar->bit_rate : m_format->bit_rate;
    std::int64_t seconds = 0;
    // The container's duration counts in units of AV_TIME_BASE, microseconds, so 215500000 gives
    // 215 seconds. The stream's duration, in its own time base, is used when the container has
    // none.
    if (m_format->duration > 0)
        seconds = m_format->duration / AV_TIME_BASE;
    else if (stream->duration > 0)
        seconds = av->av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1});
    m_info.length = static_cast<std::int32_t>(seconds);
    m_info.bitrate = static_cast<std::int32_t>(std::max<std::int64_t>(bitrate, 0) / 1000);
    m_info.sampleRate = m_codec->sample_rate;
    m_info.stereo = m_outputChannels == 2 ? 1 : 0;
    m_info.bits16 = 1;
    m_decodedBytes = 0;
    return 1;
}

void WmaDecoderModule::GetInfo(AudioFileInfo* info)
{
    if (info)
        *info = m_info;
}

int WmaDecoderModule::GetPosition()
{
    if (m_info.sampleRate == 0)
        return 0;
    // Bytes handed out are divided by rate, channels and sample width: 1764000 bytes of 44100 Hz
    // stereo give 40, then 20, then 10 seconds.
    std::uint64_t position = m_decodedBytes / static_cast<std::uint64_t>(m_info.sampleRate);
    if (m_info.stereo)
        position /= 2;
    if (m_info.bits16)
        position /= 2;
    return static_cast<int>(position);
}

bool WmaDecoderModule::Convert(const AVFrame* frame)
{
    const AvLibrary* av = AvLibrary::Get();
    const int room = av->swr_get_out_samples(m_resampler, frame ? frame->nb_samples : 0);
    if (room <= 0)
        return true;
    const std::size_t frameBytes = static_cast<std::size_t>(m_outputChannels) * 2;
    const std::size_t start = m_pending.size();
    // room is an upper bound: the buffer grows by that much and is then cut back to what was made.
    // With room for 2080 stereo samples and 2048 made, 8192 bytes stay.
    m_pending.resize(start + static_cast<std::size_t>(room) * frameBytes);
    std::uint8_t* out = m_pending.data() + start;
    const int made = av->swr_convert(m_resampler, &out, room,
                                     frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr,
                                     frame ? frame->nb_samples : 0);
    if (made < 0) {
        m_pending.resize(start);
        return false;
    }
    m_pending.resize(start + static_cast<std::size_t>(made) * frameBytes);
    return true;
}

// Decodes until some PCM is pending or the file ends. False at the end or on an error.
bool WmaDecoderModule::DecodeMore()
{
    const AvLibrary* av = AvLibrary::Get();
    while (!m_ended) {
        // Frames are taken out before a new packet is read, because one packet may yield several
        // and the decoder can refuse input until they are fetched.
        const int received = av->avcodec_receive_frame(m_codec, m_frame);
        if (received == 0) {
            const bool ok = Convert(m_frame);
            av->av_frame_unref(m_frame);
            if (!ok) {
                m_ended = true;
                return false;
            }
            if (m_pending.size() > m_pendingOffset)
                return true;
            continue;
        }
        if (received == AVERROR_EOF) {
            // The decoder is empty, but the converter may still hold a tail; a null frame drains
            // it.
            Convert(nullptr);
            m_ended = true;
            return m_pending.size() > m_pendingOffset;
        }
        if (received != AVERROR(EAGAIN)) {
            m_ended = true;
            return false;
        }
        // After the end-of-stream packet there is no more input to give, so a decoder that still
        // asks for some ends the decoding.
        if (m_flushed) {
            m_ended = true;
            return false;
        }
        const int read = av->av_read_frame(m_format, m_packet);
        // A read error is treated like the end of the file: the null packet makes the decoder give
        // out its last frames.
        if (read < 0) {
            av->avcodec_send_packet(m_codec, nullptr);
            m_flushed = true;
            continue;
        }
        if (m_packet->stream_index == m_stream) {
            // A damaged packet is skipped like a decoder would skip a bad frame.
            av->avcodec_send_packet(m_codec, m_packet);
        }
        av->av_packet_unref(m_packet);
    }
    return false;
}

// Fills the buffer from as many decoded frames as it takes. A result of 0 can still come with
// data: at the end of the file the last, shorter block is returned with it, so the caller has to
// look at byteCount as well.
int WmaDecoderModule::ReadBlock(void* buffer, std::size_t* byteCount)
{
    if (!byteCount)
        return 0;
    const std::size_t frameBytes = static_cast<std::size_t>(m_outputChannels) * 2;
    // Only whole frames are handed out: 4099 bytes asked for in stereo become 4096.
    const std::size_t wanted = *byteCount - *byteCount % frameBytes;
    *byteCount = 0;
    if (!m_codec || !buffer)
        return 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t written = 0;
    bool more = true;
    while (written < wanted) {
        if (m_pendingOffset >= m_pending.size()) {
            m_pending.clear();
            m_pendingOffset = 0;
            if (!DecodeMore()) {
                more = false;
                break;
            }
        }
        const std::size_t chunk = std::min(wanted - written, m_pending.size() - m_pendingOffset);
        std::memcpy(out + written, m_pending.data() + m_pendingOffset, chunk);
        m_pendingOffset += chunk;
        written += chunk;
    }
    m_decodedBytes += written;
    *byteCount = written;
    return more ? 1 : 0;
}
