#pragma once
#include "media/audio/AudioDecoderModule.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// RIFF/WAVE files with integer PCM samples. 8, 24 and 32-bit samples are converted to 16 bits
// and more than two channels are mixed down to two, so callers always get 16-bit PCM.
class WavDecoderModule : public AudioDecoderModule {
public:
    WavDecoderModule() = default;
    ~WavDecoderModule() override;
    WavDecoderModule(const WavDecoderModule&) = delete;
    WavDecoderModule& operator=(const WavDecoderModule&) = delete;

    int Open(const std::string& path) override;
    // Opens an already open stream, which the module then owns and closes.
    int OpenStream(std::FILE* file);
    void Close() override;
    void GetInfo(AudioFileInfo* info) override;
    int ReadBlock(void* buffer, std::size_t* byteCount) override;
    int GetPosition() override;

    // Bytes that ReadBlock hands out for one frame of the file: 2 per output channel.
    unsigned OutputFrameBytes() const { return m_outputChannels * 2u; }

private:
    bool ParseHeader();
    bool FindChunk(const char id[4], std::uint32_t* size);
    bool Skip(std::uint64_t bytes);
    void Convert(const std::uint8_t* source, std::size_t frames, std::int16_t* out) const;

    std::FILE* m_file = nullptr;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_dataOffset = 0;
    std::uint64_t m_dataSize = 0;
    std::uint64_t m_dataRead = 0;
    AudioFileInfo m_info;
    std::uint64_t m_bytesPerSecond = 0;
    unsigned m_channels = 0;
    unsigned m_bytesPerSample = 0;
    unsigned m_frameBytes = 0;
    unsigned m_outputChannels = 0;
    std::vector<std::uint8_t> m_scratch;
};
