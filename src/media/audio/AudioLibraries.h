#pragma once
#include "media/audio_module/AudioModule.h"

#include <string>

// Opens the audio module at path and checks its table; null with the reason in error when it is
// missing or does not fit this program.
const AudioModuleApi* OpenAudioModule(const std::string& path, std::string* error);

// The module beside the program, opened once per process when a track is first decoded,
// resampled or encoded (any thread may ask first; the others wait). Null when it is missing: the
// reason is written to the error output once, and MP3 decoding, resampling and encoding then fail.
const AudioModuleApi* LoadedAudioLibraries();

// The audio libraries' functions, for code that runs only once LoadedAudioLibraries has answered.
inline const AudioModuleApi& Audio()
{
    return *LoadedAudioLibraries();
}
