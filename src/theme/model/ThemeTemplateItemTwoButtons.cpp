/*
 * Adds two tooltip texts to the base item, cleared and read after the base attributes on loading
 * and handed back as attributes on writing.
 */
#include "theme/model/ThemeTemplateItemTwoButtons.h"

#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"

CThemeTemplateItemTwoButtons::CThemeTemplateItemTwoButtons()
{
    // A virtual call made in a constructor does not reach a derived override, so a derived class
    // has to reset its own fields.
    CThemeTemplateItemTwoButtons::Reset();
}

void CThemeTemplateItemTwoButtons::Reset()
{
    CThemeTemplateItem::Reset();
    m_leftButtonTips.clear();
    m_rightButtonTips.clear();
}

int CThemeTemplateItemTwoButtons::LoadTemplate(const CXmlReader& reader, const std::string& xpath)
{
    Reset();
    ReadAttributes(reader, xpath, true);
    GetTemplateAttribute(reader, xpath, "left_button_tips", m_leftButtonTips);
    GetTemplateAttribute(reader, xpath, "right_button_tips", m_rightButtonTips);
    return 1;
}

int CThemeTemplateItemTwoButtons::WriteTemplateAttributes(CXmlElement& element) const
{
    // A tip that HasXmlText rejects gets no attribute at all.
    if (HasXmlText(m_leftButtonTips))
        element.AddAttribute("left_button_tips", m_leftButtonTips);
    if (HasXmlText(m_rightButtonTips))
        element.AddAttribute("right_button_tips", m_rightButtonTips);
    return 1;
}

std::string CThemeTemplateItemTwoButtons::GetLeftButtonTips() const
{
    return m_leftButtonTips;
}

std::string CThemeTemplateItemTwoButtons::GetRightButtonTips() const
{
    return m_rightButtonTips;
}
