/*
 * Loads a group's named categories and writes them back as template, stored values or flash
 * parameters. The shared container helpers of the base class do the XML for the first two. For the
 * flash output the group opens its own element, lets the categories write theirs inside it and
 * then closes it. The caller's word that this is the first group is narrowed here to its first
 * category.
 */
#include "theme/model/ThemeTemplateItem_Group.h"

#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"
#include "app/core/XmlWriter.h"
#include "theme/model/ThemeTemplateItem_Category.h"

#include <algorithm>
#include <optional>

CThemeTemplateItem_Group::CThemeTemplateItem_Group()
{
    CThemeTemplateItem_Group::Reset();
}

void CThemeTemplateItem_Group::Reset()
{
    CThemeTemplateItem::Reset();
    m_itemCategory = 0;
    m_itemStyle = 3;
}

int CThemeTemplateItem_Group::LoadTemplate(const CXmlReader& reader, const std::string& xpath)
{
    Reset();
    ReadAttributes(reader, xpath, false);
    // The container's fixed category and style win over whatever ReadAttributes stored.
    m_itemCategory = 0;
    m_itemStyle = 3;
    int count = 0;
    reader.GetAttributeInt(xpath, "category_count", count);
    if (count <= 0)
        return 1;
    const ChildElements categories(reader, xpath, "category");
    count = std::min(count, categories.Count());
    for (int i = 0; i < count; ++i) {
        const CXmlReader* element = categories.Find(i);
        std::string name;
        if (element)
            GetTemplateAttribute(*element, ".", "display_name", name);
        // Skipped entries leave no gap: when the second of three has no name, the third becomes
        // child 1. Positions in the file and in m_subItems can therefore differ.
        if (name.empty())
            continue;
        auto category = std::make_unique<CThemeTemplateItem_Category>();
        // The element is itself the category here, hence the path "."; the category reads its own
        // items before it joins the list.
        category->LoadTemplate(*element, ".");
        m_subItems.push_back(std::move(category));
    }
    return 1;
}

int CThemeTemplateItem_Group::WriteTemplate(CXmlWriter& writer, int id, int depth) const
{
    return WriteContainerTemplate(writer, id, depth, "group", "category_count");
}

int CThemeTemplateItem_Group::WriteValues(CXmlWriter& writer, int id, int depth) const
{
    return WriteContainerValues(writer, id, depth, "group", "category_count");
}

int CThemeTemplateItem_Group::LoadValues(const CXmlReader& reader, const std::string& xpath)
{
    MatchAndLoadValue(reader, xpath, false);
    LoadChildValues(reader, xpath, "category_count", "category");
    return 1;
}

int CThemeTemplateItem_Group::WriteFlashStructure(CXmlWriter& writer, int depth, const FlashWriteContext& context)
{
    // Reached through the common interface, a group is not told that it is first, so no category
    // gets the menu flag.
    return WriteFlashGroup(writer, depth, false, context);
}

int CThemeTemplateItem_Group::WriteFlashGroup(CXmlWriter& writer, int depth, bool firstGroup,
                                              const FlashWriteContext& context)
{
    // A group without a usable name writes its categories in its place.
    std::optional<CXmlElement> element;
    int childDepth = depth;
    if (IsXmlName(m_xmlName)) {
        element.emplace(writer, depth, m_xmlName, 0);
        element->WriteStartTag();
        childDepth = depth + 1;
    }
    for (int i = 0; i < GetChildCount(); ++i) {
        // The flag is tied to child 0. If that category has no usable name it writes nothing, and
        // the next one does not take the flag over.
        if (CThemeTemplateItem_Category* category = GetCategory(i))
            category->WriteFlashCategory(writer, childDepth, firstGroup && i == 0, context);
    }
    if (element)
        element->Close();
    return 1;
}

int CThemeTemplateItem_Group::WriteFlashAttributes(FlashAttributeSink& sink)
{
    for (auto& item : m_subItems)
        item->WriteFlashAttributes(sink);
    return 1;
}

CThemeTemplateItem_Category* CThemeTemplateItem_Group::GetCategory(int i) const
{
    // The cast gives null for a child of another type as well as for a null child.
    return dynamic_cast<CThemeTemplateItem_Category*>(GetChild(i));
}
