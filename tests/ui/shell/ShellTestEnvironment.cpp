/*
 * Builds a scratch home and a scratch copy of the shipped data, points the environment variables
 * at them and then starts the program once for the whole suite. The variables have to be set
 * before StartProgram, so that the program sees the scratch folders from its first read. The
 * functions below hand out those folders or forward to programtest, and the folder names are empty
 * until SetUp has run.
 */
#include "ShellTestEnvironment.h"

#include "support/ProgramTestRun.h"
#include "support/TestPaths.h"
#include "ui/shell/MarquillDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace shelltest {
namespace {

// Names are appended directly to both paths, so each has to end in a separator.
std::string g_data;
std::string g_home;

class ShellEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        g_home = MakeScratchFolder("shell_home");
        for (const char* folder : {"config", "cache", "data", "documents"})
            std::filesystem::create_directories(g_home + folder);
        setenv("HOME", g_home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (g_home + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (g_home + "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (g_home + "data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (g_home + "documents").c_str(), 1);
        // Nothing answers here, so the start-up check fails quietly without the network.
        setenv("VUVEDIZARAZIDE_SERVER", "http://127.0.0.1:9", 1);

        // Read before the same variable is redirected to the copy further down. Without it the
        // data next to the built binaries is used.
        const char* shipped = std::getenv("VUVEDIZARAZIDE_DATA");
        g_data = MakeScratchFolder("shell_data");
        for (const char* folder : {"qxw_lang", "UI", "help"})
            std::filesystem::copy(std::string(shipped ? shipped : VI_BINARY_DIR "/bin") + "/" + folder, g_data + folder,
                                  std::filesystem::copy_options::recursive);
        // The doubled backslash puts a literal \t into the file, the spelling the shipped language
        // files use too.
        std::ofstream(g_data + "qxw_lang/lang_tst.ini")
            << "[General]\nLanguage=Testish\n"
               "[MENU]\nitem_1=&Akte\n32771=&Neues Projekt\\tCtrl+N\n32797=&Einstellungen...\n"
               "[DIALOG_IDD_242]\n1087=Pruefen\n24212=Ausgabeordner:\n"
               "[STRING]\n57584=Zum Beginnen auf Hinzufuegen klicken.\n"
               "[DIALOG_IDD_353]\ntitle=Einstellungen\n";
        setenv("VUVEDIZARAZIDE_DATA", g_data.c_str(), 1);
        setenv("LANG", "en_US.UTF-8", 1);

        ASSERT_TRUE(programtest::StartProgram("ui_shell_gui_tests"));
    }

    void TearDown() override { programtest::StopProgram(); }
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership and
// deletes the object.
const auto* g_environment = testing::AddGlobalTestEnvironment(new ShellEnvironment);

} // namespace

CMarquillDialog* MainWindow()
{
    return programtest::MainWindow();
}

std::string DataFolder()
{
    return g_data;
}

std::string ConfigFolder()
{
    return g_home + "config/";
}

void Pump(int milliseconds)
{
    programtest::Pump(milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    return programtest::PumpUntil(done, timeoutMs);
}

} // namespace shelltest
