/*
 * Runs the folder chooser of the UI services, keeps its answer, and shortens paths for display.
 */
#include "ui/controls/FolderBrowser.h"

#include "ui/controls/ControlResources.h"

#include "platform/core/UIServices.h"

CFolderBrowser::CFolderBrowser(const char* initialFolder, unsigned flags, wxWindow* owner)
    : m_initial(initialFolder ? initialFolder : ""), m_chosen(m_initial), m_flags(flags), m_owner(owner)
{
}

int CFolderBrowser::DoModal()
{
    // Reset first, so a cancelled second run does not keep the folder of an earlier one.
    m_chosen = m_initial;
    const std::string folder = GetUIServices().ChooseFolder(TranslateControlWord("Current Selection"), m_initial);
    if (folder.empty())
        return 2;
    m_chosen = folder;
    return 1;
}

std::string CFolderBrowser::ShortenStatusText(const std::string& path)
{
    // Counted in characters, so a cut never splits a UTF-8 sequence.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted: a two-byte letter
        // counts once.
        if ((static_cast<unsigned char>(path[i]) & 0xC0) == 0x80)
            continue;
        // Reached at the first byte of character 36, so a path of exactly 35 characters comes back
        // unchanged.
        if (characters == kStatusTextLimit)
            return path.substr(0, i) + "...";
        ++characters;
    }
    return path;
}
