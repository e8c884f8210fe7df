#include "platform/core/VolumeControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Folders of fake programs; each listed name becomes an executable (or, with a '-' in front, a
// file that cannot be run).
std::string MakeBin(const std::string& name, std::initializer_list<const char*> programs)
{
    const std::string folder = ::testing::TempDir() + "volume_" + name + "/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (std::string program : programs) {
        const bool runnable = program[0] != '-';
        if (!runnable)
            program.erase(0, 1);
        std::ofstream(folder + program) << "#!/bin/sh\n";
        fs::permissions(folder + program, runnable ? fs::perms::owner_all : fs::perms::owner_read);
    }
    return folder;
}

} // namespace

TEST(VolumeControl, TheFirstInstalledMixerWithItsArguments)
{
    const std::string none = MakeBin("none", {});
    const std::string gnome = MakeBin("gnome", {"gnome-control-center", "-pavucontrol"});
    const std::string both = MakeBin("both", {"gnome-control-center", "pavucontrol"});
    const std::string terminal = MakeBin("terminal", {"x-terminal-emulator"});
    const std::string console = MakeBin("console", {"alsamixer"});
    using Command = std::vector<std::string>;
    struct Case {
        std::string path;
        Command expected;
    };
    const Case cases[] = {
        {"", {}},
        {none, {}},
        {gnome, {gnome + "gnome-control-center", "sound"}}, // a pavucontrol that cannot run is skipped
        {none + ":" + both, {both + "pavucontrol"}},
        {"::" + gnome.substr(0, gnome.size() - 1) + ":" + both, {both + "pavucontrol"}}, // the list's order wins
        {gnome.substr(0, gnome.size() - 1), {gnome + "gnome-control-center", "sound"}},
        {terminal, {}}, // a terminal without the console mixer opens nothing useful
        {terminal + ":" + console, {terminal + "x-terminal-emulator", "-e", "alsamixer"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindVolumeControl(c.path), c.expected) << c.path;
}
