/*
 * Adds integer bounds to the general template item, which keeps the value itself.
 */
#pragma once
#include "theme/model/ThemeTemplateItem.h"

// An integer item with an optional range (min_value and max_value).
class CThemeTemplateItemLong : public CThemeTemplateItem {
public:
    CThemeTemplateItemLong();
    int LoadTemplate(const CXmlReader& reader, const std::string& xpath) override;
    void Reset() override;
    int HasRange() const override;
    int GetMinLong(std::int32_t& out, int base) const override;
    int GetMaxLong(std::int32_t& out, int base) const override;
    int WriteTemplateAttributes(CXmlElement& element) const override;

protected:
    int m_min = 0;
    int m_max = 1000;
    // 1 when the last load read both bounds, otherwise 0; m_min and m_max hold defaults even then.
    int m_rangeRead = 0;
};
