/*
 * Implements the basic node of the template item tree. LoadTemplate builds a node and its
 * sub-items from a template file, with CreateItemForCategory choosing the class of each sub-item.
 * LoadValues then lays saved values over the existing tree without changing its shape.
 * WriteTemplate writes the full definition and WriteValues only what is needed to match and
 * restore values, while WriteFlashAttributes flattens the tree into attributes of one element.
 * Sub-items are matched by their id, which is their position in the parent.
 */
#include "theme/model/ThemeTemplateItem.h"

#include "app/core/AppData.h"
#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"
#include "app/core/XmlWriter.h"
#include "platform/core/Utf8.h"
#include "theme/model/ThemeTemplateItemBackground.h"
#include "theme/model/ThemeTemplateItemColor.h"
#include "theme/model/ThemeTemplateItemFileSelector.h"
#include "theme/model/ThemeTemplateItemLong.h"
#include "theme/model/ThemeTemplateItemMusicPath.h"
#include "theme/model/TemplatePaths.h"

#include <algorithm>

namespace {

// Has to agree with the function of the same name in TemplateValue.cpp: it tells MakeFlashText
// that the text has the "0x" and eight digits form.
bool IsColourCategory(unsigned category)
{
    return category == 40 || category == 9011;
}

// "0x" + eight digits in blue, green, red order -> "0x" + red, green, blue; the no-colour value
// gives an empty text.
std::string FlashColourText(std::string text)
{
    // Swaps the digit pairs at 4 and 8: "0x00563412" becomes "0x00123456", and the last six digits
    // then give "0x123456".
    if (text.size() >= 10) {
        std::swap(text[4], text[8]);
        std::swap(text[5], text[9]);
    }
    if (EqualsNoCase(text, "0xffffffff"))
        return {};
    return "0x" + (text.size() > 6 ? text.substr(text.size() - 6) : text);
}

} // namespace

// Digits, '-' and '.' may not come first: "a1" passes, "1a" does not. Bytes from 0x80 up are
// accepted so that UTF-8 letters pass; ':' is refused.
bool IsXmlName(const std::string& name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool other = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (i == 0 ? !start : !other)
            return false;
    }
    return true;
}

// Text of which SanitizeUtf8 leaves nothing counts as no text, so WriteTemplate omits the
// attribute.
bool HasXmlText(const std::string& text)
{
    return !text.empty() && !SanitizeUtf8(text, true).empty();
}

// Passes on the reader's result code; the text itself is cleaned before anyone stores it.
int GetTemplateAttribute(const CXmlReader& reader, const std::string& xpath, const char* name, std::string& out)
{
    const int result = reader.GetAttribute(xpath, name, out);
    if (!out.empty())
        out = SanitizeUtf8(out, true);
    return result;
}

void FlashAttributeSink::Add(const std::string& name, const std::string& value)
{
    // An XML element cannot carry the same attribute twice, so the first item to use a name wins
    // and later ones are dropped.
    if (!IsXmlName(name) || !m_names.insert(name).second)
        return;
    m_element.AddAttribute(name, value);
}

std::string ChildXPath(const std::string& parent, const char* element, int id)
{
    return parent + "/" + element + "[@id=\"" + std::to_string(id) + "\"]";
}

int CountElements(const CXmlReader& reader, const std::string& path)
{
    return reader.Count(path);
}

// Indexes the child elements once, so that finding each by id needs no further XPath query. The
// map points into m_elements, which must not change afterwards. With a repeated id the first
// element is kept.
ChildElements::ChildElements(const CXmlReader& reader, const std::string& xpath, const char* element)
    : m_elements(reader.SelectAll(xpath + "/" + element))
{
    for (const CXmlReader& child : m_elements) {
        std::string id;
        if (child.GetAttribute(".", "id", id) == 0 && !id.empty())
            m_byId.emplace(id, &child);
    }
}

const CXmlReader* ChildElements::Find(int id) const
{
    // Ids are compared as text, so an element with id "03" is not found as 3.
    const auto found = m_byId.find(std::to_string(id));
    return found == m_byId.end() ? nullptr : found->second;
}

// The qualified call makes plain that this class's own Reset runs, as no derived part exists yet.
CThemeTemplateItem::CThemeTemplateItem()
{
    CThemeTemplateItem::Reset();
}

CThemeTemplateItem::~CThemeTemplateItem() = default;

void CThemeTemplateItem::Reset()
{
    m_itemCategory = 10;
    m_itemStyle = 7;
    m_displayName = "Item Name";
    m_xmlName = "item";
    // An empty string, not an empty variant: SetValue would let an empty variant take a value of
    // any type.
    m_value = std::string();
    m_valueDef = m_value;
    m_xmlFormat.clear();
    m_desc.clear();
    m_valueList.clear();
    m_subItems.clear();
}

// Categories not listed get the plain item, among them 13, 31 and 32, whose numbers need no class
// of their own. The file selector is told its category because three of them share it.
std::unique_ptr<CThemeTemplateItem> CThemeTemplateItem::CreateItemForCategory(unsigned c)
{
    if (c == 11 || c == 12 || c == 20 || (c >= 9000 && c <= 9007) || (c >= 9012 && c <= 9017))
        return std::make_unique<CThemeTemplateItemLong>();
    if (c == 40 || c == 9011)
        return std::make_unique<CThemeTemplateItemColor>();
    if (c == 50 || c == 52 || c == 53)
        return std::make_unique<CThemeTemplateItemFileSelector>(c);
    if (c == 70)
        return std::make_unique<CThemeTemplateItemBackground>();
    if (c == 9008)
        return std::make_unique<CThemeTemplateItemMusicPath>();
    return std::make_unique<CThemeTemplateItem>();
}

int CThemeTemplateItem::LoadTemplate(const CXmlReader& reader, const std::string& xpath)
{
    // Needed because ReadAttributes appends to the value list and sub-items without clearing them.
    Reset();
    return ReadAttributes(reader, xpath, true);
}

int CThemeTemplateItem::ReadAttributes(const CXmlReader& reader, const std::string& xpath, bool withSubItems)
{
    GetTemplateAttribute(reader, xpath, "display_name", m_displayName);
    GetTemplateAttribute(reader, xpath, "xml_name", m_xmlName);
    reader.GetAttributeUInt(xpath, "item_style", m_itemStyle);
    // The category must be read before the values, since TextToVariant parses them under it.
    reader.GetAttributeUInt(xpath, "item_category", m_itemCategory);

    std::string text;
    GetTemplateAttribute(reader, xpath, "value", text);
    TextToVariant(text, m_itemCategory, m_value);
    GetTemplateAttribute(reader, xpath, "value_def", text);
    // Without a default of its own, the item takes its loaded value as the default.
    if (text.empty())
        m_valueDef = m_value;
    else
        TextToVariant(text, m_itemCategory, m_valueDef);

    m_desc.clear();
    m_xmlFormat.clear();
    GetTemplateAttribute(reader, xpath, "desc", m_desc);
    GetTemplateAttribute(reader, xpath, "xml_format", m_xmlFormat);

    int listCount = 0;
    reader.GetAttributeInt(xpath, "value_list_count", listCount);
    if (listCount > 0) {
        const ChildElements entries(reader, xpath, "value_list");
        // The count in the file is only an upper bound: a claim of 1000 with three elements
        // present reads three.
        listCount = std::min(listCount, entries.Count());
        for (int i = 0; i < listCount; ++i) {
            std::string entry;
            if (const CXmlReader* element = entries.Find(i))
                GetTemplateAttribute(*element, ".", "value", entry);
            // An entry whose id is missing is added as empty text, so the later entries keep their
            // index.
            m_valueList.push_back(entry);
        }
    }

    if (withSubItems) {
        int subCount = 0;
        reader.GetAttributeInt(xpath, "subitem_count", subCount);
        if (subCount > 0) {
            const ChildElements items(reader, xpath, "item");
            subCount = std::min(subCount, items.Count());
            for (int i = 0; i < subCount; ++i) {
                const CXmlReader* element = items.Find(i);
                std::string name;
                if (element)
                    GetTemplateAttribute(*element, ".", "display_name", name);
                // A sub-item without a display name is skipped, and those after it move up one
                // index. A name also implies that the element was found.
                if (!name.empty())
                    CreateChildItem(*element, ".");
            }
        }
    }
    return 1;
}

// Returns 0 and adds nothing once the nesting limit is reached. The category is read ahead of the
// rest because it decides which class to create.
int CThemeTemplateItem::CreateChildItem(const CXmlReader& reader, const std::string& xpath)
{
    // Sub-items nest as deep as the file says; a bound keeps a hostile file from exhausting the
    // stack. Real templates nest two or three levels.
    static thread_local int nesting = 0;
    if (nesting >= kMaxItemNesting)
        return 0;
    unsigned category = 10;
    reader.GetAttributeUInt(xpath, "item_category", category);
    std::unique_ptr<CThemeTemplateItem> item = CreateItemForCategory(category);
    {
        // The destructor lowers the counter even if loading throws, so one failed file does not
        // use up the depth for later ones on this thread.
        struct Level {
            Level() { ++nesting; }
            ~Level() { --nesting; }
        } level;
        item->LoadTemplate(reader, xpath);
    }
    m_subItems.push_back(std::move(item));
    return 1;
}

// An item keeps its value type for life: a value of another type is refused, unless the item is
// still empty. Setting an equal value succeeds without marking the project as modified.
// ReadAttributes writes m_value directly, so loading a template does not mark it either.
bool CThemeTemplateItem::SetValue(const TemplateValue& value)
{
    if (!IsEmptyValue(m_value) && !IsSameValueType(m_value, value))
        return false;
    if (m_value == value)
        return true;
    m_value = value;
    // The loaded template's values are part of the project.
    GetAppData()->SetModified(1);
    return true;
}

int CThemeTemplateItem::MatchAndLoadValue(const CXmlReader& reader, const std::string& xpath, bool withSubItems)
{
    std::string name;
    int category = -1;
    GetTemplateAttribute(reader, xpath, "display_name", name);
    reader.GetAttributeInt(xpath, "item_category", category);
    // Saved values apply only to the item they came from; if the template has changed since, the
    // item keeps its current value.
    if (!EqualsNoCase(name, m_displayName) || category != static_cast<int>(m_itemCategory))
        return 0;

    std::string text;
    GetTemplateAttribute(reader, xpath, "value", text);
    // Starting from a copy of the current value lets TextToVariant keep a boolean or float type,
    // which SetValue then accepts.
    TemplateValue value = m_value;
    if (TextToVariant(text, m_itemCategory, value))
        SetValue(value);

    if (withSubItems && !m_subItems.empty()) {
        int count = 0;
        reader.GetAttributeInt(xpath, "subitem_count", count);
        // Children are matched by position, so a different count means another structure and none
        // of them is touched.
        if (count > 0 && count == GetChildCount()) {
            const ChildElements items(reader, xpath, "item");
            for (int i = 0; i < count; ++i)
                if (const CXmlReader* element = items.Find(i))
                    m_subItems[i]->LoadValues(*element, ".");
        }
    }
    return 1;
}

int CThemeTemplateItem::LoadValues(const CXmlReader& reader, const std::string& xpath)
{
    return MatchAndLoadValue(reader, xpath, true);
}

// The same position matching for containers that use their own count and element names. A child
// whose name or category differs is left alone by its own LoadValues.
void CThemeTemplateItem::LoadChildValues(const CXmlReader& reader, const std::string& xpath, const char* countName,
                                         const char* element)
{
    int count = 0;
    reader.GetAttributeInt(xpath, countName, count);
    if (count <= 0 || count != GetChildCount())
        return;
    const ChildElements children(reader, xpath, element);
    for (int i = 0; i < count; ++i)
        if (const CXmlReader* child = children.Find(i))
            m_subItems[i]->LoadValues(*child, ".");
}

// The id is the entry's position, by which ReadAttributes finds it again.
void CThemeTemplateItem::WriteValueListElements(CXmlWriter& writer, int depth) const
{
    for (size_t i = 0; i < m_valueList.size(); ++i) {
        CXmlElement entry(writer, depth, "value_list", 1);
        entry.AddAttributeInt("id", static_cast<int>(i));
        entry.AddAttribute("value", m_valueList[i]);
        entry.WriteStartTag();
    }
}

// Writes a container under its own element and count names, without a value. A negative id is left
// out.
int CThemeTemplateItem::WriteContainerTemplate(CXmlWriter& writer, int id, int depth, const char* name,
                                               const char* countName) const
{
    CXmlElement element(writer, depth, name, 0);
    if (id >= 0)
        element.AddAttributeInt("id", id);
    element.AddAttribute("display_name", m_displayName);
    element.AddAttribute("xml_name", m_xmlName);
    element.AddAttributeUInt("item_category", m_itemCategory);
    element.AddAttributeUInt("item_style", m_itemStyle);
    element.AddAttributeInt(countName, GetChildCount());
    // The attributes have to be added before the start tag goes out, and the children written
    // between it and Close.
    element.WriteStartTag();
    WriteValueListElements(writer, depth + 1);
    for (int i = 0; i < GetChildCount(); ++i)
        m_subItems[i]->WriteTemplate(writer, i, depth + 1);
    element.Close();
    return 1;
}

int CThemeTemplateItem::WriteContainerValues(CXmlWriter& writer, int id, int depth, const char* name,
                                             const char* countName) const
{
    CXmlElement element(writer, depth, name, 0);
    element.AddAttributeInt("id", id);
    element.AddAttribute("display_name", m_displayName);
    element.AddAttributeUInt("item_category", m_itemCategory);
    element.AddAttributeInt(countName, GetChildCount());
    element.WriteStartTag();
    for (int i = 0; i < GetChildCount(); ++i)
        m_subItems[i]->WriteValues(writer, i, depth + 1);
    element.Close();
    return 1;
}

int CThemeTemplateItem::WriteTemplate(CXmlWriter& writer, int id, int depth) const
{
    // Value list entries are child elements too, so an item with a list but no sub-items is not a
    // leaf.
    const bool leaf = m_subItems.empty() && m_valueList.empty();
    CXmlElement element(writer, depth, "item", leaf ? 1 : 0);
    if (id >= 0)
        element.AddAttributeInt("id", id);
    element.AddAttribute("display_name", m_displayName);
    element.AddAttribute("xml_name", m_xmlName);
    element.AddAttributeUInt("item_category", m_itemCategory);
    element.AddAttributeUInt("item_style", m_itemStyle);
    element.AddAttribute("value", GetValueText());
    // An empty default is left out; on loading, ReadAttributes then uses the item's value instead.
    const std::string defaultText = GetDefaultValueText();
    if (HasXmlText(defaultText))
        element.AddAttribute("value_def", defaultText);
    if (HasXmlText(m_xmlFormat))
        element.AddAttribute("xml_format", m_xmlFormat);
    if (!m_valueList.empty())
        element.AddAttributeInt("value_list_count", static_cast<int>(m_valueList.size()));
    element.AddAttribute("desc", m_desc);
    if (!m_subItems.empty())
        element.AddAttributeInt("subitem_count", GetChildCount());
    // Derived items add their own attributes here, while the start tag is still open.
    WriteTemplateAttributes(element);
    element.WriteStartTag();
    WriteValueListElements(writer, depth + 1);
    for (int i = 0; i < GetChildCount(); ++i)
        m_subItems[i]->WriteTemplate(writer, i, depth + 1);
    element.Close();
    return 1;
}

// Name and category are repeated because MatchAndLoadValue checks both before it takes a value. A
// group writes its child count in place of a value.
int CThemeTemplateItem::WriteValues(CXmlWriter& writer, int id, int depth) const
{
    CXmlElement element(writer, depth, "item", m_subItems.empty() ? 1 : 0);
    element.AddAttributeInt("id", id);
    element.AddAttribute("display_name", m_displayName);
    element.AddAttributeUInt("item_category", m_itemCategory);
    if (!m_subItems.empty())
        element.AddAttributeInt("subitem_count", GetChildCount());
    else
        element.AddAttribute("value", GetValueText());
    element.WriteStartTag();
    for (int i = 0; i < GetChildCount(); ++i)
        m_subItems[i]->WriteValues(writer, i, depth + 1);
    element.Close();
    return 1;
}

// A plain item has no element of its own in the Flash file; it appears only through
// WriteFlashAttributes.
int CThemeTemplateItem::WriteFlashStructure(CXmlWriter&, int, const FlashWriteContext&)
{
    return 1;
}

int CThemeTemplateItem::WriteFlashAttributes(FlashAttributeSink& sink)
{
    // A group passes the sink on to its children, and its own name and value are not written.
    if (!m_subItems.empty()) {
        for (auto& item : m_subItems)
            item->WriteFlashAttributes(sink);
        return 1;
    }
    if (m_xmlName.empty())
        return 1;
    // This name takes its text from the write context, not from the item's value.
    if (m_xmlName == "transitionArray") {
        sink.Add(m_xmlName, sink.GetContext().transitionArray);
        return 1;
    }
    std::string text;
    // An override of MakeFlashText can return false to leave the attribute out.
    if (MakeFlashText(text, sink.GetContext()))
        sink.Add(m_xmlName, text);
    return 1;
}

bool CThemeTemplateItem::MakeFlashText(std::string& text, const FlashWriteContext&)
{
    text = GetValueText();
    if (IsColourCategory(m_itemCategory))
        text = FlashColourText(text);
    return true;
}

int CThemeTemplateItem::WriteTemplateAttributes(CXmlElement&) const
{
    return 1;
}

int CThemeTemplateItem::HasRange() const
{
    return 0;
}

// The 0 returned means that there is no limit. The output is filled all the same, here with 0 and
// for the maximum with 100.
int CThemeTemplateItem::GetMinDouble(double& out) const
{
    out = 0.0;
    return 0;
}

int CThemeTemplateItem::GetMinLong(std::int32_t& out, int) const
{
    out = 0;
    return 0;
}

int CThemeTemplateItem::GetMaxDouble(double& out) const
{
    out = 100.0;
    return 0;
}

int CThemeTemplateItem::GetMaxLong(std::int32_t& out, int) const
{
    out = 100;
    return 0;
}

// The category goes along so that a colour is written in hex: 255 gives "0x000000ff" in a colour
// item and "255" elsewhere.
std::string CThemeTemplateItem::GetValueText() const
{
    return VariantToText(m_value, m_itemCategory);
}

std::string CThemeTemplateItem::GetDefaultValueText() const
{
    return VariantToText(m_valueDef, m_itemCategory);
}

// False only for an empty value, and out is then unchanged.
bool CThemeTemplateItem::GetValueLong(std::int32_t& out, int base) const
{
    return VariantToLong(m_value, out, base);
}

bool CThemeTemplateItem::GetValueULong(std::uint32_t& out, int base) const
{
    return VariantToULong(m_value, out, base);
}

bool CThemeTemplateItem::GetValueBool(bool& out) const
{
    return VariantToBool(m_value, out);
}

// Gives null for an index outside the list; the item stays owned by this one.
CThemeTemplateItem* CThemeTemplateItem::GetChild(int i) const
{
    if (i < 0 || i >= GetChildCount())
        return nullptr;
    return m_subItems[static_cast<size_t>(i)].get();
}
