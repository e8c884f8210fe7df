/*
 * Keeps the bounds of an integer item, from defaults through loading to writing them back as
 * template attributes. Loading resets first, so bounds from an earlier template do not survive.
 */
#include "theme/model/ThemeTemplateItemLong.h"

#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"

CThemeTemplateItemLong::CThemeTemplateItemLong()
{
    CThemeTemplateItemLong::Reset();
}

void CThemeTemplateItemLong::Reset()
{
    CThemeTemplateItem::Reset();
    m_min = 0;
    m_max = 1000;
    m_rangeRead = 0;
}

int CThemeTemplateItemLong::LoadTemplate(const CXmlReader& reader, const std::string& xpath)
{
    Reset();
    ReadAttributes(reader, xpath, true);
    const bool minRead = reader.GetAttributeInt(xpath, "min_value", m_min) == 0;
    const bool maxRead = reader.GetAttributeInt(xpath, "max_value", m_max) == 0;
    // One bound alone does not count as a range: with only min_value="5", GetMinLong gives 5 and
    // GetMaxLong 1000, yet HasRange returns 0.
    m_rangeRead = minRead && maxRead ? 1 : 0;
    return 1;
}

int CThemeTemplateItemLong::HasRange() const
{
    return m_rangeRead;
}

int CThemeTemplateItemLong::GetMinLong(std::int32_t& out, int) const
{
    out = m_min;
    return 1;
}

int CThemeTemplateItemLong::GetMaxLong(std::int32_t& out, int) const
{
    out = m_max;
    return 1;
}

int CThemeTemplateItemLong::WriteTemplateAttributes(CXmlElement& element) const
{
    element.AddAttributeInt("min_value", m_min);
    element.AddAttributeInt("max_value", m_max);
    return 1;
}
