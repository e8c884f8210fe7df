#include "media/disc/DiscLibrary.h"

#include "platform/core/LoadedSymbol.h"
#include "platform/core/SpecialFolders.h"

#include <cstdio>

const DiscModuleApi* OpenDiscModule(const std::string& path, std::string* error)
{
    return OpenModuleApi<DiscModuleApi>(path, kDiscModuleEntry, kDiscModuleApiVersion, error);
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
