#pragma once
#include "theme/model/ThemeTemplateItem.h"

class CThemeTemplateItem_Category;

// A group of categories: a tab of the editor and one element of the flash parameters.
class CThemeTemplateItem_Group : public CThemeTemplateItem {
public:
    CThemeTemplateItem_Group();
    int LoadTemplate(const CXmlReader& reader, const std::string& xpath) override;
    void Reset() override;
    int WriteTemplate(CXmlWriter& writer, int id, int depth) const override;
    int WriteValues(CXmlWriter& writer, int id, int depth) const override;
    int LoadValues(const CXmlReader& reader, const std::string& xpath) override;
    int WriteFlashStructure(CXmlWriter& writer, int depth, const FlashWriteContext& context) override;
    int WriteFlashAttributes(FlashAttributeSink& sink) override;

    int WriteFlashGroup(CXmlWriter& writer, int depth, bool firstGroup, const FlashWriteContext& context);
    // Category i, or null.
    CThemeTemplateItem_Category* GetCategory(int i) const;
};
