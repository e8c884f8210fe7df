#include "media/audio/AudioLibraries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CommandOutput.h"
#include "support/ModuleChecks.h"
#include "support/TestPaths.h"

TEST(AudioLibraries, MissingOrForeignModuleIsRefusedWithAReason)
{
    ExpectMissingOrForeignModuleRefused(OpenAudioModule, kAudioModuleFile);
}

// libsoxr (with its OpenMP runtime), libmad and LAME load with the module, not with the program.
TEST(AudioLibraries, ProgramDoesNotLinkTheAudioLibraries)
{
    ExpectLibrariesOnlyInModule(kAudioModuleFile, {"libsoxr", "libmad", "libmp3lame"});
}
