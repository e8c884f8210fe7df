/*
 * Holds a list of items and carries them between the template XML, the stored values and the
 * movie's parameters. In the flash output the items share the category's one element: they add
 * attributes to it through a common sink. The caller decides whether the menu attribute is mixed
 * in with them.
 */
#include "theme/model/ThemeTemplateItem_Category.h"

#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"
#include "app/core/XmlWriter.h"

#include <algorithm>

CThemeTemplateItem_Category::CThemeTemplateItem_Category()
{
    CThemeTemplateItem_Category::Reset();
}

void CThemeTemplateItem_Category::Reset()
{
    CThemeTemplateItem::Reset();
    m_itemCategory = 0;
    m_itemStyle = 3;
}

int CThemeTemplateItem_Category::LoadTemplate(const CXmlReader& reader, const std::string& xpath)
{
    Reset();
    ReadAttributes(reader, xpath, false);
    // Set again after ReadAttributes, so the file's own attributes cannot change the category and
    // style of a container.
    m_itemCategory = 0;
    m_itemStyle = 3;
    int count = 0;
    reader.GetAttributeInt(xpath, "item_count", count);
    if (count <= 0)
        return 1;
    const ChildElements items(reader, xpath, "item");
    // The declared count is an upper limit: 5 with three item elements loads three, and 2 loads
    // the first two.
    count = std::min(count, items.Count());
    for (int i = 0; i < count; ++i) {
        const CXmlReader* element = items.Find(i);
        std::string name;
        if (element)
            GetTemplateAttribute(*element, ".", "display_name", name);
        // A null element leaves the name empty, so this test also guards the dereference.
        if (!name.empty())
            CreateChildItem(*element, ".");
    }
    return 1;
}

int CThemeTemplateItem_Category::WriteTemplate(CXmlWriter& writer, int id, int depth) const
{
    return WriteContainerTemplate(writer, id, depth, "category", "item_count");
}

int CThemeTemplateItem_Category::WriteValues(CXmlWriter& writer, int id, int depth) const
{
    return WriteContainerValues(writer, id, depth, "category", "item_count");
}

int CThemeTemplateItem_Category::LoadValues(const CXmlReader& reader, const std::string& xpath)
{
    MatchAndLoadValue(reader, xpath, false);
    LoadChildValues(reader, xpath, "item_count", "item");
    return 1;
}

int CThemeTemplateItem_Category::WriteFlashStructure(CXmlWriter& writer, int depth, const FlashWriteContext& context)
{
    return WriteFlashCategory(writer, depth, false, context);
}

int CThemeTemplateItem_Category::WriteFlashCategory(CXmlWriter& writer, int depth, bool withMenuFlag,
                                                    const FlashWriteContext& context)
{
    // An element needs a name; a category without one has nowhere to put its attributes.
    if (!IsXmlName(m_xmlName))
        return 1;
    CXmlElement element(writer, depth, m_xmlName, 1);
    FlashAttributeSink sink(element, context);
    const int middle = GetChildCount() / 2;
    for (int i = 0; i < GetChildCount(); ++i) {
        m_subItems[i]->WriteFlashAttributes(sink);
        // With 5 items middle is 2 and the flag follows the third; with 4 it is 2 as well. An
        // empty category writes no flag, since the loop does not run.
        if (withMenuFlag && i == middle)
            sink.Add("quenmarkMenu", "false");
    }
    element.WriteStartTag();
    element.Close();
    return 1;
}

// Passes the items' attributes to the caller's sink without opening an element or adding the menu
// flag.
int CThemeTemplateItem_Category::WriteFlashAttributes(FlashAttributeSink& sink)
{
    for (auto& item : m_subItems)
        item->WriteFlashAttributes(sink);
    return 1;
}
