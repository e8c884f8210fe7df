#include "media/disc/DiscLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CommandOutput.h"
#include "support/ModuleChecks.h"
#include "support/TestPaths.h"

TEST(DiscLibrary, MissingOrForeignModuleIsRefusedWithAReason)
{
    ExpectMissingOrForeignModuleRefused(OpenDiscModule, kDiscModuleFile);
}

// libburn, libisofs and libcdio load with the module, not with the program.
TEST(DiscLibrary, ProgramDoesNotLinkTheDiscLibraries)
{
    ExpectLibrariesOnlyInModule(kDiscModuleFile, {"libburn", "libisofs", "libcdio"});
}
