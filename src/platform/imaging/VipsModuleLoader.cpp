#include "platform/imaging/VipsModuleLoader.h"

#include "platform/core/SpecialFolders.h"
#include "platform/imaging/VipsStartup.h"

#include <dlfcn.h>

#include <cstdio>

const VipsModuleApi* OpenVipsModule(const std::string& path, std::string* error)
{
    // Kept open for the rest of the run: pictures and threads of libvips live until the end.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        *error = reason ? reason : path + ": cannot be opened";
        return nullptr;
    }
    using Entry = const VipsModuleApi* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, kVipsModuleEntry));
    const VipsModuleApi* table = entry ? entry() : nullptr;
    if (!table || table->version != kVipsModuleApiVersion) {
        *error = path + " does not fit this program";
        return nullptr;
    }
    return table;
}

const VipsModuleApi* StartedVipsModule()
{
    static const VipsModuleApi* const api = []() -> const VipsModuleApi* {
        std::string error;
        const VipsModuleApi* table = OpenVipsModule(GetExecutableFolder() + kVipsModuleFile, &error);
        if (!table) {
            std::fprintf(stderr, "The image library is missing: %s\n", error.c_str());
            return nullptr;
        }
        if (!table->start(IsVectorCodeThreadSafe)) {
            std::fprintf(stderr, "The image library did not start\n");
            return nullptr;
        }
        return table;
    }();
    return api;
}
