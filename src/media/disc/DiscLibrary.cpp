#include "media/disc/DiscLibrary.h"

#include "platform/core/SpecialFolders.h"

#include <dlfcn.h>

#include <cstdio>

const DiscModuleApi* OpenDiscModule(const std::string& path, std::string* error)
{
    // Kept open for the rest of the run: the burning engine and its threads live until the end.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        *error = reason ? reason : path + ": cannot be opened";
        return nullptr;
    }
    using Entry = const DiscModuleApi* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, kDiscModuleEntry));
    const DiscModuleApi* table = entry ? entry() : nullptr;
    if (!table || table->version != kDiscModuleApiVersion) {
        *error = path + " does not fit this program";
        return nullptr;
    }
    return table;
}

const DiscModuleApi* LoadedDiscLibraries()
{
    static const DiscModuleApi* const api = []() -> const DiscModuleApi* {
        std::string error;
        const DiscModuleApi* table = OpenDiscModule(GetExecutableFolder() + kDiscModuleFile, &error);
        if (!table)
            std::fprintf(stderr, "The disc libraries are missing: %s\n", error.c_str());
        return table;
    }();
    return api;
}
