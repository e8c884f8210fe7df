#include "media/audio/AudioLibraries.h"

#include "platform/core/LoadedSymbol.h"
#include "platform/core/SpecialFolders.h"

#include <cstdio>

const AudioModuleApi* OpenAudioModule(const std::string& path, std::string* error)
{
    return OpenModuleApi<AudioModuleApi>(path, kAudioModuleEntry, kAudioModuleApiVersion, error);
}

const AudioModuleApi* LoadedAudioLibraries()
{
    static const AudioModuleApi* const api = []() -> const AudioModuleApi* {
        std::string error;
        const AudioModuleApi* table = OpenAudioModule(GetExecutableFolder() + kAudioModuleFile, &error);
        if (!table)
            std::fprintf(stderr, "The audio libraries are missing: %s\n", error.c_str());
        return table;
    }();
    return api;
}
