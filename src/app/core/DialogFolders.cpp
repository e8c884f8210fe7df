/*
 * Picks the folder a file dialog opens in and records the folder of the last choice, separately
 * for each kind of file. The photo folder goes through the application data, while the music and
 * project folders sit in two variables here and are forgotten when the program ends.
 */
#include "app/core/DialogFolders.h"

#include "app/core/AppData.h"
#include "platform/core/SpecialFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string g_lastMusicFolder;
std::string g_lastProjectFolder;

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string FolderOf(const std::string& path)
{
    // The slash is kept: "/a/b.mp3" gives "/a/", "/a/" gives itself, and a bare name gives an
    // empty string, which RememberDialogFolder ignores.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::string GetDialogStartFolder(DialogFolderKind kind)
{
    std::string last, standard;
    switch (kind) {
    case DialogFolderKind::Photos:
        last = GetAppData()->GetLastFolder();
        standard = GetPicturesFolder();
        break;
    case DialogFolderKind::Music:
        last = g_lastMusicFolder;
        standard = GetMusicFolder();
        break;
    case DialogFolderKind::Projects:
        last = g_lastProjectFolder;
        standard = GetDocumentsFolder();
        break;
    }
    // Checked on each call, since a remembered folder may have been deleted or unmounted in the
    // meantime.
    if (IsFolder(last))
        return WithSlash(last);
    if (IsFolder(standard))
        return standard;
    // HOME may be unset or empty; the root folder then serves.
    const char* home = std::getenv("HOME");
    return WithSlash(home && *home ? home : "/");
}

void RememberDialogFolder(DialogFolderKind kind, const std::string& chosenPath)
{
    const std::string folder = FolderOf(chosenPath);
    if (folder.empty())
        return;
    switch (kind) {
    case DialogFolderKind::Photos: GetAppData()->SetLastFolder(folder); break;
    case DialogFolderKind::Music: g_lastMusicFolder = folder; break;
    case DialogFolderKind::Projects: g_lastProjectFolder = folder; break;
    }
}
