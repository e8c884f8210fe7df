#include "media/audio/AudioLibraries.h"

#include "platform/core/SpecialFolders.h"

#include <dlfcn.h>

#include <cstdio>

const AudioModuleApi* OpenAudioModule(const std::string& path, std::string* error)
{
    // Kept open for the rest of the run: decoders and encoders may live until the end.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        *error = reason ? reason : path + ": cannot be opened";
        return nullptr;
    }
    using Entry = const AudioModuleApi* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, kAudioModuleEntry));
    const AudioModuleApi* table = entry ? entry() : nullptr;
    if (!table || table->version != kAudioModuleApiVersion) {
        *error = path + " does not fit this program";
        return nullptr;
    }
    return table;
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
