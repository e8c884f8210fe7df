#pragma once
#include "media/audio/AudioDecoderModule.h"

#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwrContext;

// Windows Media Audio (and anything else FFmpeg reads), decoded to 16-bit PCM at the file's own
// rate; more than two channels are mixed down to two.
class WmaDecoderModule : public AudioDecoderModule {
public:
    WmaDecoderModule();
    ~WmaDecoderModule() override;
    WmaDecoderModule(const WmaDecoderModule&) = delete;
    WmaDecoderModule& operator=(const WmaDecoderModule&) = delete;

    int Open(const std::string& path) override;
    void Close() override;
    void GetInfo(AudioFileInfo* info) override;
    int ReadBlock(void* buffer, std::size_t* byteCount) override;
    int GetPosition() override;

    // Where "Yes" in the box about missing WMA support leads.
    static void SetHelpUrl(const std::string& url);
    static std::string GetHelpUrl();
    // Replaces the check whether FFmpeg here decodes WMA (null: the real one) and forgets which
    // files the user was told about; for tests.
    static void SetSupportCheck(bool (*check)());

private:
    bool DecodeMore();
    bool Convert(const AVFrame* frame);

    AudioFileInfo m_info;
    std::uint64_t m_decodedBytes = 0;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    SwrContext* m_resampler = nullptr;
    int m_stream = -1;
    int m_outputChannels = 2;
    bool m_flushed = false;
    bool m_ended = false;
    std::vector<std::uint8_t> m_pending;
    std::size_t m_pendingOffset = 0;
};
