#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "support/CommandOutput.h"
#include "support/TestPaths.h"

// A module opener (path, error) -> table refuses a module file that is missing, and a library
// that is not the module, each with a reason naming the path, instead of crashing the program.
template <typename Open>
void ExpectMissingOrForeignModuleRefused(Open open, const std::string& moduleFile)
{
    const std::string missing = MakeScratchFolder("module") + moduleFile;
    for (const std::string& path : {missing, std::string("libz.so.1")}) {
        std::string error;
        EXPECT_EQ(open(path, &error), nullptr) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// Each of the libraries (names as ldd prints them, or their beginnings) comes with the module
// file beside the program and not with the program itself.
inline void ExpectLibrariesOnlyInModule(const std::string& moduleFile, std::initializer_list<const char*> libraries)
{
    const std::string program = BinaryPath("bin/vuvedizarazide");
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built";
    const std::string programLibraries = CommandOutput("ldd '" + program + "'");
    ASSERT_NE(programLibraries.find("libc.so"), std::string::npos) << programLibraries;
    const std::string moduleLibraries = CommandOutput("ldd '" + BinaryPath("bin/" + moduleFile) + "'");
    for (const char* library : libraries) {
        EXPECT_EQ(programLibraries.find(library), std::string::npos) << library << "\n" << programLibraries;
        EXPECT_NE(moduleLibraries.find(library), std::string::npos) << library << "\n" << moduleLibraries;
    }
}
