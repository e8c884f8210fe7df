/*
 * Loads a whole template into a tree of groups, categories and items, and writes it back as a
 * template, as stored values or as movie parameters. Once the tree is complete, an index collects
 * pointers to the leaf items in certain category ranges, and the size, thumbnail and music getters
 * look their items up there. The pointers belong to the tree, so they hold until the next Reset.
 * The path bases and fixed files are kept with forward slashes and written with backslashes.
 */
#include "theme/model/ThemeTemplateItem_Root.h"

#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"
#include "app/core/XmlWriter.h"
#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateItemMusicPath.h"
#include "theme/model/ThemeTemplateItem_Group.h"

#include <algorithm>
#include <optional>

namespace {

// The leading "//" finds the element at any depth. The name is a compile-time constant, so this
// string depends on no other object during static initialization.
const std::string kRootPath = std::string("//") + CThemeTemplateItem_Root::kElementName;

bool IsIndexedCategory(unsigned category)
{
    // 9011 lies between the two ranges and is not indexed, so GetWellKnownItem gives null for it
    // even when the template has such an item.
    return (category >= 9000 && category <= 9010) || (category >= 9012 && category <= 9017);
}

// Relative folders compare the way they are stored, whichever separator a file used.
bool SameStoredPath(const std::string& a, const std::string& b)
{
    // "Themes\Basic" and "themes/basic" therefore count as the same folder.
    return EqualsNoCase(ToSlashes(a), ToSlashes(b));
}

} // namespace

CThemeTemplateItem_Root::CThemeTemplateItem_Root()
{
    CThemeTemplateItem_Root::Reset();
}

void CThemeTemplateItem_Root::Reset()
{
    CThemeTemplateItem::Reset();
    m_itemCategory = 0;
    m_itemStyle = 3;
    m_folder.clear();
    m_swfFile.clear();
    m_preview.clear();
    m_customDisplayName.clear();
    m_xmlConfigFile = "slides.xml";
    m_swfPathBase.clear();
    // The index points at items of the tree and must not outlast them. Setting the build count to
    // zero lets GetWellKnownItem build it again on demand.
    m_wellKnown.clear();
    m_indexBuilds = 0;
    m_fixedFiles.clear();
    m_httFile.clear();
    m_htmlFile.clear();
    m_outputResFolder.clear();
    m_outputSwfName.clear();
    m_outputHtmlName.clear();
    m_auxHttFile.clear();
    m_auxHttPathBase.clear();
    m_auxHtmlFile.clear();
    m_donotCreateBigImage = 0;
    m_webAlbum = 0;
}

int CThemeTemplateItem_Root::LoadTemplate(const CXmlReader& reader, const std::string&)
{
    // This also drops the output names and the custom display name, so callers have to set those
    // after loading.
    Reset();
    const std::string& path = kRootPath;
    ReadAttributes(reader, path, false);
    m_itemCategory = 0;
    m_itemStyle = 3;
    GetTemplateAttribute(reader, path, "folder", m_folder);
    GetTemplateAttribute(reader, path, "swf_file", m_swfFile);
    GetTemplateAttribute(reader, path, "preview", m_preview);
    GetTemplateAttribute(reader, path, "xml_config_file", m_xmlConfigFile);
    GetTemplateAttribute(reader, path, "swf_path_base", m_swfPathBase);
    // Converted once here, so later users of the member can count on '/'; the writers convert it
    // back.
    m_swfPathBase = ToSlashes(m_swfPathBase);
    int groupCount = 0;
    reader.GetAttributeInt(path, "group_all_count", groupCount);
    reader.GetAttributeInt(path, "donot_create_big_image", m_donotCreateBigImage);
    reader.GetAttributeInt(path, "web_album", m_webAlbum);

    const std::string fixed = path + "/fixed_parameters";
    GetTemplateAttribute(reader, fixed, "htt_file", m_httFile);
    GetTemplateAttribute(reader, fixed, "html_file", m_htmlFile);
    GetTemplateAttribute(reader, fixed, "output_res_folder", m_outputResFolder);
    GetTemplateAttribute(reader, fixed, "aux_htt_file", m_auxHttFile);
    GetTemplateAttribute(reader, fixed, "aux_html_file", m_auxHtmlFile);
    GetTemplateAttribute(reader, fixed, "aux_htt_path_base", m_auxHttPathBase);
    m_auxHttPathBase = ToSlashes(m_auxHttPathBase);
    int fixedCount = 0;
    reader.GetAttributeInt(fixed, "fixed_file_count", fixedCount);
    if (fixedCount > 0) {
        const ChildElements files(reader, fixed, "fixed_file");
        // The declared count limits how many elements are looked at. Those without a file_base are
        // passed over, so GetFixedFileCount can be lower than the number in the file.
        fixedCount = std::min(fixedCount, files.Count());
        for (int i = 0; i < fixedCount; ++i) {
            std::string file;
            if (const CXmlReader* element = files.Find(i))
                GetTemplateAttribute(*element, ".", "file_base", file);
            if (!file.empty())
                m_fixedFiles.push_back(ToSlashes(file));
        }
    }

    if (groupCount > 0) {
        const ChildElements groups(reader, path, "group");
        groupCount = std::min(groupCount, groups.Count());
        for (int i = 0; i < groupCount; ++i) {
            const CXmlReader* element = groups.Find(i);
            std::string name;
            if (element)
                GetTemplateAttribute(*element, ".", "display_name", name);
            // Groups without a display name are left out, so GetGroup counts the loaded groups and
            // not the elements in the file. The test also covers a null element, which leaves the
            // name empty.
            if (name.empty())
                continue;
            auto group = std::make_unique<CThemeTemplateItem_Group>();
            group->LoadTemplate(*element, ".");
            m_subItems.push_back(std::move(group));
        }
    }
    // The index stores plain pointers to items, so it is built after the last group is in place;
    // built earlier it would miss the groups that follow.
    BuildWellKnownIndex();
    return 1;
}

int CThemeTemplateItem_Root::WriteTemplate(CXmlWriter& writer, int id, int depth) const
{
    CXmlElement element(writer, depth, kElementName, 0);
    // A negative id means the root stands alone in its document and gets no id attribute.
    if (id >= 0)
        element.AddAttributeInt("id", id);
    // A custom name replaces display_name in a saved template, while m_displayName itself stays as
    // loaded; WriteValues keeps to m_displayName.
    element.AddAttribute("display_name", m_customDisplayName.empty() ? m_displayName : m_customDisplayName);
    element.AddAttribute("xml_name", m_xmlName);
    element.AddAttributeUInt("item_category", m_itemCategory);
    element.AddAttributeUInt("item_style", m_itemStyle);
    element.AddAttributeInt("web_album", m_webAlbum);
    element.AddAttribute("preview", m_preview);
    element.AddAttribute("folder", m_folder);
    element.AddAttribute("swf_file", m_swfFile);
    element.AddAttribute("xml_config_file", m_xmlConfigFile);
    element.AddAttribute("swf_path_base", ToBackslashes(m_swfPathBase));
    // LoadTemplate reads no more groups than this number, so it has to match the loop that writes
    // them below.
    element.AddAttributeInt("group_all_count", GetChildCount());
    element.AddAttributeInt("donot_create_big_image", m_donotCreateBigImage);
    element.WriteStartTag();

    WriteValueListElements(writer, depth + 1);
    {
        CXmlElement fixed(writer, depth + 1, "fixed_parameters", 0);
        // The same holds for this count and the fixed_file elements: a smaller number would drop
        // the last files on the next load.
        fixed.AddAttributeInt("fixed_file_count", GetFixedFileCount());
        fixed.AddAttribute("htt_file", m_httFile);
        fixed.AddAttribute("html_file", m_htmlFile);
        fixed.AddAttribute("output_res_folder", m_outputResFolder);
        fixed.AddAttribute("aux_htt_file", m_auxHttFile);
        fixed.AddAttribute("aux_htt_path_base", ToBackslashes(m_auxHttPathBase));
        fixed.AddAttribute("aux_html_file", m_auxHtmlFile);
        fixed.WriteStartTag();
        for (int i = 0; i < GetFixedFileCount(); ++i) {
            CXmlElement file(writer, depth + 2, "fixed_file", 1);
            file.AddAttributeInt("id", i);
            file.AddAttribute("file_base", ToBackslashes(m_fixedFiles[static_cast<size_t>(i)]));
            file.WriteStartTag();
        }
        fixed.Close();
    }
    for (int i = 0; i < GetChildCount(); ++i)
        m_subItems[i]->WriteTemplate(writer, i, depth + 1);
    element.Close();
    return 1;
}

// The folder, swf_file and swf_path_base go out with the values because LoadValues compares them
// to tell whether the values fit the loaded template. The id is not used.
int CThemeTemplateItem_Root::WriteValues(CXmlWriter& writer, int, int depth) const
{
    CXmlElement element(writer, depth, kElementName, 0);
    element.AddAttribute("display_name", m_displayName);
    element.AddAttributeUInt("item_category", m_itemCategory);
    element.AddAttributeInt("web_album", m_webAlbum);
    element.AddAttribute("folder", m_folder);
    element.AddAttribute("swf_file", m_swfFile);
    element.AddAttribute("preview", m_preview);
    element.AddAttribute("xml_config_file", m_xmlConfigFile);
    element.AddAttribute("swf_path_base", ToBackslashes(m_swfPathBase));
    element.AddAttributeInt("group_all_count", GetChildCount());
    element.AddAttributeInt("donot_create_big_image", m_donotCreateBigImage);
    element.WriteStartTag();
    for (int i = 0; i < GetChildCount(); ++i)
        m_subItems[i]->WriteValues(writer, i, depth + 1);
    element.Close();
    return 1;
}

int CThemeTemplateItem_Root::LoadValues(const CXmlReader& reader, const std::string& parentXPath)
{
    // With the parent "project" the path is "project/flash_template_parameters_profile"; with an
    // empty parent the element is searched for in the whole document.
    const std::string path = parentXPath.empty() ? kRootPath : parentXPath + "/" + kElementName;
    MatchAndLoadValue(reader, path, false);

    // Values belong to the template that stored them. Publishing renames the parameter file, so
    // xml_config_file is no part of that identity: values stored after a publish must still load.
    std::string folder, swfFile, swfPathBase;
    GetTemplateAttribute(reader, path, "folder", folder);
    GetTemplateAttribute(reader, path, "swf_file", swfFile);
    GetTemplateAttribute(reader, path, "swf_path_base", swfPathBase);
    // A mismatch also returns 1, so the result does not tell the caller whether the child values
    // were taken. The path base is compared apart from its separators, because it is written with
    // backslashes and held with slashes.
    if (!EqualsNoCase(folder, m_folder) || !EqualsNoCase(swfFile, m_swfFile) ||
        !SameStoredPath(swfPathBase, m_swfPathBase))
        return 1;

    reader.GetAttributeInt(path, "donot_create_big_image", m_donotCreateBigImage);
    reader.GetAttributeInt(path, "web_album", m_webAlbum);
    LoadChildValues(reader, path, "group_all_count", "group");
    return 1;
}

int CThemeTemplateItem_Root::WriteFlashStructure(CXmlWriter& writer, int depth, const FlashWriteContext& context)
{
    // The optional keeps the element open across the loop. Without a usable name there is no
    // element, and the groups move up to the root's own depth.
    std::optional<CXmlElement> element;
    int childDepth = depth;
    if (IsXmlName(m_xmlName)) {
        element.emplace(writer, depth, m_xmlName, 0);
        element->WriteStartTag();
        childDepth = depth + 1;
    }
    for (int i = 0; i < GetChildCount(); ++i) {
        // Just group 0 is told that it is first, and it passes this on to its first category, so
        // at most one category in the output carries the menu flag.
        if (CThemeTemplateItem_Group* group = GetGroup(i))
            group->WriteFlashGroup(writer, childDepth, i == 0, context);
    }
    if (element)
        element->Close();
    return 1;
}

int CThemeTemplateItem_Root::WriteFlashAttributes(FlashAttributeSink& sink)
{
    for (auto& item : m_subItems)
        item->WriteFlashAttributes(sink);
    return 1;
}

CThemeTemplateItem_Group* CThemeTemplateItem_Root::GetGroup(int i) const
{
    return dynamic_cast<CThemeTemplateItem_Group*>(GetChild(i));
}

void CThemeTemplateItem_Root::CollectItemsByCategory(CThemeTemplateItem* item, std::vector<CThemeTemplateItem*>& index)
{
    // An item with children is treated as a container: its own category is not looked at, and the
    // search goes on below it. Leaves are appended in the order of the tree.
    if (item->GetChildCount() > 0) {
        for (int i = 0; i < item->GetChildCount(); ++i)
            CollectItemsByCategory(item->GetChild(i), index);
        return;
    }
    if (IsIndexedCategory(item->GetCategory()))
        index.push_back(item);
}

void CThemeTemplateItem_Root::BuildWellKnownIndex() const
{
    m_wellKnown.clear();
    for (int g = 0; g < GetChildCount(); ++g) {
        CThemeTemplateItem* group = GetChild(g);
        // Groups and categories are walked here rather than passed to CollectItemsByCategory,
        // which would take one without children for an ordinary item.
        for (int c = 0; c < group->GetChildCount(); ++c) {
            CThemeTemplateItem* category = group->GetChild(c);
            for (int i = 0; i < category->GetChildCount(); ++i)
                CollectItemsByCategory(category->GetChild(i), m_wellKnown);
        }
    }
    // Counted even when nothing was found. The empty index then does not look unbuilt, and
    // GetWellKnownItem does not walk the tree again on each call.
    ++m_indexBuilds;
}

CThemeTemplateItem* CThemeTemplateItem_Root::GetWellKnownItem(unsigned category) const
{
    if (m_wellKnown.empty() && m_indexBuilds == 0)
        BuildWellKnownIndex();
    // The first match in tree order wins; a second item of the same category is not reached
    // through this method.
    for (CThemeTemplateItem* item : m_wellKnown) {
        if (item->GetCategory() == category)
            return item;
    }
    return nullptr;
}

std::int32_t CThemeTemplateItem_Root::GetWellKnownLong(unsigned category, std::int32_t fallback) const
{
    const CThemeTemplateItem* item = GetWellKnownItem(category);
    std::int32_t value = fallback;
    // The fallback is returned by name, since a failed read need not have left value untouched.
    if (!item || !item->GetValueLong(value, 10))
        return fallback;
    return value;
}

int CThemeTemplateItem_Root::GetMovieWidth() const
{
    // A missing or unreadable item gives the default fallback of 100, not 0.
    return GetWellKnownLong(9000);
}

int CThemeTemplateItem_Root::GetMovieHeight() const
{
    return GetWellKnownLong(9001);
}

int CThemeTemplateItem_Root::GetSlideWidth() const
{
    // An item of category 9004 settles the width. If its value cannot be read the result is 100,
    // and the subtraction below is not tried.
    if (GetWellKnownItem(9004))
        return GetWellKnownLong(9004);
    const long long movie = GetMovieWidth();
    // A movie width of 800 with 120 in 9017 and 80 in 9015 gives 600. Missing items count as 0.
    // The sum is made in long long because two 32-bit values could overflow an int.
    const long long slide = movie - (static_cast<long long>(GetWellKnownLong(9017, 0)) + GetWellKnownLong(9015, 0));
    // When the two amounts use up the whole width, as 900 taken from 800 would, the movie width
    // itself is returned, not zero or a negative size.
    return slide > 0 ? static_cast<int>(slide) : static_cast<int>(movie);
}

int CThemeTemplateItem_Root::GetSlideHeight() const
{
    if (GetWellKnownItem(9005))
        return GetWellKnownLong(9005);
    const long long movie = GetMovieHeight();
    // Works like the width: 600 less 40 in 9016 and 60 in 9014 gives 500.
    const long long slide = movie - (static_cast<long long>(GetWellKnownLong(9016, 0)) + GetWellKnownLong(9014, 0));
    return slide > 0 ? static_cast<int>(slide) : static_cast<int>(movie);
}

int CThemeTemplateItem_Root::GetThumbWidth() const
{
    return GetWellKnownLong(9006);
}

int CThemeTemplateItem_Root::GetThumbHeight() const
{
    return GetWellKnownLong(9007);
}

bool CThemeTemplateItem_Root::WantsThumbnails() const
{
    const CThemeTemplateItem* item = GetWellKnownItem(9009);
    bool wanted = true;
    // Thumbnails are the default: a missing item and an unreadable value both give true, and just
    // a value that reads as false turns them off.
    if (item && !item->GetValueBool(wanted))
        return true;
    return wanted;
}

CThemeTemplateItemMusicPath* CThemeTemplateItem_Root::GetMusicItem() const
{
    // Null when the item is missing and also when an item of this category has another type, so
    // callers must test the result.
    return dynamic_cast<CThemeTemplateItemMusicPath*>(GetWellKnownItem(9008));
}

std::string CThemeTemplateItem_Root::GetMusicFileName() const
{
    const CThemeTemplateItemMusicPath* music = GetMusicItem();
    // The same name the music item itself gives for an empty value, so a template without the item
    // is handled alike.
    return music ? music->GetMusicFileName() : std::string("background.mp3");
}

std::string CThemeTemplateItem_Root::GetFixedFilePath(int i) const
{
    if (i < 0 || i >= GetFixedFileCount())
        return {};
    return MakeProgramPath(m_fixedFiles[static_cast<size_t>(i)]);
}

std::string CThemeTemplateItem_Root::GetAuxHttPath() const
{
    // With no file name the path would have nothing but the base folder to point at, so the result
    // is empty.
    if (m_auxHttFile.empty())
        return {};
    return MakeProgramPath(m_auxHttPathBase, m_auxHttFile);
}

void CThemeTemplateItem_Root::SetOutputSwfName(const std::string& name)
{
    // The stored name can differ from the argument after sanitizing; callers that need the final
    // name should read it back with GetOutputSwfName.
    m_outputSwfName = name;
    SanitizeFileName(m_outputSwfName, '-');
}

void CThemeTemplateItem_Root::SetOutputHtmlName(const std::string& name)
{
    m_outputHtmlName = name;
    SanitizeFileName(m_outputHtmlName, '-');
}
