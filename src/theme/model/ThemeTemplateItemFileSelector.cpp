/*
 * Resolves a file item's value to a full path, checks that the file may go into an output, copies
 * it there and yields the address under which the movie finds it. The category fixed at
 * construction selects the default dialog filter, which a loaded template may replace. That filter
 * also decides which extensions are copied, so changing it changes what reaches the output.
 */
#include "theme/model/ThemeTemplateItemFileSelector.h"

#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/JobReporter.h"
#include "theme/model/TemplatePaths.h"

#include <filesystem>
#include <system_error>

namespace {

// A colon anywhere makes a value absolute, so "C:/a.png" is not relative while "img/a.png" is. A
// value such as "../a.png" still passes as relative, which is why MakeFlashText also checks where
// the resolved path lies.
bool IsRelativeValue(const std::string& value)
{
    return !value.empty() && value.front() != '/' && value.find(':') == std::string::npos &&
           value.find("\\\\") == std::string::npos && value.find("//") == std::string::npos;
}

// Used when the item's filter text yields no extensions, so the check in MakeFlashText still has a
// list to compare with.
std::vector<std::string> DefaultExtensions(unsigned variant)
{
    if (variant == 53)
        return {"swf"};
    if (variant == 52)
        return {"jpg", "jpeg", "gif", "png"};
    return {"jpg", "jpeg", "gif", "png", "swf"};
}

} // namespace

// Any category other than 52 or 53 is stored as 50. The variant must be set before Reset runs,
// because Reset chooses the filter from it.
CThemeTemplateItemFileSelector::CThemeTemplateItemFileSelector(unsigned category)
    : m_variant(category == 52 || category == 53 ? category : 50)
{
    CThemeTemplateItemFileSelector::Reset();
}

void CThemeTemplateItemFileSelector::Reset()
{
    CThemeTemplateItem::Reset();
    m_defExt.clear();
    m_pathBase.clear();
    // Forgetting the last source makes the next write copy the file again.
    m_lastCopiedSource.clear();
    switch (m_variant) {
    case 52:
        m_typeFilter = "All Supported Formats(*.jpg;*.jpeg;*.gif;*.png)|*.jpg;*.jpeg;*.gif;*.png|JPEG "
                       "(*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF (*.gif)|*.gif|PNG (*.png)|*.png||";
        break;
    case 53:
        m_typeFilter = "All Supported Formats(*.swf)|*.swf||";
        m_defExt = "swf";
        break;
    default:
        m_typeFilter = "All Supported Formats(*.jpg;*.jpeg;*.gif;*.png;*.swf)|*.jpg;*.jpeg;*.gif;*.png;*.swf|"
                       "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF (*.gif)|*.gif|PNG (*.png)|*.png|Flash "
                       "(*.swf)|*.swf||";
        break;
    }
}

int CThemeTemplateItemFileSelector::LoadTemplate(const CXmlReader& reader, const std::string& xpath)
{
    Reset();
    ReadAttributes(reader, xpath, true);
    std::string filter;
    GetTemplateAttribute(reader, xpath, "type_filter", filter);
    // An empty filter keeps the default that Reset chose for the variant.
    if (!filter.empty())
        m_typeFilter = filter;
    GetTemplateAttribute(reader, xpath, "def_ext", m_defExt);
    GetTemplateAttribute(reader, xpath, "path_base", m_pathBase);
    SanitizePath(m_pathBase, '-');
    return 1;
}

int CThemeTemplateItemFileSelector::WriteTemplateAttributes(CXmlElement& element) const
{
    if (HasXmlText(m_defExt))
        element.AddAttribute("def_ext", m_defExt);
    if (HasXmlText(m_typeFilter))
        element.AddAttribute("type_filter", m_typeFilter);
    if (HasXmlText(m_pathBase))
        element.AddAttribute("path_base", ToBackslashes(m_pathBase));
    return 1;
}

// An empty value counts as not relative and comes back empty, without the base folder being put in
// front of it.
std::string CThemeTemplateItemFileSelector::GetAbsolutePath() const
{
    const std::string value = ToSlashes(GetValueText());
    if (!IsRelativeValue(value))
        return value;
    return MakeProgramPath(m_pathBase, value);
}

bool CThemeTemplateItemFileSelector::MakeFlashText(std::string& text, const FlashWriteContext& context)
{
    const std::string source = GetAbsolutePath();
    if (!IsRegularFile(source))
        return false;
    // A name relative to the program's data must stay inside it (the template says it, and
    // templates come from anywhere); an absolute one is the user's own choice of file.
    if (IsRelativeValue(ToSlashes(GetValueText())) && !IsInsideProgramData(source)) {
        if (context.reporter)
            context.reporter->Error("The template's item \"" + GetDisplayName() + "\" names the file \"" +
                                    GetValueText() + "\", which lies outside the template's folders.");
        return false;
    }
    // Only files of the kinds the item's dialog offers go into an output, so a project from
    // elsewhere cannot pull an arbitrary local file into an uploaded album.
    std::vector<std::string> allowed = ExtensionsOfFilter(m_typeFilter);
    if (allowed.empty())
        allowed = DefaultExtensions(m_variant);
    if (!HasExtensionIn(source, allowed))
        return false;

    // The prefix loses one leading slash and gains a trailing one: "/res" and "a.png" give
    // "res/a.png". An empty prefix leaves the bare file name.
    std::string prefix = ToSlashes(context.resourcePrefix);
    if (!prefix.empty() && prefix.front() == '/')
        prefix.erase(0, 1);
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    const std::string name = FileNameOf(source);
    text = prefix + name;

    std::string folder = context.copyFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    const std::string target = folder + name;
    // Repeated writes of an unchanged value skip the copy while the target is still there. A
    // different output folder has another target, so the file is copied again if it is not there
    // yet.
    if (!(source == m_lastCopiedSource && PathExists(target))) {
        if (folder.empty() || !IsPathInside(target, folder) || !CopyFileAtomically(source, target)) {
            if (context.reporter)
                context.reporter->Error("Cannot copy \"" + source + "\" to \"" + target + "\".");
            return false;
        }
    }
    m_lastCopiedSource = source;
    return true;
}
