#include "platform/net/CurlLibrary.h"

#include "platform/core/LoadedSymbol.h"
#include "platform/core/SpecialFolders.h"

#include <cstdio>

const CurlModuleApi* OpenCurlModule(const std::string& path, std::string* error)
{
    return OpenModuleApi<CurlModuleApi>(path, kCurlModuleEntry, kCurlModuleApiVersion, error);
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
