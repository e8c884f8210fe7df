#pragma once
#include "theme/model/ThemeTemplateClassItem.h"

#include <memory>
#include <string>
#include <vector>

class CThemeTemplateManager;

// A class of templates: one folder name, present once for shipped presets (in the program's
// data) and once for the user's custom presets (in the user's data folder).
class CThemeTemplateClass {
public:
    CThemeTemplateClass(CThemeTemplateManager* owner, const std::string& displayName, const std::string& folder);

    const std::string& GetDisplayName() const { return m_displayName; }
    const std::string& GetFolder() const { return m_folder; }
    CThemeTemplateManager* GetOwner() const { return m_owner; }

    // Folder of the presets (preset = true) or of the custom presets, ending without '/'.
    std::string GetFolderPath(bool preset) const;
    // The same as projects store it: "template\preset\<folder>".
    std::string GetFolderRelPath(bool preset) const;

    // Reads every "*.xml" file of a folder (sorted by name) as a template of this class.
    void ScanFolder(bool preset);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CThemeTemplateClassItem* GetItem(int i) const;
    int GetItemIndex(const CThemeTemplateClassItem* item) const;
    // Selects the first template when none is selected.
    CThemeTemplateClassItem* GetSelectedItem();
    // Loads the template through the manager when the selection changes.
    int SelectItem(CThemeTemplateClassItem* item);
    int AddTemplateFile(const std::string& path);
    std::string GetBaseTemplateFileName(const CThemeTemplateClassItem* item) const;

private:
    bool AddFile(const std::string& path, bool preset);

    std::string m_displayName;
    std::string m_folder;
    CThemeTemplateClassItem* m_selected = nullptr;
    std::vector<std::unique_ptr<CThemeTemplateClassItem>> m_items;
    CThemeTemplateManager* m_owner;
};

// "<data>/template/preset/<folder>" and its relative form, for a template folder name.
std::string MakeClassFolderPath(const std::string& templateFolderName, const std::string& classFolder, bool preset);
std::string MakeClassFolderRelPath(const std::string& templateFolderName, const std::string& classFolder, bool preset);
