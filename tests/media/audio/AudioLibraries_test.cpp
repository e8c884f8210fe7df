#include "media/audio/AudioLibraries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CommandOutput.h"
#include "support/TestPaths.h"

// A module file that is missing, or a library that is not the module, is refused with a reason
// instead of crashing the program.
TEST(AudioLibraries, MissingOrForeignModuleIsRefusedWithAReason)
{
    const std::string missing = MakeScratchFolder("audio_module") + kAudioModuleFile;
    for (const std::string& path : {missing, std::string("libz.so.1")}) {
        std::string error;
        EXPECT_EQ(OpenAudioModule(path, &error), nullptr) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// libsoxr (with its OpenMP runtime), libmad and LAME load with the module, not with the program.
TEST(AudioLibraries, ProgramDoesNotLinkTheAudioLibraries)
{
    const std::string program = BinaryPath("bin/vuvedizarazide");
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built";
    const std::string programLibraries = CommandOutput("ldd '" + program + "'");
    ASSERT_NE(programLibraries.find("libc.so"), std::string::npos) << programLibraries;
    const std::string moduleLibraries =
        CommandOutput("ldd '" + BinaryPath(std::string("bin/") + kAudioModuleFile) + "'");
    for (const char* library : {"libsoxr", "libmad", "libmp3lame"}) {
        EXPECT_EQ(programLibraries.find(library), std::string::npos) << library << "\n" << programLibraries;
        EXPECT_NE(moduleLibraries.find(library), std::string::npos) << library << "\n" << moduleLibraries;
    }
}
