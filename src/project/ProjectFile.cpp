/*
 * Saves a photo show project as one XML document with a sidecar for the photo edits, and reads it
 * back. Saving walks the application data into an XML writer and flushes the finished buffer to
 * the file. Loading first parses the whole document into a Contents value, and only when that
 * succeeds resets the application and applies the values, so an unreadable file leaves the open
 * project as it was. Element and attribute names, and the numbering of photos and music, are
 * shared by both directions and have to change together. What could not be found on loading is
 * collected in the open report.
 */
#include "project/ProjectFile.h"

#include "app/core/AppData.h"
#include "app/core/DialogFolders.h"
#include "app/core/Localisation.h"
#include "app/core/XmlElement.h"
#include "app/core/XmlReader.h"
#include "app/core/XmlWriter.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/UIServices.h"
#include "platform/core/Utf8.h"
#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateItem.h"
#include "theme/model/ThemeTemplateManager.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>
#include <unordered_map>

namespace {

constexpr int kSaveProjectTitleId = 172;
const char* const kReplaceQuestion = "A file with this name already exists. Do you want to replace it?";

// A function-local static is built on first use, so a handler can be registered even while other
// globals are still being initialised.
std::mutex& HandlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Shared by the whole process; touch it only with HandlerMutex held.
std::function<void(const std::string&)>& RecentFileHandler()
{
    static std::function<void(const std::string&)> handler;
    return handler;
}

void AddToRecentFile(const std::string& path)
{
    // The handler is copied under the lock and called after its release. A handler that itself
    // calls SetRecentFileHandler would otherwise lock the same non-recursive mutex twice.
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        handler = RecentFileHandler();
    }
    if (handler)
        handler(path);
}

// Pads to at least six digits, so 255 gives "0x0000FF". A full 32-bit value takes eight digits,
// ten characters with the prefix, which still fits the buffer.
std::string HexColour(std::uint32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", colour);
    return text;
}

// The reader hands back "\n" line ends; texts are written the same way so that a project
// reads and writes back unchanged.
std::string UnixLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // A "\r\n" pair and a lone "\r" each become one "\n": "a\r\nb\rc" turns into
            // "a\nb\nc".
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Reads what HexColour writes, with or without the prefix, and stops at the first character that
// is no hex digit. "0xFF8000" gives 16744448; an empty text gives 0.
std::uint32_t ParseColour(std::string text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.erase(0, 2);
    std::uint32_t colour = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // The arithmetic is unsigned, so more than eight digits wrap and leave the last eight.
        colour = colour * 16 + static_cast<std::uint32_t>(digit);
    }
    return colour;
}

// Takes leading blanks, one sign and digits, and ignores what follows the digits: " 12px" gives
// 12, while "", "-" and "abc" give no value.
std::optional<int> ParseInt(const std::string& text)
{
    size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string::npos)
        return std::nullopt;
    const bool negative = text[at] == '-';
    if (text[at] == '+' || text[at] == '-')
        ++at;
    if (at >= text.size() || text[at] < '0' || text[at] > '9')
        return std::nullopt;
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Checking after each digit keeps the sum far from the limits of long long. The bound is
        // one above the largest int because "-2147483648" is valid; the same digits without the
        // minus are refused after the loop.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

// An attribute that is present (so a missing one leaves the caller's value alone).
bool ReadText(const CXmlReader& reader, const std::string& xpath, const char* name, std::string& out)
{
    // GetAttribute also answers 0 for a missing node or one without any attributes; neither
    // has this attribute, so ask for the attribute itself.
    if (reader.Count(xpath + "/@" + name) == 0)
        return false;
    return reader.GetAttribute(xpath, name, out) == 0;
}

// The same for a node known to exist and to carry attributes (it was found by its id).
bool ReadTextOfExisting(const CXmlReader& reader, const std::string& xpath, const char* name, std::string& out)
{
    // Leaves out the extra Count query that ReadText makes; for a node without attributes the
    // answer could not be relied on.
    return reader.GetAttribute(xpath, name, out) == 0;
}

// Output names come from the file: keep them plain file names so that they cannot point
// anywhere outside the output folder.
bool ReadFileName(const CXmlReader& reader, const std::string& xpath, const char* name, std::string& out)
{
    // Read into a local first, so that a refused name leaves the caller's value untouched.
    std::string value;
    if (!ReadText(reader, xpath, name, value) || value.empty())
        return false;
    SanitizeFileName(value, '-');
    // These two are made of ordinary file name characters, yet they name folders, so they are
    // refused separately.
    if (value == "." || value == "..")
        return false;
    out = value;
    return true;
}

} // namespace

CProjectFile::CProjectFile(CAppData& app, CThemeTemplateManager& manager) : m_app(app), m_manager(manager) {}

void CProjectFile::SetRecentFileHandler(std::function<void(const std::string&)> handler)
{
    // The handler serves every CProjectFile object, and an empty function turns the notification
    // off.
    std::lock_guard<std::mutex> lock(HandlerMutex());
    RecentFileHandler() = std::move(handler);
}

// Replaces the extension by ".info", or appends it when there is none. "/a/show.vqx" gives
// "/a/show.info"; in "/a.b/show" the dot belongs to the folder, so the result is "/a.b/show.info";
// "/a/.show" counts as a name without extension and gives "/a/.show.info".
std::string CProjectFile::GetSidecarPath(const std::string& projectPath)
{
    const size_t slash = projectPath.rfind('/');
    const size_t dot = projectPath.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? projectPath.substr(0, dot) : projectPath) + ".info";
}

// Covers both files because a save can write both.
void CProjectFile::RemoveSaveLeftovers(const std::string& projectPath)
{
    RemoveStaleTemporaries(projectPath);
    RemoveStaleTemporaries(GetSidecarPath(projectPath));
}

// Returns 1 once the project file is written and 0 if that fails; the fate of the sidecar does not
// change the result.
int CProjectFile::WriteProjectFile(const std::string& path)
{
    BusyCursor busy;
    // Saves cut short by a crash leave their temporary files; the next save clears them.
    RemoveSaveLeftovers(path);
    // May be null; the project is then written with a photo count of 0 and no photo elements.
    CImageObj* photos = m_app.GetImageObj();
    const std::vector<std::string>& music = *m_app.GetMusicList();
    const int photoCount = photos ? static_cast<int>(photos->GetProjectPtrList().size()) : 0;

    CXmlWriter writer;
    writer.ResetBuffer();
    writer.BeginDocument();
    {
        int width = 0, height = 0, transition = 0, show = 0;
        m_app.GetMovieSize(width, height);
        m_app.GetDurations(transition, show);
        // No end tag is written by hand: the braces end each CXmlElement where its element ends,
        // children before the root. Attributes and text have to be added before WriteStartTag.
        CXmlElement root(writer, 0, kRootName, 0);
        root.AddAttribute("version", "1.00");
        // ParseContents looks only for ids below the stored count, so this and
        // Background_Music_Count must match the elements written further down.
        root.AddAttributeInt("Photo_count", photoCount);
        root.AddAttributeInt("Flash_Width", width);
        root.AddAttributeInt("Flash_Height", height);
        root.AddAttribute("Flash_Title", m_app.GetTitle());
        root.AddAttribute("Background_Color", HexColour(m_app.GetBackgroundColor()));
        root.AddAttributeInt("Background_Music_Count", static_cast<int>(music.size()));
        root.AddAttributeInt("Frame_Rate", m_app.GetFrameRate());
        root.AddAttributeInt("duration_transition", transition);
        root.AddAttributeInt("duration_show", show);
        root.AddAttributeInt("Theme_id", m_app.GetThemeId());
        root.AddAttributeInt("Decoration_id", m_app.GetDecorationId());
        // Despite its name the attribute holds a number, the default link target, which is taken
        // over on loading only from 0 to 3.
        root.AddAttributeInt("_blank", m_app.GetDefaultUrlTarget());
        root.AddAttributeInt("theme_style", m_app.GetThemeMode());
        root.WriteStartTag();

        {
            CXmlElement temp(writer, 1, "Temp_Folder", 1);
            temp.AppendText(m_app.GetTempFolder());
            temp.WriteStartTag();
        }
        {
            CXmlElement output(writer, 1, "Output_Folder", 1);
            output.AddAttribute("Output_SWF", m_app.GetSwfName());
            output.AddAttribute("Output_HTML", m_app.GetHtmlName());
            output.AddAttribute("Output_XML", m_app.GetXmlName());
            output.AppendText(m_app.GetOutputFolder());
            output.WriteStartTag();
        }
        {
            CXmlElement theme(writer, 1, "Theme_Data", 0);
            theme.AddAttribute("xml_file", m_app.GetThemeXmlFile());
            theme.AddAttribute("xml_path", m_app.GetThemeXmlPath());
            theme.AddAttribute("preset_xml_file", m_app.GetPresetXmlFile());
            theme.AddAttribute("preset_xml_path", m_app.GetPresetXmlPath());
            theme.WriteStartTag();
            // Written while Theme_Data is still open, because loading passes LoadValues the path
            // of that element.
            m_manager.WriteValues(writer, 2);
        }
        for (size_t i = 0; i < music.size(); ++i) {
            CXmlElement file(writer, 1, "Background_Music", 0);
            // Ids run from 0 without gaps; on loading they, not the position in the file, decide
            // the order.
            file.AddAttributeInt("id", static_cast<int>(i));
            file.AppendText(music[i]);
            file.WriteStartTag();
        }
        if (photos) {
            // Photos are numbered like the music, from 0 in list order.
            int id = 0;
            for (const PhotoNodePtr& node : photos->GetProjectPtrList()) {
                CXmlElement photo(writer, 1, "Photo_Data", 0);
                photo.AddAttributeInt("id", id++);
                photo.AddAttributeInt("rotate_angle", node->rotate_angle);
                photo.AddAttributeInt("duration_show", node->show_duration);
                photo.AddAttributeInt("transition_duration", node->transition_duration);
                photo.AddAttributeInt("transition_effect", node->transition_effect);
                photo.AddAttribute("Title", UnixLineEnds(node->title));
                photo.AddAttribute("Description", UnixLineEnds(node->description));
                photo.AddAttribute("Url", UnixLineEnds(node->link));
                photo.AppendText(node->path);
                photo.WriteStartTag();
            }
        }
    }
    // The root's scope has to be closed by now, or the buffer would lack its end tag. On failure
    // the project stays marked as modified and is not reported as a recent file.
    if (!writer.FlushToFile(path))
        return 0;

    m_app.SetModified(0);
    AddToRecentFile(path);
    // The sidecar holds the photo editor's data; losing it loses no project data.
    if (photos && photos->SaveToXMLFile(GetSidecarPath(path)) < 0)
        std::fprintf(stderr, "Save photo edit info failed: %s\n", GetSidecarPath(path).c_str());
    return 1;
}

// Works on the reader alone and leaves the application data untouched, so the caller can still
// give up. It fails only when the root element cannot be read; other missing parts leave their
// fields unset or at their defaults.
bool CProjectFile::ParseContents(const CXmlReader& reader, Contents& contents)
{
    const std::string root = std::string("//") + kRootName;
    std::string text;
    if (reader.GetText(root, text) != 0)
        return false;
    // Cleared only after the root was found, so a failed parse leaves the caller's value alone.
    contents = Contents();

    // A number that is present ("%d": blanks, a sign, digits); anything else leaves it unset.
    auto readInt = [&](const std::string& xpath, const char* name, std::optional<int>& out) {
        std::string probe;
        if (reader.GetAttribute(xpath, name, probe) == 0)
            if (std::optional<int> value = ParseInt(probe))
                out = value;
    };
    int photoCount = 0, musicCount = 0;
    reader.GetAttributeInt(root, "Photo_count", photoCount);
    reader.GetAttributeInt(root, "Background_Music_Count", musicCount);
    readInt(root, "Flash_Width", contents.width);
    readInt(root, "Flash_Height", contents.height);
    if (ReadText(reader, root, "Flash_Title", text))
        contents.title = text;
    // The buffer may still hold the title read above; emptied, it makes a missing colour parse as
    // 0.
    text.clear();
    reader.GetAttribute(root, "Background_Color", text);
    contents.backgroundColor = ParseColour(text);
    readInt(root, "Frame_Rate", contents.frameRate);
    readInt(root, "Theme_id", contents.themeId);
    readInt(root, "Decoration_id", contents.decorationId);
    readInt(root, "_blank", contents.urlTarget);
    readInt(root, "duration_transition", contents.transitionDuration);
    readInt(root, "duration_show", contents.showDuration);
    reader.GetAttributeInt(root, "theme_style", contents.themeStyle);

    // The results are not checked here: a folder that is missing stays empty, and the loading step
    // skips empty folders.
    reader.GetText(root + "/Temp_Folder", contents.tempFolder);
    const std::string output = root + "/Output_Folder";
    reader.GetText(output, contents.outputFolder);
    // A name that is missing or refused leaves its field unset, and the application then keeps the
    // name it has.
    std::string name;
    if (ReadFileName(reader, output, "Output_SWF", name))
        contents.swfName = name;
    if (ReadFileName(reader, output, "Output_HTML", name))
        contents.htmlName = name;
    if (ReadFileName(reader, output, "Output_XML", name))
        contents.xmlName = name;

    const std::string theme = root + "/Theme_Data";
    reader.GetAttribute(theme, "xml_file", contents.xmlFile);
    reader.GetAttribute(theme, "xml_path", contents.xmlPath);
    reader.GetAttribute(theme, "preset_xml_file", contents.presetXmlFile);
    reader.GetAttribute(theme, "preset_xml_path", contents.presetXmlPath);

    // Counts in the file are only claims: never look further than the elements there. Each
    // list is indexed by id in one pass (the first element with an id wins, as a query would).
    const auto indexById = [](const std::vector<CXmlReader>& elements) {
        // The index holds pointers into the vector it was given, so that vector has to outlive it
        // unchanged; this is why the element lists below are named locals. Keys compare as text:
        // an element with id "01" is not found when 1 is looked up.
        std::unordered_map<std::string, const CXmlReader*> index;
        for (const CXmlReader& element : elements) {
            std::string id;
            if (element.GetAttribute(".", "id", id) == 0 && !id.empty())
                index.emplace(id, &element);
        }
        return index;
    };
    const std::vector<CXmlReader> musicElements = reader.SelectAll(root + "/Background_Music");
    const auto music = indexById(musicElements);
    // A count of 1000000 with three elements makes three lookups, a count of 2 with three elements
    // reads ids 0 and 1, and a negative count reads none.
    musicCount = std::min(musicCount, static_cast<int>(musicElements.size()));
    for (int i = 0; i < musicCount; ++i) {
        const auto found = music.find(std::to_string(i));
        std::string file;
        // An id that is missing is skipped, and the entries after it move up.
        if (found != music.end() && found->second->GetText(".", file) == 0)
            contents.music.push_back(file);
    }
    const std::vector<CXmlReader> photoElements = reader.SelectAll(root + "/Photo_Data");
    const auto photos = indexById(photoElements);
    // Bounded in the same way as the music count.
    photoCount = std::min(photoCount, static_cast<int>(photoElements.size()));
    for (int i = 0; i < photoCount; ++i) {
        const auto found = photos.find(std::to_string(i));
        if (found == photos.end())
            continue;
        const CXmlReader& element = *found->second;
        StoredPhoto photo;
        // A photo whose path cannot be read is left out altogether, since the path is what its
        // node is created from.
        if (element.GetText(".", photo.path) != 0)
            continue;
        // The counterpart of readInt for a single photo element; a number that does not parse
        // leaves the field unset.
        const auto readPhotoInt = [&](const char* name, std::optional<int>& out) {
            std::string probe;
            if (element.GetAttribute(".", name, probe) == 0)
                if (std::optional<int> value = ParseInt(probe))
                    out = value;
        };
        readPhotoInt("rotate_angle", photo.rotateAngle);
        readPhotoInt("duration_show", photo.showDuration);
        readPhotoInt("transition_duration", photo.transitionDuration);
        readPhotoInt("transition_effect", photo.transitionEffect);
        if (ReadTextOfExisting(element, ".", "Title", text))
            photo.title = text;
        if (ReadTextOfExisting(element, ".", "Description", text))
            photo.description = text;
        if (ReadTextOfExisting(element, ".", "Url", text))
            photo.link = text;
        contents.photos.push_back(std::move(photo));
    }
    return true;
}

// Returns 1 when the project was opened and 0 when the file could not be loaded or has no root
// element, with the reason in the open report. Missing photos or a missing template do not make it
// fail; they are only reported.
int CProjectFile::ReadProjectFile(const std::string& path)
{
    BusyCursor busy;
    CXmlReader reader;
    Contents contents;
    // Reset before anything can fail, so that no message of an earlier opening remains.
    m_openReport = OpenReport();
    if (!reader.Load(path)) {
        m_openReport.error = reader.GetLoadError();
        return 0;
    }
    if (!ParseContents(reader, contents)) {
        m_openReport.error = std::string("no ") + kRootName + " element";
        return 0;
    }
    // Done only now that the file has proved to be a project; nothing is removed beside a file
    // that merely failed to open.
    RemoveSaveLeftovers(path);

    // From here on the previous project is gone. Values the file does not hold keep what
    // NewProject leaves behind.
    m_app.NewProject();
    int width = 0, height = 0;
    // The setter takes both sides at once, so the current size fills in for a missing one: with
    // 640 x 480 set, a file holding only a width of 800 gives 800 x 480.
    m_app.GetMovieSize(width, height);
    m_app.SetMovieSize(contents.width.value_or(width), contents.height.value_or(height));
    if (contents.title)
        m_app.SetStoredTitle(*contents.title);
    m_app.SetBackgroundColor(contents.backgroundColor);
    // Zero and negative rates are ignored, and the present rate stays.
    if (contents.frameRate && *contents.frameRate > 0)
        m_app.SetFrameRate(*contents.frameRate);
    m_app.SetThemeId(contents.themeId.value_or(m_app.GetThemeId()));
    m_app.SetDecorationId(contents.decorationId.value_or(m_app.GetDecorationId()));
    // The target indexes a table of four; anything else names none.
    if (contents.urlTarget && *contents.urlTarget >= 0 && *contents.urlTarget <= 3)
        m_app.SetDefaultUrlTarget(*contents.urlTarget);
    // Read first for the same reason as the movie size: either duration may be missing.
    int transition = 0, show = 0;
    m_app.GetDurations(transition, show);
    m_app.SetDurations(contents.transitionDuration.value_or(transition), contents.showDuration.value_or(show));
    m_app.SetThemeMode(contents.themeStyle);

    // Only absolute folders are taken over: a project from another system ("C:\\...") or a
    // relative text would otherwise create folders wherever the program was started.
    if (!contents.tempFolder.empty() && contents.tempFolder.front() == '/')
        m_app.SetTempFolder(contents.tempFolder, false);
    if (!contents.outputFolder.empty() && contents.outputFolder.front() == '/')
        m_app.SetOutputFolder(contents.outputFolder, false);
    if (contents.swfName)
        m_app.SetSwfName(*contents.swfName);
    if (contents.htmlName)
        m_app.SetHtmlName(*contents.htmlName);
    if (contents.xmlName)
        m_app.SetXmlName(*contents.xmlName);

    // Stored whether or not the template is found, so that a later save can write the same names
    // out again.
    m_app.SetThemeXmlFile(contents.xmlFile);
    m_app.SetThemeXmlPath(contents.xmlPath);
    m_app.SetPresetXmlFile(contents.presetXmlFile);
    m_app.SetPresetXmlPath(contents.presetXmlPath);
    const bool namesTemplate = !contents.xmlFile.empty() || !contents.presetXmlFile.empty();
    // The selection is tried first in every case, and LoadValues has to follow it because the
    // values go onto the selected template. A project that names no template puts its values on
    // the current one.
    if (m_manager.SelectTemplateByPath(contents.xmlFile, contents.xmlPath, contents.presetXmlFile,
                                       contents.presetXmlPath) ||
        !namesTemplate) {
        m_manager.LoadValues(reader, std::string("//") + kRootName + "/Theme_Data");
    } else {
        // Values of a template that is not there are not put on whatever template is loaded:
        // the user is told they were not loaded, and that stays true.
        const std::string& folder = contents.xmlFile.empty() ? contents.presetXmlPath : contents.xmlPath;
        // The theme's file is the one named in the report; the preset stands in only when no theme
        // file is given.
        const std::string& file = contents.xmlFile.empty() ? contents.presetXmlFile : contents.xmlFile;
        // Adds a slash only where the folder does not end in a separator, then turns backslashes
        // round: folder "themes\a" and file "x.xml" are reported as "themes/a/x.xml".
        std::string name = folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder + file
                                                                                           : folder + "/" + file;
        std::replace(name.begin(), name.end(), '\\', '/');
        m_openReport.missingTemplate = name;
    }

    // Only music files that exist now are taken into the list; unlike photos, the others get no
    // entry in the report.
    std::vector<std::string> music;
    for (const std::string& file : contents.music) {
        if (IsRegularFile(file))
            music.push_back(file);
    }
    m_app.SetMusicList(music);

    for (const StoredPhoto& stored : contents.photos) {
        // A photo not found stays in the project (it shows as a grey card) and is reported.
        if (!IsRegularFile(stored.path))
            m_openReport.missingPhotos.push_back(stored.path);
        // The node arrives with its own starting values, and the stored ones replace them only
        // where the file held a usable value.
        PhotoNodePtr node = m_app.CreatePhotoNode(stored.path);
        // A stored photo keeps the rotation the project holds, whatever its EXIF data says.
        node->rotate_angle = stored.rotateAngle.value_or(0);
        node->show_duration = stored.showDuration.value_or(node->show_duration);
        node->transition_duration = stored.transitionDuration.value_or(node->transition_duration);
        // The effect indexes the transition table; a number outside it names none.
        if (stored.transitionEffect && *stored.transitionEffect >= 0 &&
            *stored.transitionEffect < kTransitionEffectCount)
            node->transition_effect = *stored.transitionEffect;
        // The three texts are cut to the program's length limits, as the file may hold longer
        // ones.
        if (stored.title)
            node->title = Utf8Truncate(*stored.title, kPhotoTitleMaxChars);
        if (stored.description)
            node->description = Utf8Truncate(*stored.description, kPhotoDescriptionMaxChars);
        if (stored.link)
            node->link = Utf8Truncate(*stored.link, kPhotoLinkMaxChars);
        // The node is handed over here, so all its fields have to be set before this call.
        m_app.AddPhoto(std::move(node));
    }

    // Set after the photos are in place; the sidecar read next takes its name from the same path
    // and works on that photo list.
    m_app.SetProjectPath(path);
    // A project saved without photo edits may have no sidecar; its photos then stay unedited.
    if (CImageObj* photos = m_app.GetImageObj())
        photos->LoadFromXMLFile(GetSidecarPath(path));
    // Cleared last, so that none of the calls above can leave a project that was just opened
    // marked as changed.
    m_app.SetModified(0);
    return 1;
}

// Saves to the known path, or asks for one while the project is untitled. Cancelling the dialog or
// declining to replace a file gives kSaveCancelled, which callers can tell from kSaveFailed.
int CProjectFile::SaveProject()
{
    // A project without photos is saved too: its music, theme and options are the user's work.
    if (!m_app.IsUntitled())
        return WriteProjectFile(m_app.GetProjectPath()) ? kSaved : kSaveFailed;

    std::string chosen =
        GetUIServices().ChooseSaveFile(LoadLangString(kSaveProjectTitleId), {{"VuvedIzaraZide Project", "*.vqx"}},
                                       GetDialogStartFolder(DialogFolderKind::Projects));
    if (chosen.empty())
        return kSaveCancelled;
    // Remembered before the write, so the next dialog starts there even if this save fails or the
    // replacement is declined.
    RememberDialogFolder(DialogFolderKind::Projects, chosen);
    const std::string name = FileNameOf(chosen);
    // Any dot counts as an extension: "show" becomes "show.vqx", while "show.old" is kept as
    // typed.
    if (name.find('.') == std::string::npos) {
        chosen += ".vqx";
        // The dialog asked about the name as typed; the name with its extension may be taken.
        if (PathExists(chosen) &&
            GetUIServices().MessageBox(TranslateWord(kReplaceQuestion) + "\n" + chosen, TranslateWord("Save Project"),
                                       UIServices::YESNO | UIServices::ICONQUESTION) != UIServices::IDYES)
            return kSaveCancelled;
    }
    if (!WriteProjectFile(chosen))
        return kSaveFailed;
    // Set only after a successful write; a failed first save leaves the project untitled, and the
    // next one asks for a name again.
    m_app.SetProjectPath(chosen);
    return kSaved;
}

// The application data's own project operations work on the program's template manager.
int CAppData::WriteProjectFile(const std::string& path)
{
    // The CProjectFile exists for this one call. The template manager is dereferenced without a
    // check, so it has to exist by now.
    return CProjectFile(*this, *GetThemeTemplateManager()).WriteProjectFile(path);
}

int CAppData::ReadProjectFile(const std::string& path)
{
    // The open report belongs to the temporary object and goes with it; a caller that wants to
    // show it has to use a CProjectFile of its own.
    return CProjectFile(*this, *GetThemeTemplateManager()).ReadProjectFile(path);
}

int CAppData::SaveProject()
{
    // Passes on the three-way result, so a cancelled save is not mistaken for a failed one.
    return CProjectFile(*this, *GetThemeTemplateManager()).SaveProject();
}
