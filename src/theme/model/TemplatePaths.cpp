/*
 * Helpers for file paths held as strings: cleaning, slash conversion, existence tests, containment
 * tests and extension matching. Program files are looked up through MakeProgramPath, which prefers
 * the user's data folder to the shared one. Paths are normalised to forward slashes before they
 * are joined.
 */
#include "theme/model/TemplatePaths.h"

#include "app/core/AppData.h"
#include "platform/core/SpecialFolders.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool CreateDirectoryTree(const std::string& path)
{
    return CreateFolders(path);
}

// Works in place, one character for one, so the returned length equals the original length. A
// colon survives only at index 1, where a drive letter puts it: with '_' as the replacement,
// "C:\a?b" becomes "C:/a_b".
int SanitizePath(std::string& path, char replacement, bool /*addDrive*/)
{
    for (size_t i = 0; i < path.size(); ++i) {
        char& c = path[i];
        const unsigned char code = static_cast<unsigned char>(c);
        if (c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            c = replacement;
        else if (c == ':' && i != 1)
            c = replacement;
        else if (c == '\\')
            c = '/';
        else if (code >= 1 && code <= 25)
            c = replacement;
    }
    return static_cast<int>(path.size());
}

// Stricter than SanitizePath: separators and every colon are replaced too, because the result must
// be a single name and not a path.
void SanitizeFileName(std::string& name, char replacement)
{
    for (char& c : name) {
        if (c == ':' || c == '/' || c == '\\' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            c = replacement;
    }
}

std::string ToSlashes(std::string_view path)
{
    std::string result(path);
    for (char& c : result) {
        if (c == '\\')
            c = '/';
    }
    return result;
}

std::string ToBackslashes(std::string_view path)
{
    std::string result(path);
    for (char& c : result) {
        if (c == '/')
            c = '\\';
    }
    return result;
}

bool PathExists(const std::string& path)
{
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return !path.empty() && fs::exists(path, ec);
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool IsPathInside(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    std::error_code ec;
    // Resolves "..", relative parts and the links that exist, so that different spellings of one
    // place compare equal. The path itself need not exist.
    const fs::path inner = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec)
        return false;
    const fs::path outer = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec)
        return false;
    auto part = inner.begin();
    // Compares whole components, not characters, so "/data/themes2" is not inside "/data/themes".
    // A folder counts as inside itself. Empty components come from a trailing slash and are
    // skipped.
    for (const fs::path& component : outer) {
        if (component.empty())
            continue;
        if (part == inner.end() || *part != component)
            return false;
        ++part;
    }
    return true;
}

bool IsInsideProgramData(const std::string& path)
{
    const std::string user = GetAppDataHomeFolder();
    // The user folder can be empty, in which case only the data folder counts.
    return IsPathInside(path, GetDataFolder()) || (!user.empty() && IsPathInside(path, user));
}

std::string MakeProgramPath(std::string_view relative)
{
    std::string rel = ToSlashes(relative);
    if (!rel.empty() && rel.front() == '/')
        rel.erase(0, 1);
    // A file in the user folder hides the one of the same name in the data folder. If the user
    // folder has none, the data folder path is returned without checking that it exists. Both
    // folders are joined without a separator, so they must end in a slash.
    std::string user = GetAppDataHomeFolder();
    if (!user.empty() && PathExists(user + rel))
        return user + rel;
    return GetDataFolder() + rel;
}

std::string MakeProgramPath(std::string_view relativeFolder, std::string_view fileName)
{
    std::string rel = ToSlashes(relativeFolder);
    if (!rel.empty() && rel.back() != '/')
        rel += '/';
    rel += ToSlashes(fileName);
    return MakeProgramPath(rel);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because std::tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string FileNameOf(std::string_view path)
{
    // Accepts both kinds of slash. A path that ends in one gives an empty name.
    size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool HasExtensionIn(std::string_view path, const std::vector<std::string>& extensions)
{
    // The folder part is cut off first, so a dot in a folder name is not taken for an extension.
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    // Only the path's extension is lowered, so the allowed entries must be lower case and have no
    // dot: "photo.JPG" matches "jpg".
    const std::string extension = ToLowerAscii(name.substr(dot + 1));
    for (const std::string& allowed : extensions) {
        if (extension == allowed)
            return true;
    }
    return false;
}

// Collects plain extensions in lower case. "Images|*.png;*.JPG|All|*.*" gives "png" and "jpg";
// "*.*" is left out because a wildcard follows the dot.
std::vector<std::string> ExtensionsOfFilter(std::string_view filter)
{
    // Fields alternate: label, patterns, label, patterns...
    std::vector<std::string> extensions;
    size_t field = 0;
    size_t start = 0;
    while (start <= filter.size()) {
        size_t end = filter.find('|', start);
        if (end == std::string_view::npos)
            end = filter.size();
        if (field % 2 == 1) {
            std::string_view patterns = filter.substr(start, end - start);
            size_t p = 0;
            while (p <= patterns.size()) {
                size_t q = patterns.find(';', p);
                if (q == std::string_view::npos)
                    q = patterns.size();
                std::string_view pattern = patterns.substr(p, q - p);
                if (pattern.size() > 2 && pattern.substr(0, 2) == "*." &&
                    pattern.find_first_of("*?", 2) == std::string_view::npos)
                    extensions.push_back(ToLowerAscii(pattern.substr(2)));
                p = q + 1;
            }
        }
        ++field;
        start = end + 1;
    }
    return extensions;
}

std::string GetPreviewFolder()
{
    // A non-empty result ends in a slash, so a file name can be appended directly.
    std::string folder = GetAppData()->GetTempFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    // A folder that cannot be made shows when the preview is written into it.
    if (!PathExists(folder))
        (void)CreateDirectoryTree(folder);
    return folder;
}
