#pragma once
#include "theme/model/ThemeTemplateItem.h"

// An item edited with two buttons, each with its own tooltip.
class CThemeTemplateItemTwoButtons : public CThemeTemplateItem {
public:
    CThemeTemplateItemTwoButtons();
    int LoadTemplate(const CXmlReader& reader, const std::string& xpath) override;
    void Reset() override;
    int WriteTemplateAttributes(CXmlElement& element) const override;
    virtual std::string GetLeftButtonTips() const;
    virtual std::string GetRightButtonTips() const;

protected:
    std::string m_leftButtonTips;
    std::string m_rightButtonTips;
};
