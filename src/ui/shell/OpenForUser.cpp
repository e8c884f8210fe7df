/*
 * Opens a folder or a log file with the desktop's programs and explains in a message box when that
 * fails. Both public functions test the path with Exists first, each with its own message, and
 * then share OpenOrTell for the opening.
 */
#include "ui/shell/OpenForUser.h"

#include "app/core/Localisation.h"
#include "platform/core/UIServices.h"

#include <filesystem>
#include <system_error>

namespace {

void Tell(const std::string& text)
{
    GetUIServices().MessageBox(text, std::string(), UIServices::OK | UIServices::ICONINFORMATION);
}

void OpenOrTell(const std::string& path)
{
    BusyCursor busy;
    if (!GetUIServices().OpenPath(path))
        Tell(FormatTranslatedText("%s could not be opened: no program to show it was found.", path.c_str()));
}

bool Exists(const std::string& path)
{
    // With an error code the lookup does not throw: a path that cannot be examined counts as
    // missing, as an empty one does.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

} // namespace

void OpenOutputFolderForUser(const std::string& folder)
{
    if (!Exists(folder)) {
        Tell(FormatTranslatedText(
            "The output folder %s does not exist. Publish the slideshow first, or choose another output folder.",
            folder.c_str()));
        return;
    }
    OpenOrTell(folder);
}

void OpenUploadHistoryForUser(const std::string& logPath)
{
    if (!Exists(logPath)) {
        Tell(TranslateWord("No album has been uploaded yet, so there is no upload history to show."));
        return;
    }
    OpenOrTell(logPath);
}
