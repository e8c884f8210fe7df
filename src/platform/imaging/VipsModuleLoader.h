#pragma once
#include "platform/imaging_vips/VipsModule.h"

#include <string>

// Opens the image library's module at path and checks its table; null with the reason in error
// when it is missing or does not fit this program. Nothing is started.
const VipsModuleApi* OpenVipsModule(const std::string& path, std::string* error);

// The module beside the program, opened and started once per process (any thread may ask
// first; the others wait). Null when it is missing or libvips did not start: the reason is
// written to the error output once, and every image operation then fails.
const VipsModuleApi* StartedVipsModule();
