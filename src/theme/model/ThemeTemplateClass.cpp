/*
 * Lists the templates found in one class's preset and custom folders and remembers which is
 * selected. ScanFolder finds the XML files and AddFile turns each into an owned item, taking only
 * a few root attributes. The template's contents are loaded by the manager when SelectItem changes
 * the selection. Both kinds share one list, told apart by the item's preset flag. Folder paths are
 * built from the manager's template folder name on each call, so the manager has to outlive the
 * class.
 */
#include "theme/model/ThemeTemplateClass.h"

#include "app/core/XmlReader.h"
#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateItem_Root.h"
#include "theme/model/ThemeTemplateManager.h"

#include "platform/core/SpecialFolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// No separator is put after the base, so both data folders must end in '/'. An empty class folder
// gives an empty path, which ScanFolder treats as nothing to read.
std::string MakeClassFolderPath(const std::string& templateFolderName, const std::string& classFolder, bool preset)
{
    if (classFolder.empty())
        return {};
    // Shipped presets are read-only data; custom presets belong to the user.
    const std::string base = preset ? GetDataFolder() : GetAppDataHomeFolder();
    return base + ToSlashes(templateFolderName) + (preset ? "/preset/" : "/custom/") + ToSlashes(classFolder);
}

std::string MakeClassFolderRelPath(const std::string& templateFolderName, const std::string& classFolder, bool preset)
{
    if (classFolder.empty())
        return {};
    return ToBackslashes(templateFolderName) + (preset ? "\\preset\\" : "\\custom\\") + ToBackslashes(classFolder);
}

CThemeTemplateClass::CThemeTemplateClass(CThemeTemplateManager* owner, const std::string& displayName,
                                         const std::string& folder)
    : m_displayName(displayName), m_folder(folder), m_owner(owner)
{
}

std::string CThemeTemplateClass::GetFolderPath(bool preset) const
{
    return MakeClassFolderPath(m_owner->GetTemplateFolderName(), m_folder, preset);
}

std::string CThemeTemplateClass::GetFolderRelPath(bool preset) const
{
    return MakeClassFolderRelPath(m_owner->GetTemplateFolderName(), m_folder, preset);
}

// Fails only when the file cannot be loaded. The attribute results are ignored, so a file lacking
// them is still listed. Duplicates are not checked here.
bool CThemeTemplateClass::AddFile(const std::string& path, bool preset)
{
    CXmlReader reader;
    if (!reader.Load(path))
        return false;
    const std::string root = std::string("//") + CThemeTemplateItem_Root::kElementName;
    std::string displayName, preview, folder;
    reader.GetAttribute(root, "display_name", displayName);
    reader.GetAttribute(root, "preview", preview);
    reader.GetAttribute(root, "folder", folder);
    m_items.push_back(
        std::make_unique<CThemeTemplateClassItem>(this, preset, FileNameOf(path), displayName, folder, preview));
    return true;
}

void CThemeTemplateClass::ScanFolder(bool preset)
{
    const std::string folder = GetFolderPath(preset);
    if (folder.empty())
        return;
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop just
    // ends.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            continue;
        const std::string name = it->path().filename().string();
        // Requiring more than four characters leaves out a file named just ".xml".
        if (name.size() > 4 && EqualsNoCase(name.substr(name.size() - 4), ".xml"))
            files.push_back(it->path().string());
    }
    // Directory order is unspecified. Sorting fixes the item indices, and with them the template
    // GetSelectedItem falls back to.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        AddFile(file, preset);
}

CThemeTemplateClassItem* CThemeTemplateClass::GetItem(int i) const
{
    if (i < 0 || i >= GetItemCount())
        return nullptr;
    return m_items[static_cast<size_t>(i)].get();
}

int CThemeTemplateClass::GetItemIndex(const CThemeTemplateClassItem* item) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (m_items[static_cast<size_t>(i)].get() == item)
            return i;
    }
    return -1;
}

CThemeTemplateClassItem* CThemeTemplateClass::GetSelectedItem()
{
    // Only sets the pointer; the manager is not asked to load anything here.
    if (!m_selected && !m_items.empty())
        m_selected = m_items.front().get();
    return m_selected;
}

int CThemeTemplateClass::SelectItem(CThemeTemplateClassItem* item)
{
    // Refuses null and items that are not in this class's list.
    if (!item || item->GetOwnerClass() != this || GetItemIndex(item) < 0)
        return 0;
    if (item != m_selected) {
        // The manager loads before m_selected changes, so during the load GetSelectedItem does not
        // yet report the new item.
        m_owner->LoadTemplate(item);
        m_selected = item;
    }
    return 1;
}

// Returns 0 only for an empty path; 1 does not mean that something was added. The path must use
// '/'.
int CThemeTemplateClass::AddTemplateFile(const std::string& path)
{
    if (path.empty())
        return 0;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size())
        return 1;
    const std::string folder = path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    bool preset;
    // The folder text must match exactly: "/d/template/preset/a/b.xml" is added as a preset only
    // when GetFolderPath(true) is "/d/template/preset/a".
    if (folder == GetFolderPath(true))
        preset = true;
    else if (folder == GetFolderPath(false))
        preset = false;
    else
        return 1;
    for (const auto& item : m_items) {
        if (EqualsNoCase(item->GetFileName(), name))
            return 1;
    }
    AddFile(path, preset);
    return 1;
}

std::string CThemeTemplateClass::GetBaseTemplateFileName(const CThemeTemplateClassItem* item) const
{
    if (!item)
        return {};
    if (item->IsPreset())
        return item->GetFileName();
    // A custom template is tied to its preset by their shared resource folder; the first match
    // wins, and none gives an empty name.
    for (const auto& candidate : m_items) {
        if (candidate->IsPreset() && EqualsNoCase(candidate->GetFolder(), item->GetFolder()))
            return candidate->GetFileName();
    }
    return {};
}
