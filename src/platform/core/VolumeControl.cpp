#include "platform/core/VolumeControl.h"

#include <sstream>

#include <unistd.h>

namespace {

struct Mixer {
    const char* program;
    std::vector<std::string> arguments;
    // Another program the command runs, which must be installed as well.
    const char* needs = nullptr;
};

// The sound server's own mixer first (it works on every desktop), then the desktops' sound
// settings, then the console mixer in a terminal.
const std::vector<Mixer>& Mixers()
{
    static const std::vector<Mixer> mixers = {
        {"pavucontrol", {}},
        {"pavucontrol-qt", {}},
        {"gnome-control-center", {"sound"}},
        {"mate-volume-control", {}},
        {"kcmshell6", {"kcm_pulseaudio"}},
        {"kcmshell5", {"kcm_pulseaudio"}},
        {"xfce4-mixer", {}},
        {"x-terminal-emulator", {"-e", "alsamixer"}, "alsamixer"},
    };
    return mixers;
}

std::string FindProgram(const std::string& searchPath, const std::string& name)
{
    std::stringstream folders(searchPath);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty())
            continue; // an empty entry would mean the working folder
        const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

} // namespace

std::vector<std::string> FindVolumeControl(const std::string& searchPath)
{
    for (const Mixer& mixer : Mixers()) {
        const std::string path = FindProgram(searchPath, mixer.program);
        if (path.empty() || (mixer.needs && FindProgram(searchPath, mixer.needs).empty()))
            continue;
        std::vector<std::string> command{path};
        command.insert(command.end(), mixer.arguments.begin(), mixer.arguments.end());
        return command;
    }
    return {};
}
