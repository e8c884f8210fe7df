/*
 * Picks out the files the storyboard takes as photos and derives folder, album and item names from
 * their paths. The path functions work on the text alone with '/' as separator, while
 * ListFolderImages reads the disk and filters what it finds through IsStoryboardImageFile.
 * AlbumTitleAfterAdding builds on PhotoFolderOf to find the folder's own name.
 */
#include "photos/core/PhotoFiles.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

bool IsStoryboardImageFile(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last '/' belongs to a folder name, so "/a.png/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    const std::string extension = ToLowerAscii(path.substr(dot));
    for (const char* known : {".jpg", ".jpeg", ".tif", ".tiff", ".bmp", ".pcx", ".png"})
        if (extension == known)
            return true;
    return false;
}

std::vector<std::string> ListFolderImages(const std::string& folder)
{
    std::vector<std::string> files;
    if (folder.empty())
        return files;
    // With an error code the constructor reports an unreadable folder here instead of throwing.
    std::error_code error;
    std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, error);
    if (error)
        return files;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || !IsStoryboardImageFile(name))
            continue;
        files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string PhotoFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string AlbumTitleAfterAdding(const std::string& photoPath, const std::string& currentTitle)
{
    if (ToLowerAscii(currentTitle) != "my album")
        return currentTitle;
    std::string folder = PhotoFolderOf(photoPath);
    // "/pics/Trip/a.jpg" gives "/pics/Trip/" and then "Trip"; "/a.jpg" leaves an empty name and so
    // the old title.
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.rfind('/');
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    return name.empty() ? currentTitle : name;
}

std::string PhotoDisplayName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // A leading dot stays part of the name, and just the last extension goes: "a.b.jpg" becomes
    // "a.b".
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}
