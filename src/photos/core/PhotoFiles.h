#pragma once
#include <string>
#include <vector>

// Which files the storyboard takes as photos, and where a photo's folder is.

// True for the extensions .jpg .jpeg .tif .tiff .bmp .pcx .png in any letter case. GIF files
// are taken from the file dialog only, so they are not in this set.
bool IsStoryboardImageFile(const std::string& path);

// The image files directly inside folder (no subfolders), sorted by name; hidden files are
// skipped. A folder that cannot be read gives an empty list.
std::vector<std::string> ListFolderImages(const std::string& folder);

// The folder of a path, ending in '/' ("/a/b/c.jpg" -> "/a/b/"); empty when there is none.
std::string PhotoFolderOf(const std::string& path);

// The album title after adding a photo: the photo's folder name when the title is still the
// default "My Album" (any letter case) and the folder has a name; otherwise the title unchanged.
std::string AlbumTitleAfterAdding(const std::string& photoPath, const std::string& currentTitle);

// The item text of a photo: its file name without folder and extension.
std::string PhotoDisplayName(const std::string& path);
