#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CThemeTemplateClass;

// A preview thumbnail, 160 pixels wide, as packed RGB rows.
struct TemplateThumbnail {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// One template of a class: a shipped preset or a custom preset the user saved.
class CThemeTemplateClassItem {
public:
    CThemeTemplateClassItem(CThemeTemplateClass* owner, bool preset, const std::string& fileName,
                            const std::string& displayName, const std::string& folder, const std::string& preview);

    bool IsPreset() const { return m_preset; }
    const std::string& GetDisplayName() const { return m_displayName; }
    const std::string& GetFileName() const { return m_fileName; }
    const std::string& GetFolder() const { return m_folder; }
    const std::string& GetPreview() const { return m_preview; }
    CThemeTemplateClass* GetOwnerClass() const { return m_owner; }

    // The template file itself, in the class's preset or custom folder.
    std::string GetFullPath() const;
    // The template's resource folder, always inside the class's preset folder.
    std::string GetTemplateFolderPath() const;
    std::string GetPreviewPath() const;
    // The class folders as projects store them.
    std::string GetPresetFolderRelPath() const;
    std::string GetCustomFolderRelPath() const;
    // The shipped preset this template is based on (its own name for a preset).
    std::string GetBaseTemplateFileName() const;
    // Made on first request; null when the preview cannot be read.
    const TemplateThumbnail* GetThumbnail();

private:
    bool m_preset;
    std::string m_displayName;
    std::string m_fileName;
    std::string m_folder;
    std::string m_preview;
    CThemeTemplateClass* m_owner;
    std::unique_ptr<TemplateThumbnail> m_thumbnail;
    bool m_thumbnailBuilt = false;
};
