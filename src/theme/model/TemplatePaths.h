#pragma once
#include "platform/core/Utf8.h"

#include <string>
#include <string_view>
#include <vector>

// Path operations shared by the theme code and publishing.

// Creates path and every missing parent; a trailing '/' is ignored. True when the folder exists
// afterwards.
[[nodiscard]] bool CreateDirectoryTree(const std::string& path);

// Cleans a path in place and returns its length: each of * ? " < > | and every control
// character from 1 to 25 becomes replacement, as does each ':' except one in the second
// position; '\' becomes '/'. There is no drive to add on this system, so addDrive changes
// nothing; the path is never cut.
int SanitizePath(std::string& path, char replacement, bool addDrive = false);

// Replaces each of : / \ * ? " < > | in a file name with replacement, in place.
void SanitizeFileName(std::string& name, char replacement);

// The program's temporary folder (ending in '/'), created when missing.
std::string GetPreviewFolder();

// Relative paths in template and project files are written with '\' and read with '/'.
std::string ToSlashes(std::string_view path);
std::string ToBackslashes(std::string_view path);

// A path stored relative to the program's data folder (one leading separator dropped): the
// user's own data folder is searched first (custom presets live there), then the shipped data.
// When neither holds it, the shipped form is returned.
std::string MakeProgramPath(std::string_view relative);
// The same for a folder given relative to the data folder and a file inside it; the folder part
// gets its separator when missing.
std::string MakeProgramPath(std::string_view relativeFolder, std::string_view fileName);

// Whether path, with every symbolic link in it followed, lies inside folder (followed the same
// way). A path that does not exist yet is judged by the part of it that does. Templates come
// from anywhere: the files they name are read and written only where this holds.
bool IsPathInside(const std::string& path, const std::string& folder);
// Whether path lies inside the program's data: the shipped data or the user's own data folder.
bool IsInsideProgramData(const std::string& path);

// Whether a file (or folder) exists at path.
bool PathExists(const std::string& path);
bool IsRegularFile(const std::string& path);

// ASCII case-insensitive comparison, as the stored names are compared.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Whether the file name's extension, lower-cased, is one of extensions (given without the dot).
bool HasExtensionIn(std::string_view path, const std::vector<std::string>& extensions);
// The extensions named by a file dialog filter ("label|*.jpg;*.png|label|*.swf||"); wildcard
// patterns such as *.* name none.
std::vector<std::string> ExtensionsOfFilter(std::string_view filter);

// The file name after the last separator ('/' or '\').
std::string FileNameOf(std::string_view path);
