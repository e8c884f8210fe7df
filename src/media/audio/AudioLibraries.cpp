/*
 * Opens the audio module and keeps its function table for the process.
 */
#include "media/audio/AudioLibraries.h"

#include "platform/core/LoadedSymbol.h"

const AudioModuleApi* OpenAudioModule(const std::string& path, std::string* error)
{
    return OpenModuleApi<AudioModuleApi>(path, kAudioModuleEntry, kAudioModuleApiVersion, error);
}

const AudioModuleApi* LoadedAudioLibraries()
{
    // A null result is kept too, so a failed opening is not retried.
    static const AudioModuleApi* const api =
        OpenModuleBesideProgram(OpenAudioModule, kAudioModuleFile, "The audio libraries are missing");
    return api;
}
