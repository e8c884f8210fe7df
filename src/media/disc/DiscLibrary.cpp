/*
 * Loads the disc module's function table and keeps the first result, even a null one, in a
 * function-local static for the process.
 */
#include "media/disc/DiscLibrary.h"

#include "platform/core/LoadedSymbol.h"

const DiscModuleApi* OpenDiscModule(const std::string& path, std::string* error)
{
    return OpenModuleApi<DiscModuleApi>(path, kDiscModuleEntry, kDiscModuleApiVersion, error);
}

const DiscModuleApi* LoadedDiscLibraries()
{
    static const DiscModuleApi* const api =
        OpenModuleBesideProgram(OpenDiscModule, kDiscModuleFile, "The disc libraries are missing");
    return api;
}
