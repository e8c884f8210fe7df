/*
 * Brings the whole program up once for the test binary and shuts it down at the end, using a gtest
 * global environment. SetUp points the environment variables at scratch folders, then registers
 * the Photos pages and only then starts the program. The functions at the bottom just hand the
 * running program and its data folder to the tests.
 */
#include "PhotosTestEnvironment.h"

#include "photos/ui/step/PhotoPages.h"
#include "support/ProgramTestRun.h"
#include "support/TestPaths.h"
#include "ui/shell/MarquillDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace photostest {
namespace {

std::string g_data;

class PhotosEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        const std::string home = MakeScratchFolder("photos_home");
        for (const char* folder : {"config", "cache", "data", "documents"})
            std::filesystem::create_directories(home + folder);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (home + "documents").c_str(), 1);
        setenv("VUVEDIZARAZIDE_SERVER", "http://127.0.0.1:9", 1);
        const char* shipped = std::getenv("VUVEDIZARAZIDE_DATA");
        g_data = MakeScratchFolder("photos_data");
        // Tests write into this copy, for example a language file, so the shipped folders must not
        // be used directly.
        for (const char* folder : {"qxw_lang", "UI"})
            std::filesystem::copy(std::string(shipped ? shipped : VI_BINARY_DIR "/bin") + "/" + folder, g_data + folder,
                                  std::filesystem::copy_options::recursive);
        setenv("VUVEDIZARAZIDE_DATA", g_data.c_str(), 1);

        RegisterPhotoPages();
        ASSERT_TRUE(programtest::StartProgram("photos_ui_tests"));
    }

    void TearDown() override { programtest::StopProgram(); }
};

// The initialiser registers the environment before main runs; gtest owns the object and deletes
// it.
const auto* g_environment = testing::AddGlobalTestEnvironment(new PhotosEnvironment);

} // namespace

CMarquillDialog* MainWindow()
{
    return programtest::MainWindow();
}

std::string DataFolder()
{
    return g_data;
}

void Pump(int milliseconds)
{
    programtest::Pump(milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    return programtest::PumpUntil(done, timeoutMs);
}

} // namespace photostest
