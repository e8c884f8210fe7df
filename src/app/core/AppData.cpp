/*
 * Holds the settings and the open project in one process-wide object. The constructor loads the
 * settings record, checks ranges and fills working copies; the program changes those copies, and
 * SaveSettings writes them back into the record and stores it. Project fields start from
 * ResetProject, and setters of values such as the movie size go through Change, which raises
 * m_modified only on a real difference. The photos hang off m_imageObj, which is null before a
 * project is made and after FreePhotoList, so code that walks the list tests it first.
 */
#include "app/core/AppData.h"

#include "app/core/ExifSummary.h"
#include "app/core/Localisation.h"
#include "app/core/Utilities.h"
#include "app/exif/ExifInfo.h"
#include "app/exif/ExifPrefetch.h"
#include "platform/settings/RegistryStore.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/UIServices.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <ctime>
#include <random>

namespace {

// Links that new photos get when the user has set none; SetDefaultUrl replaces them.
const char* const kBuiltinLinks[] = {"http://www.quenmark.com/", "http://www.moravel.com/"};

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // tolower is undefined for negative char values, hence the casts. Bytes are compared one by
    // one, so in the default C locale accented UTF-8 letters still differ by case.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Index of a table row for any stored id.
int Wrap(int id, int count)
{
    // A negative id leaves a negative remainder, so count is added before the second one: with 57
    // rows, 60 gives 3 and -1 gives 56. count must be above 0.
    return ((id % count) + count) % count;
}

// The folder a setting names, or the default below the given base when it is empty or not an
// absolute path.
std::string FolderOrDefault(const std::string& stored, const std::string& base, const char* sub)
{
    // base must already end in '/', because sub is joined to it directly. The result ends in '/'
    // too, since EnsureFolderExists adds the slash to a stored folder that lacks it.
    std::string folder = !stored.empty() && stored[0] == '/' ? stored : base + sub;
    // A folder that cannot be made is reported by whatever writes into it.
    (void)EnsureFolderExists(folder);
    return folder;
}

// The characters a file name cannot hold on the systems the output is copied to.
std::string CleanPathText(std::string text)
{
    // Both kinds of slash pass through unchanged; GetAlbumOutputFolder replaces them afterwards.
    for (char& c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 1 && u <= 25) || std::string_view("*?\"<>|:").find(c) != std::string_view::npos)
            c = '-';
    }
    return text;
}

// An output name made from the album title: the title may hold characters that a file name
// cannot ('/' would point into a folder that does not exist), as the project reader also cleans.
std::string FileNameFromTitle(const std::string& title, const char* extension)
{
    // The extension is joined before the cleaning, so it is lowercased too: "Rome/Trip" with
    // ".swf" gives "rome-trip.swf".
    std::string name = ToLowerAscii(title + extension);
    for (char& c : name)
        if (std::string_view(":/\\*?\"<>|").find(c) != std::string_view::npos)
            c = '-';
    return name;
}

bool IsSampleRate(unsigned hz)
{
    // Only exact matches pass; 44000 is refused, not rounded to 44100.
    for (unsigned rate : {8000u, 11025u, 12000u, 16000u, 22050u, 24000u, 32000u, 44100u, 48000u})
        if (hz == rate)
            return true;
    return false;
}

} // namespace

CAppData::CAppData()
{
    CRegistryStore store;
    m_settings.Load(store);
    // Never loaded from the store, so it can supply the bitrate and sample rate when the stored
    // ones fail their checks below.
    const CAppSettings defaults;

    const std::string documents = GetDocumentsFolder() + "VuvedIzarazide/";
    m_uploadLogFolder = documents;
    m_outputFolder = FolderOrDefault(m_settings.OutputFolder, documents, "output/");
    std::string cache = GetAppCacheFolder();
    // An empty base would leave the relative path "temp/", which depends on the working folder.
    if (cache.empty())
        cache = documents;
    m_tempFolder = FolderOrDefault(m_settings.TempFolder, cache, "temp/");

    // Out-of-range stored values would reach encoders and tables: they start as the defaults.
    m_defaultUrl = m_settings.DefaultURL;
    // The stored value is unsigned, so one upper bound is enough; anything above 3 becomes 0,
    // "_blank".
    m_defaultUrlTarget = m_settings.DefaultURLTarget <= 3 ? static_cast<int>(m_settings.DefaultURLTarget) : 0;
    m_useTitle = m_settings.UseTitle;
    m_truncateMusic = m_settings.TruncateMusic;
    m_checkNewVersion = m_settings.CheckNewVersion;
    m_openMoravel = m_settings.OpenMoravel;
    m_jpegQuality =
        m_settings.JPEGQuality >= 50 && m_settings.JPEGQuality <= 100 ? static_cast<int>(m_settings.JPEGQuality) : 85;
    m_bitrate = m_settings.Bitrate >= 8 && m_settings.Bitrate <= 320 ? static_cast<int>(m_settings.Bitrate)
                                                                     : static_cast<int>(defaults.Bitrate);
    m_sampleRate = IsSampleRate(m_settings.SampleRate) ? static_cast<int>(m_settings.SampleRate)
                                                       : static_cast<int>(defaults.SampleRate);
    m_stereo = m_settings.Stereo == 0 ? 0 : 1;
    m_lastFolder = m_settings.LastFolder;
    const unsigned splits[3] = {m_settings.SplitPhotoStep, m_settings.SplitExplorer, m_settings.SplitTransition};
    // The order photo step, explorer, transition is shared with m_derivedSplits and
    // DeriveSplitPositions, so all of them must change together.
    int* workingSplits[3] = {&m_splitPhotoStep, &m_splitExplorer, &m_splitTransition};
    for (int i = 0; i < 3; ++i) {
        // A stored 300 is kept, while 0 or 20000 sets the flag that lets the screen size decide.
        const bool usable = splits[i] > 0 && splits[i] <= 16384;
        *workingSplits[i] = usable ? static_cast<int>(splits[i]) : 0;
        m_derivedSplits[i] = !usable;
    }
    m_decoration =
        m_settings.Decoration < static_cast<unsigned>(kDecorationCount) ? static_cast<int>(m_settings.Decoration) : 0;
    // Assumes a 1024 by 768 screen until ApplyScreenSize brings the real one, so flagged splits
    // start as 320, 180 and 600 and not as 0.
    DeriveSplitPositions(1024, 768);
    m_themeStyle = 1;
    SetLanguageIni(m_settings.languageIni);
}

CAppData::~CAppData() = default;

void CAppData::DeriveSplitPositions(int screenWidth, int screenHeight)
{
    // Only flagged positions are written, so one that came from the settings survives. On a 1920
    // by 1080 screen the flagged ones become 480, 260 and 800.
    if (m_derivedSplits[0])
        m_splitPhotoStep = screenHeight < 769 ? 320 : 480;
    if (m_derivedSplits[1])
        m_splitExplorer = screenWidth < 1025 ? 180 : 260;
    if (m_derivedSplits[2])
        m_splitTransition = screenWidth < 1025 ? 600 : 800;
}

void CAppData::ApplyScreenSize(int width, int height)
{
    // The split setters do not clear the flags, so a call made after them computes flagged
    // positions anew.
    DeriveSplitPositions(width, height);
}

bool CAppData::SaveSettings()
{
    // The folder settings change only by the user's choice (SetOutputFolder and SetTempFolder
    // with userChoice), never by a project that was opened.
    m_settings.DefaultURL = m_defaultUrl;
    m_settings.UseTitle = m_useTitle;
    m_settings.TruncateMusic = m_truncateMusic;
    m_settings.DefaultURLTarget = static_cast<unsigned>(m_defaultUrlTarget);
    m_settings.CheckNewVersion = m_checkNewVersion;
    m_settings.OpenMoravel = m_openMoravel;
    m_settings.JPEGQuality = static_cast<unsigned>(m_jpegQuality);
    // SetBitrate does not check its value. A negative one becomes a huge unsigned number here,
    // which would fail the constructor's 8 to 320 check and give way to the default.
    m_settings.Bitrate = static_cast<unsigned>(m_bitrate);
    m_settings.SampleRate = static_cast<unsigned>(m_sampleRate);
    m_settings.Stereo = m_stereo;
    m_settings.LastFolder = m_lastFolder;
    m_settings.SplitPhotoStep = static_cast<unsigned>(m_splitPhotoStep);
    m_settings.SplitExplorer = static_cast<unsigned>(m_splitExplorer);
    m_settings.SplitTransition = static_cast<unsigned>(m_splitTransition);
    m_settings.Decoration = static_cast<unsigned>(m_decoration);
    m_settings.ThemeStyle = m_themeStyle;
    // The record is already updated at this point and the working copies are untouched, so after a
    // failed save the call can simply be repeated.
    CRegistryStore store;
    if (m_settings.Save(store))
        return true;
    GetUIServices().MessageBox(TranslateWord("Save project settings error!"), "VuvedIzarazide", UIServices::OK);
    return false;
}

void CAppData::ApplyAutoLanguage()
{
    if (m_settings.languageAuto) {
        // An empty name leaves the previous languageIni in force. SetLanguageIni runs in either
        // case, also with languageAuto off.
        const std::string file = LookupSystemLanguageIni();
        if (!file.empty())
            m_settings.languageIni = file;
    }
    SetLanguageIni(m_settings.languageIni);
}

void CAppData::SelectLanguage(const std::string& fileName)
{
    // Without this, the next ApplyAutoLanguage could replace the user's choice with the system
    // language.
    m_settings.languageAuto = 0;
    m_settings.languageIni = fileName;
    SetLanguageIni(fileName);
}

int CAppData::NewProject()
{
    // The order matters: assigning the new image object destroys the old one with what it owns,
    // and LoadTransitionNames does nothing without an object. Clearing m_modified last drops a
    // mark left by the previous project.
    ResetProject();
    m_imageObj = std::make_unique<CImageObj>();
    m_imageObj->SetTextEffectBaseFolder(GetExeFolder());
    LoadTransitionNames();
    m_modified = 0;
    return 1;
}

void CAppData::ResetProject()
{
    // Fields are assigned directly and not through Change, so m_modified stays as it was. The
    // photo list, the output folder and the album login are not reset here.
    m_movieWidth = m_photoWidth = 640;
    m_movieHeight = m_photoHeight = 480;
    m_frameRate = 25;
    m_showDuration = m_transitionDuration = 2;
    m_backgroundColor = 0;
    m_title = kDefaultTitle;
    m_swfName = "myalbum.swf";
    m_htmlName = "myalbum.html";
    m_xmlName = "slides.xml";
    m_projectPath = kUntitledProject;
    m_musicFileName = "bkmusic.mp3";
    static const int themes[] = {0, 2, 9, 17, 19, 21, 30, 45, 49};
    // Seeded once per process, so two resets within the same second still draw different steps of
    // one sequence.
    static std::mt19937 random(static_cast<unsigned>(std::time(nullptr)));
    // Both bounds are inclusive and must follow the nine entries of themes. Entries must stay
    // below kBasicThemeCount, as this assignment bypasses Wrap.
    m_themeId = themes[std::uniform_int_distribution<int>(0, 8)(random)];
    m_decorationId = m_decoration;
    m_thumbnailWidth = 120;
    m_thumbnailHeight = 90;
    m_burnOptions = BurnOptions{};
    m_themeThumbnails = 0;
    m_albumTitle.clear();
    m_albumDescription.clear();
    m_albumTag.clear();
    m_albumPrivacy = 0;
    m_musicList.clear();
    m_themeXmlFile.clear();
    m_themeXmlPath.clear();
    m_presetXmlFile.clear();
    m_presetXmlPath.clear();
}

void CAppData::AddPhoto(PhotoNodePtr node)
{
    // The node is owned by this call: without an image object it is destroyed on return and the
    // project stays unmarked.
    if (m_imageObj && node) {
        m_imageObj->AddFlashPhotoNode(std::move(node));
        m_modified = 1;
    }
}

PhotoNodePtr CAppData::RemovePhotoAt(int index)
{
    // The project is marked only when a node really comes back; without an image object the result
    // is null.
    PhotoNodePtr removed = m_imageObj ? m_imageObj->RemoveFlashPhotoNodeByIndex(index) : nullptr;
    if (removed)
        m_modified = 1;
    return removed;
}

int CAppData::GetPhotoCount() const
{
    return m_imageObj ? static_cast<int>(m_imageObj->GetProjectPtrList().size()) : 0;
}

void CAppData::FreePhotoList()
{
    // m_modified is left alone. Until an object is made again, GetPhotoCount gives 0 and AddPhoto
    // discards its node.
    m_imageObj.reset();
}

PhotoNodePtr CAppData::CreatePhotoNode(const std::string& path) const
{
    const std::optional<ExifInfoRecord> exif = ReadPhotoExif(path);
    // The pointer refers to the local record, which lives until the call returns; null tells the
    // overload that there is no EXIF data.
    return CreatePhotoNode(path, exif ? &*exif : nullptr);
}

PhotoNodePtr CAppData::CreatePhotoNode(const std::string& path, const ExifInfoRecord* exif) const
{
    auto node = std::make_unique<_PHOTO_LIST_NODE>();
    // Frame rate and background are copied at this moment; SetFrameRate and SetBackgroundColor do
    // not update nodes made earlier.
    node->frame_rate = m_frameRate;
    node->background_color = m_backgroundColor;
    node->image_width = 480;
    node->image_height = 360;

    const size_t slash = path.rfind('/');
    std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = title.rfind('.');
    // Only the last extension goes, and a leading dot is kept: "a.b.jpg" gives "a.b" and ".cover"
    // stays whole.
    if (dot != std::string::npos && dot > 0)
        title.erase(dot);
    // The conversion comes before the cut, so that the length limit applies to UTF-8 text.
    node->title = Utf8Truncate(ToUtf8FromUtf8OrLatin1(title), kPhotoTitleMaxChars);
    node->link = Utf8Truncate(m_defaultUrl, kPhotoLinkMaxChars);
    node->path = path; // never cut: a cut path names another file

    if (exif) {
        // A photo taken with the camera turned starts upright; the user turns it from there.
        node->rotate_angle = RotationForExifOrientation(exif->orientation);
        // The setting governs the description alone; the rotation above is applied whenever there
        // is EXIF data.
        if (m_settings.bAutoLoadExif)
            node->description = Utf8Truncate(FormatExifSummary(*exif), kPhotoDescriptionMaxChars);
    }
    return node;
}

void CAppData::LoadTransitionNames()
{
    if (m_imageObj)
        m_imageObj->LoadTransitionNames([](unsigned stringId) { return LoadLangString(static_cast<int>(stringId)); });
}

std::string CAppData::GetExeFolder() const
{
    // The leading :: selects the free function; without it the method would call itself endlessly.
    return ::GetExeFolder();
}

namespace {

// The setting keeps a folder for the next start only when it names one place whatever the
// working folder, and files can be made there.
bool StoreFolderChoice(const std::string& folder, std::string& setting)
{
    // The check works on a copy, and the setting keeps its old value when the check fails.
    std::string made = folder;
    if (folder.empty() || folder.front() != '/' || !EnsureWritableFolder(made))
        return false;
    setting = folder;
    return true;
}

std::string WithTrailingSlash(std::string folder)
{
    // An empty folder stays empty, since adding a slash would turn it into the root folder.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

bool CAppData::SetOutputFolder(const std::string& folder, bool userChoice)
{
    // Normalised here, once: every user of the folder appends file names to it.
    Change(m_outputFolder, WithTrailingSlash(folder));
    // A false result concerns the stored setting only: the new folder is already in use for this
    // session.
    return !userChoice || StoreFolderChoice(m_outputFolder, m_settings.OutputFolder);
}

bool CAppData::SetTempFolder(const std::string& folder, bool userChoice)
{
    Change(m_tempFolder, WithTrailingSlash(folder));
    return !userChoice || StoreFolderChoice(m_tempFolder, m_settings.TempFolder);
}

void CAppData::GetMovieSize(int& width, int& height) const
{
    width = m_movieWidth;
    height = m_movieHeight;
}

void CAppData::SetMovieSize(int width, int height)
{
    Change(m_movieWidth, width);
    Change(m_movieHeight, height);
}

void CAppData::SetPhotoSize(int width, int height)
{
    // Unlike SetMovieSize, this does not mark the project modified.
    m_photoWidth = width;
    m_photoHeight = height;
}

int CAppData::GetDurations(int& transition, int& show) const
{
    transition = m_transitionDuration;
    show = m_showDuration;
    return m_showDuration;
}

void CAppData::SetDurations(int transition, int show)
{
    Change(m_transitionDuration, transition);
    Change(m_showDuration, show);
}

void CAppData::GetEffectiveDurations(const _PHOTO_LIST_NODE& photo, int& transition, int& show) const
{
    // Each value falls back on its own: a photo with show 5 and transition 0 in an album of 2 and
    // 2 plays with 5 and 2.
    transition = photo.transition_duration > 0 ? photo.transition_duration : m_transitionDuration;
    show = photo.show_duration > 0 ? photo.show_duration : m_showDuration;
}

int CAppData::GetTotalDuration()
{
    // The repair of a rate of 0 or less is the reason this method is not const. It does not mark
    // the project, and the sum, being in seconds, does not use the rate.
    if (m_frameRate <= 0)
        m_frameRate = 25;
    long long total = 0;
    if (m_imageObj)
        for (const PhotoNodePtr& node : m_imageObj->GetProjectPtrList()) {
            int transition = 0, show = 0;
            GetEffectiveDurations(*node, transition, show);
            // Widened before adding, so that large int durations cannot overflow; the clamp below
            // brings the sum back into int range.
            total += static_cast<long long>(show) + transition;
        }
    return static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX));
}

void CAppData::SetTitle(const std::string& title)
{
    Change(m_title, title);
    m_albumTitle = title;
    if (EqualsNoCase(title, kDefaultTitle))
        return;
    // Names follow the title only while they are the defaults. The title "Rome" turns them into
    // "rome.swf" and "rome.html", and a later title then leaves them alone.
    if (EqualsNoCase(m_swfName, "myalbum.swf"))
        Change(m_swfName, FileNameFromTitle(title, ".swf"));
    if (EqualsNoCase(m_htmlName, "myalbum.html"))
        Change(m_htmlName, FileNameFromTitle(title, ".html"));
}

std::string CAppData::GetAlbumOutputFolder() const
{
    std::string base;
    // The SWF name is consulted only when the HTML name has no dot. A name such as ".html" yields
    // an empty base and so leads to the time stamp below.
    if (const size_t dot = m_htmlName.rfind('.'); dot != std::string::npos)
        base = m_htmlName.substr(0, dot);
    else if (const size_t swfDot = m_swfName.rfind('.'); swfDot != std::string::npos)
        base = m_swfName.substr(0, swfDot);
    if (base.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        // tm_year counts from 1900 and tm_mon from 0, hence the % 100 and the + 1. The stamp
        // changes every second, so two calls can return different folders.
        std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d%02d", local.tm_year % 100, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        base = stamp;
    }
    std::string folder = m_outputFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    // Only the base is cleaned: it becomes one folder name inside the user's own output folder,
    // whose path is left as it is (cleaning it could point somewhere else).
    std::string cleanBase = CleanPathText(base);
    for (char& c : cleanBase)
        if (c == '/' || c == '\\')
            c = '-';
    // These two names would select the output folder itself or its parent instead of a folder
    // inside it.
    if (cleanBase == "." || cleanBase == "..")
        cleanBase = "-";
    std::string result = folder + cleanBase;
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

void CAppData::SetThemeId(int id)
{
    // Wrapped before the comparison, so 57 on a project that already has theme 0 is no change and
    // sets no mark.
    Change(m_themeId, Wrap(id, kBasicThemeCount));
}

void CAppData::SetDecorationId(int id)
{
    // -1 is the stored "none" of a pane left without a choice; it must not become the last row.
    Change(m_decorationId, id == -1 ? -1 : Wrap(id, kDecorationCount));
}

int CAppData::SetDecoration(int decoration)
{
    // This is the stored preference, which ResetProject copies into m_decorationId for a new
    // project; the open project is not changed or marked. Here -1 does wrap, to 10.
    m_decoration = Wrap(decoration, kDecorationCount);
    return m_decoration;
}

void CAppData::GetThumbnailSize(int& width, int& height) const
{
    width = m_thumbnailWidth;
    height = m_thumbnailHeight;
}

void CAppData::SetThemeMode(int style)
{
    // The style modulo 2, always 0 or 1: a negative remainder would name no theme family.
    Change(m_themeStyle, ((style % 2) + 2) % 2);
}

void CAppData::SetJpegQuality(int quality)
{
    // A value outside the range is ignored and the previous quality stays; the constructor accepts
    // the same 50 to 100.
    if (quality >= 50 && quality <= 100)
        m_jpegQuality = quality;
}

void CAppData::SetDefaultUrl(const std::string& url)
{
    m_defaultUrl = url;
    if (!m_imageObj)
        return;
    for (const PhotoNodePtr& node : m_imageObj->GetProjectPtrList()) {
        bool replace = node->link.empty();
        // A built-in link counts as no link of its own, whatever its letter case. Any other link
        // is kept, even one that came from an earlier default.
        for (const char* builtin : kBuiltinLinks)
            replace = replace || EqualsNoCase(node->link, builtin);
        // Compared with the cut text because that is what a node stores; comparing with the full
        // url would mark the project on every call when the url is over the limit.
        if (replace && node->link != Utf8Truncate(url, kPhotoLinkMaxChars)) {
            node->link = Utf8Truncate(url, kPhotoLinkMaxChars);
            m_modified = 1;
        }
    }
}

void CAppData::SetAlbumLogin(const std::string& id, const std::string& password)
{
    // Held in this object only: SaveSettings does not copy the login into the settings record.
    m_albumId = id;
    m_albumPassword = password;
}

void CAppData::GetAlbumLogin(std::string& id, std::string& password) const
{
    id = m_albumId;
    password = m_albumPassword;
}

void CAppData::SetAlbumInfo(const std::string& title, const std::string& description, const std::string& tag,
                            int privacy)
{
    // Separate from m_title, which stays as it is; a later SetTitle overwrites this album title.
    // The project is not marked.
    m_albumTitle = title;
    m_albumDescription = description;
    m_albumTag = tag;
    m_albumPrivacy = privacy;
}

int CAppData::GetAlbumInfo(std::string& title, std::string& description, std::string& tag) const
{
    title = m_albumTitle;
    description = m_albumDescription;
    tag = m_albumTag;
    return m_albumPrivacy;
}

std::string CAppData::GetUploadLogPath()
{
    (void)EnsureFolderExists(m_uploadLogFolder); // a failed append says so
    // EnsureFolderExists has left the member ending in '/', so the name can be appended directly.
    return m_uploadLogFolder + "upload.html";
}

CAppData* GetAppData()
{
    // The first call runs the constructor, with its settings load and folder creation, and the
    // language guarantees this happens once even across threads. The constructor must not reach
    // this function, because re-entering the initialisation is undefined.
    static CAppData data;
    return &data;
}
