#include "platform/net/CurlLibrary.h"

#include "platform/core/SpecialFolders.h"

#include <dlfcn.h>

#include <cstdio>

const CurlModuleApi* OpenCurlModule(const std::string& path, std::string* error)
{
    // Kept open for the rest of the run: libcurl's global state lives until the end.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        *error = reason ? reason : path + ": cannot be opened";
        return nullptr;
    }
    using Entry = const CurlModuleApi* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, kCurlModuleEntry));
    const CurlModuleApi* table = entry ? entry() : nullptr;
    if (!table || table->version != kCurlModuleApiVersion) {
        *error = path + " does not fit this program";
        return nullptr;
    }
    return table;
}

const CurlModuleApi* LoadedCurl()
{
    static const CurlModuleApi* const api = []() -> const CurlModuleApi* {
        std::string error;
        const CurlModuleApi* table = OpenCurlModule(GetExecutableFolder() + kCurlModuleFile, &error);
        if (!table) {
            std::fprintf(stderr, "The network library is missing: %s\n", error.c_str());
            return nullptr;
        }
        // Not thread-safe in libcurl itself; the static's guard makes it run once, before any use.
        if (table->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            std::fprintf(stderr, "The network library did not start\n");
            return nullptr;
        }
        return table;
    }();
    return api;
}
