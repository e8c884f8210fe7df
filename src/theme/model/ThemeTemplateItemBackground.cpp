/*
 * Turns a background value into text for the flash parameters. A value that names no regular file,
 * such as a colour, passes through unchanged, while an accepted image is copied into the output
 * folder and replaced by its bare file name. The button tips fall back to built-in texts when the
 * inherited ones are empty.
 */
#include "theme/model/ThemeTemplateItemBackground.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/JobReporter.h"
#include "theme/model/TemplatePaths.h"

#include <filesystem>
#include <system_error>

CThemeTemplateItemBackground::CThemeTemplateItemBackground() = default;

std::string CThemeTemplateItemBackground::GetLeftButtonTips() const
{
    return m_leftButtonTips.empty() ? "Select backgroud color" : m_leftButtonTips;
}

std::string CThemeTemplateItemBackground::GetRightButtonTips() const
{
    return m_rightButtonTips.empty() ? "Select backgroud image" : m_rightButtonTips;
}

const std::vector<std::string>& CThemeTemplateItemBackground::GetImageExtensions()
{
    static const std::vector<std::string> extensions = {"jpg", "jpeg", "tif", "tiff", "bmp", "pcx", "png", "gif"};
    return extensions;
}

bool CThemeTemplateItemBackground::MakeFlashText(std::string& text, const FlashWriteContext& context)
{
    const std::string value = GetValueText();
    const bool looksLikePath = value.find_first_of("/\\") != std::string::npos;
    // The path of a missing file also ends here and is written as it stands.
    if (!IsRegularFile(value)) {
        text = value;
        return true;
    }
    if (!looksLikePath)
        return false;
    // Only images the background dialog offers are taken along, so a project from elsewhere
    // cannot pull an arbitrary local file into an uploaded album.
    if (!HasExtensionIn(value, GetImageExtensions()))
        return false;
    const std::string name = FileNameOf(value);
    std::string folder = context.copyFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    if (folder.empty() || !IsPathInside(folder + name, folder) || !CopyFileAtomically(value, folder + name)) {
        if (context.reporter)
            context.reporter->Error("Cannot copy \"" + value + "\" to \"" + folder + name + "\".");
        return false;
    }
    // Set only after the copy succeeded, so a failed copy leaves the caller's text untouched. With
    // folder "out", the value "pics/a.png" is copied to "out/a.png" and written as "a.png".
    text = name;
    return true;
}
