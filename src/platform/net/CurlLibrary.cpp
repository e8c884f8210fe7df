/*
 * Opens the curl module and starts libcurl on first request, then hands every caller the same
 * table.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/core/LoadedSymbol.h"

#include <cstdio>

const CurlModuleApi* OpenCurlModule(const std::string& path, std::string* error)
{
    return OpenModuleApi<CurlModuleApi>(path, kCurlModuleEntry, kCurlModuleApiVersion, error);
}

const CurlModuleApi* LoadedCurl()
{
    // The outcome is kept for the life of the process, null included: after a failure, later calls
    // return null without trying again.
    static const CurlModuleApi* const api = []() -> const CurlModuleApi* {
        const CurlModuleApi* table =
            OpenModuleBesideProgram(OpenCurlModule, kCurlModuleFile, "The network library is missing");
        if (!table)
            return nullptr;
        // Not thread-safe in libcurl itself; the static's guard makes it run once, before any use.
        if (table->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            std::fprintf(stderr, "The network library did not start\n");
            return nullptr;
        }
        return table;
    }();
    return api;
}
