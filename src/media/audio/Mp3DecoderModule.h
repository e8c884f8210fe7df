/*
 * Declares a pull-style decoder: open a file, call ReadBlock until it returns 0, then close or let
 * the destructor do so. The object owns the file and the libmad state, and its input buffer,
 * synthesised frame and dither state carry over from one ReadBlock to the next.
 */
#pragma once
#include "media/audio/AudioDecoderModule.h"

#include <mad.h>

#include <cstdint>
#include <cstdio>

// MPEG audio layers I to III through libmad, measured from the first frames and an optional
// Xing header, dithered down to 16 bits.
class Mp3DecoderModule : public AudioDecoderModule {
public:
    Mp3DecoderModule();
    ~Mp3DecoderModule() override;
    // A copy would close the same file twice and share libmad's internal memory.
    Mp3DecoderModule(const Mp3DecoderModule&) = delete;
    Mp3DecoderModule& operator=(const Mp3DecoderModule&) = delete;

    int Open(const std::string& path) override;
    // Opens an already open stream, which the module then owns and closes.
    int OpenStream(std::FILE* file);
    void Close() override;
    void GetInfo(AudioFileInfo* info) override;
    int ReadBlock(void* buffer, std::size_t* byteCount) override;
    int GetPosition() override;

private:
    struct Xing {
        // Tells which of the fields below were present; zero means no usable header.
        std::uint32_t flags = 0;
        std::uint32_t frames = 0;
        std::uint32_t bytes = 0;
        std::uint8_t toc[100] = {};
        std::uint32_t quality = 0;
    };
    struct Dither {
        // The last rounding errors, newest first.
        std::int32_t error[3] = {};
        std::uint32_t random = 0;
    };
    static constexpr std::size_t kInputSize = 40000;
    static constexpr std::size_t kScanSize = 8192;

    bool ScanFirstFrame();
    static bool ParseXing(Xing* xing, struct mad_bitptr ptr, unsigned bitLength);
    bool DecodeNextFrame();
    bool Refill();
    static std::int16_t Dither16(mad_fixed_t sample, Dither* dither);
    std::size_t Read(void* data, std::size_t size);
    void FinishDecoder();

    std::FILE* m_input = nullptr;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_audioStart = 0;
    Xing m_xing;
    mad_stream m_stream;
    mad_frame m_frame;
    mad_synth m_synth;
    bool m_decoderOpen = false;
    // Next sample to hand out from m_synth.pcm.
    unsigned m_outputIndex = 0;
    mad_timer_t m_position;
    mad_timer_t m_duration;
    unsigned long m_rateSum = 0;
    unsigned long m_framesDecoded = 0;
    AudioFileInfo m_info;
    // The extra bytes hold the zero guard behind a full buffer.
    std::uint8_t m_buffer[kInputSize + MAD_BUFFER_GUARD];
    std::size_t m_fill = 0;
    bool m_inputEnded = false;
    bool m_guardAdded = false;
    // One per channel, as mixing their errors would leak sound between left and right.
    Dither m_dither[2];
};
