#include "platform/imaging/VipsModuleLoader.h"

#include "platform/core/LoadedSymbol.h"
#include "platform/imaging/VipsStartup.h"

#include <cstdio>

const VipsModuleApi* OpenVipsModule(const std::string& path, std::string* error)
{
    // Through GLib: it loads on a worker beside the web view's module, and some sixty libraries
    // come with it, whose start-up code is not ours to know.
    return OpenModuleApi<VipsModuleApi>(path, kVipsModuleEntry, kVipsModuleApiVersion, error,
                                        ModuleOpening::ThroughGLib);
}

const VipsModuleApi* StartedVipsModule()
{
    static const VipsModuleApi* const api = []() -> const VipsModuleApi* {
        const VipsModuleApi* table =
            OpenModuleBesideProgram(OpenVipsModule, kVipsModuleFile, "The image library is missing");
        if (!table)
            return nullptr;
        if (!table->start(IsVectorCodeThreadSafe)) {
            std::fprintf(stderr, "The image library did not start\n");
            return nullptr;
        }
        return table;
    }();
    return api;
}
