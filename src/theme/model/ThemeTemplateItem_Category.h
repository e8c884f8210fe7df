#pragma once
#include "theme/model/ThemeTemplateItem.h"

// A category of a group: a page of the editor and one element of the flash parameters.
class CThemeTemplateItem_Category : public CThemeTemplateItem {
public:
    CThemeTemplateItem_Category();
    int LoadTemplate(const CXmlReader& reader, const std::string& xpath) override;
    void Reset() override;
    int WriteTemplate(CXmlWriter& writer, int id, int depth) const override;
    int WriteValues(CXmlWriter& writer, int id, int depth) const override;
    int LoadValues(const CXmlReader& reader, const std::string& xpath) override;
    int WriteFlashStructure(CXmlWriter& writer, int depth, const FlashWriteContext& context) override;
    int WriteFlashAttributes(FlashAttributeSink& sink) override;

    // The element of this category; the first category of the first group also carries the flag
    // that hides the player's own menu, after the middle item.
    int WriteFlashCategory(CXmlWriter& writer, int depth, bool withMenuFlag, const FlashWriteContext& context);
    CThemeTemplateItem* GetItem(int i) const { return GetChild(i); }
};
