/*
 * Copies the regular files of the installed player folder into the folder of the same name in an
 * output. Finding ruffle.js is the test for an installed player; without it nothing is created. A
 * file that fails does not stop the rest, but makes the result false.
 */
#include "platform/core/PagePlayerFiles.h"

#include "platform/core/SpecialFolders.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool CopyPlayerFiles(const std::string& outputFolder)
{
    const fs::path source = fs::path(GetDataFolder()) / "web" / kPagePlayerFolder;
    const fs::path target = fs::path(outputFolder) / kPagePlayerFolder;
    std::error_code ec;
    if (!fs::is_regular_file(source / "ruffle.js", ec))
        return false;
    fs::create_directories(target, ec);
    if (ec)
        return false;
    bool ok = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, ec)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError))
            continue;
        // Through a temporary name, so a failed copy never leaves half a player file.
        const fs::path to = target / entry.path().filename();
        const fs::path part = to.string() + ".part";
        fs::copy_file(entry.path(), part, fs::copy_options::overwrite_existing, fileError);
        // Both names are in the same folder, so the rename replaces an older copy in one step.
        if (!fileError)
            fs::rename(part, to, fileError);
        if (fileError) {
            fs::remove(part, fileError);
            ok = false;
        }
    }
    return ok && !ec;
}
