/*
 * Keeps the template classes of one family, the current class and the one loaded template that
 * values, presets and flash parameters are taken from. LoadClassList fills the classes; choosing
 * another class or a file leads to LoadTemplate, which replaces the contents of m_root and posts a
 * message to the registered target. Listeners are told before classes or template contents are
 * released, so that they can let go of pointers into them. Methods that save or write work on
 * whatever m_root holds, so a template has to be loaded first.
 */
#include "theme/model/ThemeTemplateManager.h"

#include "app/core/AppData.h"
#include "app/core/XmlReader.h"
#include "app/core/XmlWriter.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/UIServices.h"
#include "theme/model/TemplatePaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// This must match the element name in the class list file letter for letter, or no classes are
// found.
const char* const kClassRoot = "//falsh_template_class";

std::string NormalPath(const std::string& path)
{
    // Works on the text alone: "a/./b/../c" becomes "a/c" without a look at the disk, so links are
    // not resolved.
    return fs::path(path).lexically_normal().string();
}

std::string FolderOf(const std::string& path)
{
    // Splits at '/' only: "themes/basic/a.xml" gives "themes/basic", and a path without a slash
    // gives an empty folder.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// Cuts text to at most maxBytes on a character boundary.
std::string CutUtf8Bytes(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t end = maxBytes;
    // text[end] is the first byte to be dropped. If it is a UTF-8 continuation byte the cut would
    // split a character, so it moves back: "aé" has three bytes, and a limit of 2 leaves "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

CThemeTemplateManager* GetThemeTemplateManager()
{
    // Built on the first call and kept until the program ends; callers must not delete it.
    static CThemeTemplateManager manager;
    return &manager;
}

CThemeTemplateManager::CThemeTemplateManager()
{
    Clear();
}

CThemeTemplateManager::~CThemeTemplateManager() = default;

void CThemeTemplateManager::Clear()
{
    // Points to an object that m_classes owns, so it is dropped before that list is emptied.
    m_currentClass = nullptr;
    // The target has to be registered again after a Clear; SelectTemplateFile saves and restores
    // it around its reload for this reason.
    m_notify = nullptr;
    ReleaseClasses();
    ResetRoot();
}

void CThemeTemplateManager::AddListener(ThemeModelListener* listener)
{
    // Null and repeated listeners are ignored, so a listener is told once for each release.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CThemeTemplateManager::RemoveListener(ThemeModelListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void CThemeTemplateManager::ReleaseClasses()
{
    // The call comes while the classes still exist. With an empty list there is nothing to let go
    // of, and the listeners hear nothing.
    if (!m_classes.empty()) {
        // A copy: a listener may unregister while it is told.
        for (ThemeModelListener* listener : std::vector<ThemeModelListener*>(m_listeners))
            listener->OnClassesReleasing();
    }
    m_classes.clear();
}

void CThemeTemplateManager::ResetRoot()
{
    // A root without groups is reset silently. Otherwise the listeners are told first, because
    // Reset ends the life of the items they may point to.
    if (m_root.GetChildCount() > 0) {
        for (ThemeModelListener* listener : std::vector<ThemeModelListener*>(m_listeners))
            listener->OnTemplateReleasing();
    }
    m_root.Reset();
}

void CThemeTemplateManager::Close()
{
    Clear();
}

std::string CThemeTemplateManager::GetClassListPath(const std::string& fileName) const
{
    // No separator is put after the data folder, so GetDataFolder has to end with one.
    return GetDataFolder() + ToSlashes(m_templateFolderName) + "/" + fileName;
}

int CThemeTemplateManager::LoadClassList(const std::string& fileName, bool oldStyle)
{
    if (fileName.empty())
        return 0;
    // From here on the former classes and template are gone. A list that cannot be read leaves the
    // manager empty and still returns 1, while an empty file name returns 0 and changes nothing.
    Clear();
    m_classListFile = fileName;
    m_oldStyle = oldStyle;
    CXmlReader reader;
    if (!reader.Load(GetClassListPath(fileName)))
        return 1;
    int count = 0;
    reader.GetAttributeInt(kClassRoot, "class_count", count);
    // The declared count is cut to the number of elements present, so a count of 10 with four
    // entries visits four.
    if (count > 0)
        count = std::min(count, CountElements(reader, std::string(kClassRoot) + "/template_class"));
    const std::string wanted = oldStyle ? "1" : "0";
    for (int i = 0; i < count; ++i) {
        const std::string entry = ChildXPath(kClassRoot, "template_class", i);
        std::string family, folder, displayName;
        reader.GetAttribute(entry, "is3Dflash", family);
        reader.GetAttribute(entry, "folder", folder);
        reader.GetAttribute(entry, "display_name", displayName);
        // The family is compared as text, so an entry without the attribute fits neither "0" nor
        // "1" and is left out of both lists.
        if (family != wanted || folder.empty() || displayName.empty())
            continue;
        std::error_code ec;
        // The error_code form does not throw on a file system error; a folder that cannot be
        // examined is skipped like a missing one.
        if (!fs::is_directory(MakeClassFolderPath(m_templateFolderName, folder, true), ec))
            continue;
        auto templateClass = std::make_unique<CThemeTemplateClass>(this, displayName, folder);
        templateClass->ScanFolder(true);
        templateClass->ScanFolder(false);
        m_classes.push_back(std::move(templateClass));
    }
    return 1;
}

CThemeTemplateClass* CThemeTemplateManager::GetClass(int i) const
{
    if (i < 0 || i >= GetClassCount())
        return nullptr;
    return m_classes[static_cast<size_t>(i)].get();
}

CThemeTemplateClass* CThemeTemplateManager::GetCurrentClass()
{
    // Falls back to the first class and remembers it, but loads no template. SetCurrentClass with
    // that same class then returns at once, so LoadCurrentTemplate is the call that loads it.
    if (!m_currentClass && !m_classes.empty())
        m_currentClass = m_classes.front().get();
    return m_currentClass;
}

void CThemeTemplateManager::SetCurrentClass(CThemeTemplateClass* templateClass)
{
    if (templateClass == m_currentClass)
        return;
    // A null class clears the selection and leaves the loaded template as it is.
    if (templateClass)
        LoadTemplate(templateClass->GetSelectedItem());
    m_currentClass = templateClass;
}

int CThemeTemplateManager::GetCurrentClassIndex() const
{
    // Compares the member directly: GetCurrentClass would pick the first class as a side effect,
    // while here no choice gives -1.
    for (int i = 0; i < GetClassCount(); ++i) {
        if (m_classes[static_cast<size_t>(i)].get() == m_currentClass)
            return i;
    }
    return -1;
}

CThemeTemplateClassItem* CThemeTemplateManager::GetCurrentClassItem()
{
    CThemeTemplateClass* current = GetCurrentClass();
    return current ? current->GetSelectedItem() : nullptr;
}

void CThemeTemplateManager::PostLoaded()
{
    if (m_notify)
        m_notify->PostMessage(WM_THEME_TEMPLATE_LOADED, 0, reinterpret_cast<std::intptr_t>(this));
}

int CThemeTemplateManager::LoadTemplate(CThemeTemplateClassItem* item)
{
    if (!item)
        return 0;
    BusyCursor busy;
    CXmlReader reader;
    // The file is read before ResetRoot, so a missing or unreadable one leaves the loaded template
    // untouched.
    if (!reader.Load(item->GetFullPath()))
        return 0;
    ResetRoot();
    // The root finds its element by itself and ignores the path.
    m_root.LoadTemplate(reader, std::string());
    PostLoaded();
    return 1;
}

int CThemeTemplateManager::LoadCurrentTemplate()
{
    return LoadTemplate(GetCurrentClassItem());
}

int CThemeTemplateManager::LoadValues(const CXmlReader& reader, const std::string& parentXPath)
{
    BusyCursor busy;
    const int result = m_root.LoadValues(reader, parentXPath);
    // Posted whatever the result, because the root also returns 1 for values stored with another
    // template.
    PostLoaded();
    return result;
}

int CThemeTemplateManager::WriteValues(CXmlWriter& writer, int depth) const
{
    return m_root.WriteValues(writer, -1, depth);
}

int CThemeTemplateManager::SelectTemplateByPath(const std::string& xmlFile, const std::string& xmlPath,
                                                const std::string& presetXmlFile, const std::string& presetXmlPath)
{
    std::string candidate;
    if (!xmlFile.empty())
        candidate = MakeProgramPath(xmlPath, xmlFile);
    // The preset pair is tried when the first pair is empty or names no existing file. If neither
    // does, the selection stays as it was.
    if (!IsRegularFile(candidate)) {
        candidate = presetXmlFile.empty() ? std::string() : MakeProgramPath(presetXmlPath, presetXmlFile);
        if (!IsRegularFile(candidate))
            return 0;
    }
    return SelectTemplateFile(candidate);
}

CThemeTemplateClassItem* CThemeTemplateManager::FindItemByPath(const std::string& path,
                                                               CThemeTemplateClass** owner) const
{
    const std::string wanted = NormalPath(path);
    for (const auto& templateClass : m_classes) {
        for (int i = 0; i < templateClass->GetItemCount(); ++i) {
            CThemeTemplateClassItem* item = templateClass->GetItem(i);
            // Both sides are normalized, so "./" or "../" parts do not hide a match. The owner is
            // written on a match alone; callers set it to null beforehand.
            if (NormalPath(item->GetFullPath()) == wanted) {
                *owner = templateClass.get();
                return item;
            }
        }
    }
    return nullptr;
}

std::string CThemeTemplateManager::FindFamilyOfTemplate(const std::string& path) const
{
    if (m_classListFile.empty())
        return {};
    CXmlReader reader;
    // The list file is read again because m_classes holds one family, and the template sought may
    // belong to the other.
    if (!reader.Load(GetClassListPath(m_classListFile)))
        return {};
    const std::string folder = NormalPath(FolderOf(path));
    int count = 0;
    reader.GetAttributeInt(kClassRoot, "class_count", count);
    if (count > 0)
        count = std::min(count, CountElements(reader, std::string(kClassRoot) + "/template_class"));
    for (int i = 0; i < count; ++i) {
        const std::string entry = ChildXPath(kClassRoot, "template_class", i);
        std::string family, classFolder;
        reader.GetAttribute(entry, "is3Dflash", family);
        reader.GetAttribute(entry, "folder", classFolder);
        if (classFolder.empty() || (family != "0" && family != "1"))
            continue;
        // A class has two possible folders, and the template must lie directly in one of them; a
        // file in a subfolder does not match.
        if (NormalPath(MakeClassFolderPath(m_templateFolderName, classFolder, true)) == folder ||
            NormalPath(MakeClassFolderPath(m_templateFolderName, classFolder, false)) == folder)
            return family;
    }
    return {};
}

int CThemeTemplateManager::SelectTemplateFile(const std::string& path)
{
    if (!IsRegularFile(path))
        return 0;
    CThemeTemplateClass* owner = nullptr;
    CThemeTemplateClassItem* item = FindItemByPath(path, &owner);
    if (!item) {
        // A project keeps its template's family: when the template belongs to the other family,
        // the class list follows it (the window that listens stays registered).
        const std::string family = FindFamilyOfTemplate(path);
        // If the template belongs to the family already loaded, reading the same list again is not
        // tried. With m_oldStyle true, family "1" stops here and family "0" goes on.
        if (family.empty() || (family == "1") == m_oldStyle)
            return 0;
        MessageTarget* notify = m_notify;
        // The argument refers to the member that LoadClassList assigns. This works because Clear
        // leaves m_classListFile alone and a string may be assigned to itself.
        LoadClassList(m_classListFile, family == "1");
        m_notify = notify;
        // The reload has destroyed the former class objects, so the item and its owner are looked
        // up in the new list.
        item = FindItemByPath(path, &owner);
        if (!item)
            return 0;
    }
    // The item is selected first because SetCurrentClass loads whatever item its class has
    // selected.
    owner->SelectItem(item);
    SetCurrentClass(owner);
    return 1;
}

int CThemeTemplateManager::SaveTemplateFile(const std::string& path, bool valuesOnly) const
{
    BusyCursor busy;
    CXmlWriter writer;
    writer.ResetBuffer();
    writer.BeginDocument();
    if (valuesOnly)
        m_root.WriteValues(writer, -1, 0);
    else
        m_root.WriteTemplate(writer, -1, 0);
    return writer.FlushToFile(path);
}

int CThemeTemplateManager::SaveFullTemplate(const std::string& path) const
{
    return SaveTemplateFile(path, false);
}

std::string CThemeTemplateManager::SaveCustomPreset(const std::string& name)
{
    CThemeTemplateClass* current = GetCurrentClass();
    if (IsBlank(name) || !current)
        return {};
    const std::string folder = current->GetFolderPath(false);
    if (folder.empty())
        return {};
    // Room for "-<number>.xml" within the file-name limit of 255 bytes.
    std::string fileName = CutUtf8Bytes(name, 255 - 16);
    SanitizeFileName(fileName, '-');
    std::string path = folder + "/" + fileName + ".xml";
    // Takes the first free name: "Night.xml", then "Night-1.xml", then "Night-2.xml". An existing
    // preset is not overwritten.
    for (int n = 1; PathExists(path); ++n)
        path = folder + "/" + fileName + "-" + std::to_string(n) + ".xml";

    if (!CreateDirectoryTree(folder))
        return {};
    // The root writes the custom name in place of display_name, so it is set before saving. A
    // failed save puts the former name back; after success the new one stays.
    const std::string previousName = m_root.GetCustomDisplayName();
    m_root.SetCustomDisplayName(name);
    if (!SaveFullTemplate(path)) {
        m_root.SetCustomDisplayName(previousName);
        return {};
    }
    return path;
}

std::string CThemeTemplateManager::GetPreviewSwfPath() const
{
    // Without a name there is no file; a bare folder must not stand in for one.
    if (m_root.GetSwfFile().empty())
        return {};
    std::string folder = GetPreviewFolder();
    // Adds the slash only where the folder lacks one; an empty folder gives the bare file name,
    // not a path from the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + m_root.GetSwfFile();
}

std::string CThemeTemplateManager::GetTemplateFolderPath()
{
    // Asking for the current item can pick the first class, which is why this method is not const.
    CThemeTemplateClassItem* item = GetCurrentClassItem();
    return item ? item->GetTemplateFolderPath() : std::string();
}

std::string CThemeTemplateManager::GetHttFilePath()
{
    CThemeTemplateClassItem* item = GetCurrentClassItem();
    // Needs both a selected item for the folder and a file name from the loaded template; if
    // either is missing the result is empty.
    if (!item || m_root.GetHttFile().empty())
        return {};
    return item->GetTemplateFolderPath() + "/" + m_root.GetHttFile();
}

std::string CThemeTemplateManager::GetTemplateSwfPath() const
{
    if (m_root.GetSwfFile().empty())
        return {};
    // Resolved through the template's own path base, unlike GetPreviewSwfPath, which puts the same
    // file name in the preview folder.
    return MakeProgramPath(m_root.GetSwfPathBase(), m_root.GetSwfFile());
}

int CThemeTemplateManager::WriteFlashParameters(CXmlWriter& writer, int depth, const std::string* folder,
                                                JobReporter* reporter)
{
    BusyCursor busy;
    // Some items write project data in place of their own value.
    CAppData* app = GetAppData();
    FlashWriteContext context;
    context.transitionArray = app->m_settings.transitionArray;
    context.musicList = *app->GetMusicList();
    // A null folder means the preview folder; an empty string is passed on as given.
    context.copyFolder = folder ? *folder : GetPreviewFolder();
    // The music item puts this in front of its file name, so the soundtrack path follows the
    // loaded template's resource folder.
    context.resourcePrefix = m_root.GetOutputResFolder();
    context.reporter = reporter;
    return m_root.WriteFlashStructure(writer, depth, context);
}
