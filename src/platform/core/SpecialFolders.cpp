/*
 * Resolves folders from environment variables first, then from user-dirs.dirs or fixed names under
 * the home folder. Paths pass through WithSlash, so a caller can append a file name directly. The
 * user folders depend on the config home, because that is where user-dirs.dirs is read from. Of
 * the lookups, only those for the program's own subfolders create anything; the others return a
 * path whether or not it exists.
 */
#include "platform/core/SpecialFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string path)
{
    // An empty path becomes "/", the root folder, so callers that treat empty as "not found" test
    // for it before they come here.
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string Home()
{
    std::string home = Env("HOME");
    return home.empty() ? std::string("/tmp") : home;
}

// XDG says a relative value in these variables is invalid and must be ignored.
std::string XdgOr(const char* variable, const std::string& fallback)
{
    std::string value = Env(variable);
    if (value.empty() || value[0] != '/')
        value = fallback;
    return WithSlash(value);
}

std::string AppSubfolder(const std::string& base)
{
    std::string folder = base + "Quenmark/VuvedIzarazide/";
    return CreateFolders(folder) ? folder : std::string();
}

// user-dirs.dirs lines look like XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string FromUserDirs(const std::string& variable)
{
    // A missing file makes the first getline fail, so the result is empty and UserFolder goes on
    // to the usual name.
    std::ifstream in(GetConfigHome() + "user-dirs.dirs");
    std::string line;
    const std::string key = variable + "=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Only a leading $HOME is expanded: with HOME=/home/u, "$HOME/Music" drops its first 5
        // characters and becomes /home/u/Music. A value that is still not absolute is skipped and
        // the search goes on.
        if (value.rfind("$HOME", 0) == 0)
            value = Home() + value.substr(5);
        if (!value.empty() && value[0] == '/')
            return WithSlash(value);
    }
    return {};
}

} // namespace

std::string GetExecutableFolder()
{
    // Read once: every string and picture lookup asks for it, and the program does not move.
    static const std::string folder = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        // Without a readable /proc link the working folder stands in, as it was at the first call.
        if (ec)
            return WithSlash(fs::current_path(ec).string());
        return WithSlash(exe.parent_path().string());
    }();
    return folder;
}

std::string GetDataFolder()
{
    std::string data = Env("VUVEDIZARAZIDE_DATA");
    if (!data.empty())
        return WithSlash(data);
    return GetExecutableFolder();
}

namespace {

// An XDG user folder: its variable, else its line in user-dirs.dirs, else the usual name in home.
std::string UserFolder(const char* variable, const char* fallbackName)
{
    std::string folder = Env(variable);
    if (!folder.empty() && folder[0] == '/')
        return WithSlash(folder);
    folder = FromUserDirs(variable);
    if (!folder.empty())
        return folder;
    return WithSlash(Home() + "/" + fallbackName);
}

} // namespace

std::string GetDocumentsFolder()
{
    return UserFolder("XDG_DOCUMENTS_DIR", "Documents");
}

std::string GetPicturesFolder()
{
    return UserFolder("XDG_PICTURES_DIR", "Pictures");
}

std::string GetMusicFolder()
{
    return UserFolder("XDG_MUSIC_DIR", "Music");
}

std::string GetConfigHome()
{
    return XdgOr("XDG_CONFIG_HOME", Home() + "/.config");
}
std::string GetCacheHome()
{
    return XdgOr("XDG_CACHE_HOME", Home() + "/.cache");
}
std::string GetDataHome()
{
    return XdgOr("XDG_DATA_HOME", Home() + "/.local/share");
}

std::string GetAppConfigFolder()
{
    return AppSubfolder(GetConfigHome());
}
std::string GetAppCacheFolder()
{
    return AppSubfolder(GetCacheHome());
}
std::string GetAppDataHomeFolder()
{
    return AppSubfolder(GetDataHome());
}

bool CreateFolders(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories also returns false when the folder was already there, so success is
    // judged by what now exists; a plain file at that path gives false.
    return fs::is_directory(path, ec);
}
