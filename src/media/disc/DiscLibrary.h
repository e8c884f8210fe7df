#pragma once
#include "media/disc_module/DiscModule.h"

#include <string>

// Opens the disc module at path and checks its table; null with the reason in error when it is
// missing or does not fit this program. Nothing is started.
const DiscModuleApi* OpenDiscModule(const std::string& path, std::string* error);

// The module beside the program, opened once per process when a drive or a disc is first needed
// (any thread may ask first; the others wait). Null when it is missing: the reason is written to
// the error output once, and the program then finds no drives and burns nothing.
const DiscModuleApi* LoadedDiscLibraries();

// The disc libraries' functions, for code that runs only once LoadedDiscLibraries has answered.
inline const DiscModuleApi& Disc()
{
    return *LoadedDiscLibraries();
}
