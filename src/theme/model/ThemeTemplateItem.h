#pragma once
#include "app/core/XmlReader.h"
#include "theme/model/TemplateValue.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CXmlWriter;
class CXmlElement;
class JobReporter;

// What a flash parameter write needs besides the tree: where referenced files are copied, the
// output's resource folder as the movie addresses it, and the project data that some items
// write in place of their own value. CThemeTemplateManager::WriteFlashParameters fills it and
// hands it down the tree with each write, so two writes never share one.
struct FlashWriteContext {
    std::string copyFolder;
    std::string resourcePrefix;
    std::string transitionArray;
    std::vector<std::string> musicList;
    // Told about a file item that points outside the places it may read from; none when null.
    JobReporter* reporter = nullptr;
};

// Collects the attributes of one flash parameter element. A name that is not a valid XML name,
// or that the element already has, is dropped: either would make the file unreadable.
class FlashAttributeSink {
public:
    FlashAttributeSink(CXmlElement& element, const FlashWriteContext& context) : m_element(element), m_context(context)
    {
    }
    void Add(const std::string& name, const std::string& value);
    const FlashWriteContext& GetContext() const { return m_context; }

private:
    CXmlElement& m_element;
    const FlashWriteContext& m_context;
    std::set<std::string> m_names;
};

bool IsXmlName(const std::string& name);
// Whether a text leaves anything once written to XML (which cannot hold every character); the
// attributes a template writes only when set are left out otherwise, so they read back the same.
bool HasXmlText(const std::string& text);
// Reads an attribute as the template code keeps texts: without the characters XML cannot hold,
// so that what is loaded is exactly what can be written again. Results as CXmlReader's.
int GetTemplateAttribute(const CXmlReader& reader, const std::string& xpath, const char* name, std::string& out);
// XPath of child id of a node: parent + "/" + element + [@id="id"].
std::string ChildXPath(const std::string& parent, const char* element, int id);
// Number of elements that a location path selects, found with positional predicates so that an
// absurd count in a file costs nothing.
int CountElements(const CXmlReader& reader, const std::string& path);

// The child elements of one name under a node, found in one pass and looked up by their id
// (the first element with an id wins, as a query by id would). Each is a reader of its own whose
// "." is that element, so a template or stored values read in time that grows with their size,
// not with its square.
class ChildElements {
public:
    ChildElements(const CXmlReader& reader, const std::string& xpath, const char* element);
    int Count() const { return static_cast<int>(m_elements.size()); }
    // The element with that id, or null.
    const CXmlReader* Find(int id) const;

private:
    std::vector<CXmlReader> m_elements;
    std::unordered_map<std::string, const CXmlReader*> m_byId;
};

// One node of a template: the root, a group, a category or a parameter item. The category
// number decides the class, the value type and how the editor shows it.
class CThemeTemplateItem {
public:
    CThemeTemplateItem();
    virtual ~CThemeTemplateItem();
    CThemeTemplateItem(const CThemeTemplateItem&) = delete;
    CThemeTemplateItem& operator=(const CThemeTemplateItem&) = delete;

    virtual int LoadTemplate(const CXmlReader& reader, const std::string& xpath);
    virtual void Reset();
    virtual int WriteTemplate(CXmlWriter& writer, int id, int depth) const;
    virtual int WriteValues(CXmlWriter& writer, int id, int depth) const;
    virtual int LoadValues(const CXmlReader& reader, const std::string& xpath);
    virtual int WriteFlashStructure(CXmlWriter& writer, int depth, const FlashWriteContext& context);
    // Takes the value only when the current one is empty or of the same type; a changed value
    // marks the project modified.
    virtual bool SetValue(const TemplateValue& value);
    virtual int HasRange() const;
    virtual int GetMinDouble(double& out) const;
    virtual int GetMinLong(std::int32_t& out, int base) const;
    virtual int GetMaxDouble(double& out) const;
    virtual int GetMaxLong(std::int32_t& out, int base) const;
    virtual int WriteFlashAttributes(FlashAttributeSink& sink);
    virtual int WriteTemplateAttributes(CXmlElement& element) const;

    unsigned GetCategory() const { return m_itemCategory; }
    unsigned GetStyle() const { return m_itemStyle; }
    const std::string& GetDisplayName() const { return m_displayName; }
    const std::string& GetXmlName() const { return m_xmlName; }
    const std::string& GetXmlFormat() const { return m_xmlFormat; }
    const std::string& GetDesc() const { return m_desc; }
    const std::vector<std::string>& GetValueList() const { return m_valueList; }
    const TemplateValue& GetValue() const { return m_value; }
    const TemplateValue& GetDefaultValue() const { return m_valueDef; }

    std::string GetValueText() const;
    std::string GetDefaultValueText() const;
    bool GetValueLong(std::int32_t& out, int base = 10) const;
    bool GetValueULong(std::uint32_t& out, int base = 10) const;
    bool GetValueBool(bool& out) const;

    // Sub-item i, or null out of range.
    CThemeTemplateItem* GetChild(int i) const;
    int GetChildCount() const { return static_cast<int>(m_subItems.size()); }

    // The class the category table assigns to a category.
    static std::unique_ptr<CThemeTemplateItem> CreateItemForCategory(unsigned category);
    // How deep sub-items may nest below a category; deeper ones are not loaded.
    static constexpr int kMaxItemNesting = 64;

protected:
    int ReadAttributes(const CXmlReader& reader, const std::string& xpath, bool withSubItems);
    int CreateChildItem(const CXmlReader& reader, const std::string& xpath);
    int MatchAndLoadValue(const CXmlReader& reader, const std::string& xpath, bool withSubItems);
    // The attribute text of a leaf item in the flash parameters; false writes no attribute.
    virtual bool MakeFlashText(std::string& text, const FlashWriteContext& context);
    void WriteValueListElements(CXmlWriter& writer, int depth) const;
    // Groups and categories: one element named element holding their children, the child count
    // in countName; the template form also carries their value lists.
    int WriteContainerTemplate(CXmlWriter& writer, int id, int depth, const char* element, const char* countName) const;
    int WriteContainerValues(CXmlWriter& writer, int id, int depth, const char* element, const char* countName) const;
    // Loads stored values into the sub-items when the stored count matches (categories, groups).
    void LoadChildValues(const CXmlReader& reader, const std::string& xpath, const char* countName,
                         const char* element);

    unsigned m_itemCategory = 10;
    unsigned m_itemStyle = 7;
    std::string m_displayName;
    std::string m_xmlName;
    std::string m_xmlFormat;
    TemplateValue m_value;
    TemplateValue m_valueDef;
    std::string m_desc;
    std::vector<std::string> m_valueList;
    std::vector<std::unique_ptr<CThemeTemplateItem>> m_subItems;
};
