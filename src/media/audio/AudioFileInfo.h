#pragma once
#include <cstdint>

// Format of a music file as the music pages and the decoders report it.
struct AudioFileInfo {
    std::int32_t length = 0;     // whole seconds
    std::int32_t bitrate = 0;    // kbit/s, 0 for WAV
    std::int32_t sampleRate = 0; // Hz
    std::int32_t stereo = 0;     // 1 for two channels
    std::int32_t bits16 = 0;     // 1 when the file's samples are 16 bits wide
};
