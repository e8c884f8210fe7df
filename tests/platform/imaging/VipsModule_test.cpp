#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <vips/vips8>

#include "platform/imaging/PictureDecoding.h"
#include "platform/imaging/VipsModuleLoader.h"
#include "platform/imaging/VipsStartup.h"
#include "support/CommandOutput.h"
#include "support/ModuleChecks.h"
#include "support/TestPaths.h"

namespace {

TEST(VipsModule, MissingOrForeignModuleIsRefusedWithAReason)
{
    ExpectMissingOrForeignModuleRefused(OpenVipsModule, "libimaging_vips.so");
}

// libvips and its many libraries load with the module, not with the program.
TEST(VipsModule, ProgramDoesNotLinkTheImageLibrary)
{
    ExpectLibrariesOnlyInModule("libimaging_vips.so", {"libvips"});
}

// The first pictures are decoded on several workers at once: the module is then loaded and
// started once, and every worker gets the picture. Run in a fresh process, where nothing has
// loaded the module yet.
TEST(VipsModule, FirstUseOnSeveralThreadsAtOnce)
{
    const std::string path = MakeScratchFolder("vips_first_use") + "grey.jpg";
    ASSERT_EQ(std::system(("vips black '" + path + "' 300 200 --bands 3").c_str()), 0);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<DecodedPixels> results(8);
            std::vector<std::thread> workers;
            for (DecodedPixels& result : results)
                workers.emplace_back([&result, &path] { result = DecodePictureFitted(path, 60); });
            for (std::thread& worker : workers)
                worker.join();
            for (const DecodedPixels& result : results) {
                if (result.width != 60 || result.height != 40 || result.rgb != results[0].rgb)
                    std::_Exit(1);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// libvips starts on a worker while the toolkit reads the environment on the main thread: once
// readied, its start leaves the environment as it found it. Run in a fresh process, where
// nothing has started libvips yet.
TEST(VipsModule, StartLeavesTheEnvironmentAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareVipsStart();
            std::vector<std::string> before;
            for (char** entry = environ; *entry; ++entry)
                before.emplace_back(*entry);
            char** const array = environ;
            if (!EnsureVipsStarted())
                std::_Exit(2);
            std::vector<std::string> after;
            for (char** entry = environ; *entry; ++entry)
                after.emplace_back(*entry);
            std::_Exit(after == before && environ == array ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
