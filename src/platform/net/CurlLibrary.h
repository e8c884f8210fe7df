#pragma once
#include "platform/curl_module/CurlModule.h"

#include <string>

// Opens the curl module at path and checks its table; null with the reason in error when it is
// missing or does not fit this program. Nothing is started.
const CurlModuleApi* OpenCurlModule(const std::string& path, std::string* error);

// The module beside the program, opened and libcurl's global state set up once per process (any
// thread may ask first; the others wait). Null when it is missing or libcurl did not start: the
// reason is written to the error output once, and every request then fails.
const CurlModuleApi* LoadedCurl();

// The message a request gives when LoadedCurl is null.
inline constexpr const char* kCurlMissingMessage = "The network library is missing.";
