#pragma once
#include "theme/model/ThemeTemplateItem.h"

// A file item. Its value is a path relative to the data folder plus path_base, a bare file name
// there, or an absolute path. The category picks the dialog's filter: 50 all supported formats,
// 52 images, 53 movies.
class CThemeTemplateItemFileSelector : public CThemeTemplateItem {
public:
    explicit CThemeTemplateItemFileSelector(unsigned category = 50);
    int LoadTemplate(const CXmlReader& reader, const std::string& xpath) override;
    void Reset() override;
    int WriteTemplateAttributes(CXmlElement& element) const override;

    const std::string& GetTypeFilter() const { return m_typeFilter; }
    const std::string& GetDefExt() const { return m_defExt; }
    const std::string& GetPathBase() const { return m_pathBase; }
    // The value as a full path: relative values are taken from the data folder plus path_base.
    std::string GetAbsolutePath() const;

protected:
    bool MakeFlashText(std::string& text, const FlashWriteContext& context) override;

    unsigned m_variant;
    std::string m_typeFilter;
    std::string m_defExt;
    std::string m_pathBase; // with '/' separators
    std::string m_lastCopiedSource;
};
