#pragma once
#include "app/core/AppSettings.h"
#include "platform/core/Event.h"
#include "platform/imaging/ImageObj.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MessageTarget;
struct ExifInfoRecord;

// 0 basic theme (frame and decoration), 1 template theme.
using ThemeMode = int;
// 0 Flash files only, 1 disc, 2 Flash files and upload.
using OutputMode = int;
// 0 "_blank", 1 "_parent", 2 "_self", 3 "_top".
using UrlTarget = int;

// Rows of the built-in basic theme and decoration tables.
constexpr int kBasicThemeCount = 57;
constexpr int kDecorationCount = 11;

// What the disc output burns and how.
struct BurnOptions {
    int test_burn = 0;
    int include_photos = 1;
    int speed_index = 4;
    std::string volume_label = "Vorlu Slideshow"; // at most 255 characters
};

// The application's data: the settings and their working copies, the current project (album
// fields, output names, photo and music lists, theme choice) and the state of publishing,
// burning and uploading. Reached through GetAppData; not locked (the user interface waits in a
// modal dialog while workers use it). Folders end in '/'.
//
// Every setter of a value the project file holds marks the project modified when the value
// changes, so no window can forget it; writing or reading the project file clears the mark.
class CAppData {
public:
    // Loads the settings (a missing or damaged file gives the defaults) and creates the
    // default output and temporary folders.
    CAppData();
    virtual ~CAppData();
    CAppData(const CAppData&) = delete;
    CAppData& operator=(const CAppData&) = delete;

    // The settings record; keys without a working copy are read and written here directly.
    CAppSettings m_settings;

    // Split positions stored as 0 are derived from the screen; call once the screen is known.
    void ApplyScreenSize(int width, int height);
    // Writes the working copies back and saves the settings. On failure the user is told
    // "Save project settings error!" and the result is false. The application calls it at exit.
    [[nodiscard]] bool SaveSettings();

    // Language: with languageAuto set, the lookup file's file for the system language becomes
    // languageIni (when it names one); then the lookups use languageIni.
    void ApplyAutoLanguage();
    // The user chose a language file: languageAuto off, languageIni = fileName.
    void SelectLanguage(const std::string& fileName);

    // Project.
    // A new, unmodified project.
    int NewProject();
    void ResetProject();
    CImageObj* GetImageObj() { return m_imageObj.get(); }
    // Appends the photo (the project is modified).
    void AddPhoto(PhotoNodePtr node);
    // Unlinks the photo and hands it back to the caller (the project is modified).
    PhotoNodePtr RemovePhotoAt(int index);
    int GetPhotoCount() const;
    void FreePhotoList();
    // A new record for an image file with the album's defaults (and its EXIF summary as the
    // description when bAutoLoadExif is set); the caller adds it to the list.
    PhotoNodePtr CreatePhotoNode(const std::string& path) const;
    // The same with the file's EXIF block read beforehand (null when it has none).
    PhotoNodePtr CreatePhotoNode(const std::string& path, const ExifInfoRecord* exif) const;
    const std::vector<std::string>* GetMusicList() const { return &m_musicList; }
    void SetMusicList(const std::vector<std::string>& paths) { Change(m_musicList, paths); }
    void LoadTransitionNames();

    // The project file over the program's template manager, as CProjectFile (defined with it,
    // in the app_project library): writing gives 1, or 0 when the file could not be written;
    // reading gives 1, or 0 when the file is no readable project (nothing changes then); saving
    // gives CProjectFile's results (-1 failed, 0 cancelled, 1 saved).
    [[nodiscard]] int WriteProjectFile(const std::string& path);
    int ReadProjectFile(const std::string& path);
    [[nodiscard]] int SaveProject();

    std::string GetExeFolder() const;
    std::string GetOutputFolder() const { return m_outputFolder; }
    std::string GetTempFolder() const { return m_tempFolder; }
    // A project's folders are made when something is written into them, a user's choice at
    // once. Only a user's choice becomes the setting kept for the next start, and only when it
    // is an absolute folder that could be made (false otherwise); a project's folders hold for
    // that project.
    bool SetOutputFolder(const std::string& folder, bool userChoice = true);
    bool SetTempFolder(const std::string& folder, bool userChoice = true);
    std::string GetTemplateFolderName() const { return m_templateFolderName; }
    void SetTemplateFolderName(const std::string& name) { m_templateFolderName = name; }

    void GetMovieSize(int& width, int& height) const;
    void SetMovieSize(int width, int height);
    void SetPhotoSize(int width, int height);
    int GetPhotoWidth() const { return m_photoWidth; }
    int GetPhotoHeight() const { return m_photoHeight; }
    int GetFrameRate() const { return m_frameRate; }
    void SetFrameRate(int rate) { Change(m_frameRate, rate); }
    // Writes transition then show duration; returns the show duration.
    int GetDurations(int& transition, int& show) const;
    void SetDurations(int transition, int show);
    // The seconds a photo plays for: its own where set (above 0), else the album's. Builds use
    // these and leave the record alone, so a photo left at "Default" follows later album changes.
    void GetEffectiveDurations(const _PHOTO_LIST_NODE& photo, int& transition, int& show) const;
    // Sum over the photos of their effective show and transition seconds.
    int GetTotalDuration();
    std::uint32_t GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(std::uint32_t color) { Change(m_backgroundColor, color); }
    std::string GetTitle() const { return m_title; }
    void SetTitle(const std::string& title);
    // Stores the title as read from a project file, leaving the output names alone.
    void SetStoredTitle(const std::string& title) { Change(m_title, title); }

    std::string GetSwfName() const { return m_swfName; }
    void SetSwfName(const std::string& name) { Change(m_swfName, name); }
    std::string GetHtmlName() const { return m_htmlName; }
    void SetHtmlName(const std::string& name) { Change(m_htmlName, name); }
    std::string GetXmlName() const { return m_xmlName; }
    void SetXmlName(const std::string& name) { Change(m_xmlName, name); }
    std::string GetMusicFileName() const { return m_musicFileName; }
    void SetMusicFileName(const std::string& name) { m_musicFileName = name; }
    std::string GetProjectPath() const { return m_projectPath; }
    void SetProjectPath(const std::string& path) { m_projectPath = path; }
    bool IsUntitled() const { return m_projectPath == kUntitledProject; }
    std::string GetAlbumOutputFolder() const;

    // Theme. Ids always select a row of their tables.
    int GetThemeId() const { return m_themeId; }
    void SetThemeId(int id);
    int GetDecorationId() const { return m_decorationId; }
    void SetDecorationId(int id);
    int GetDecoration() const { return m_decoration; }
    int SetDecoration(int decoration);
    void SetThemeThumbnails(int on) { m_themeThumbnails = on; }
    int GetThemeThumbnails() const { return m_themeThumbnails; }
    void GetThumbnailSize(int& width, int& height) const;
    ThemeMode GetThemeMode() const { return m_themeStyle; }
    // The style modulo 2: even values select basic themes, odd values template themes.
    void SetThemeMode(int style);
    std::string GetThemeXmlFile() const { return m_themeXmlFile; }
    std::string GetThemeXmlPath() const { return m_themeXmlPath; }
    std::string GetPresetXmlFile() const { return m_presetXmlFile; }
    std::string GetPresetXmlPath() const { return m_presetXmlPath; }
    void SetThemeXmlFile(const std::string& value) { Change(m_themeXmlFile, value); }
    void SetThemeXmlPath(const std::string& value) { Change(m_themeXmlPath, value); }
    void SetPresetXmlFile(const std::string& value) { Change(m_presetXmlFile, value); }
    void SetPresetXmlPath(const std::string& value) { Change(m_presetXmlPath, value); }

    OutputMode GetOutputMode() const { return m_outputMode; }
    void SetOutputMode(OutputMode mode) { m_outputMode = mode; }
    BurnOptions* GetBurnOptions() { return &m_burnOptions; }
    int IsModified() const { return m_modified; }
    // Marks (1) or clears (0) the project's unsaved changes. The setters mark it themselves;
    // the project file clears it.
    void SetModified(int modified) { m_modified = modified != 0 ? 1 : 0; }

    // Working copies of settings.
    int GetJpegQuality() const { return m_jpegQuality; }
    void SetJpegQuality(int quality);
    std::string GetDefaultUrl() const { return m_defaultUrl; }
    // Stores the link and gives it to every photo without its own link.
    void SetDefaultUrl(const std::string& url);
    UrlTarget GetDefaultUrlTarget() const { return m_defaultUrlTarget; }
    // The project file keeps the target too.
    void SetDefaultUrlTarget(UrlTarget target) { Change(m_defaultUrlTarget, target); }
    int GetUseTitle() const { return m_useTitle; }
    void SetUseTitle(int on) { m_useTitle = on; }
    int GetTruncateMusic() const { return m_truncateMusic; }
    void SetTruncateMusic(int on) { m_truncateMusic = on; }
    int GetCheckNewVersion() const { return m_checkNewVersion; }
    void SetCheckNewVersion(int on) { m_checkNewVersion = on; }
    int GetOpenMoravel() const { return m_openMoravel; }
    void SetOpenMoravel(int on) { m_openMoravel = on; }

    int GetAutoPlay() const { return m_autoPlay; }
    void SetAutoPlay(int on) { m_autoPlay = on; }
    int GetAutoRepeat() const { return m_autoRepeat; }
    void SetAutoRepeat(int on) { m_autoRepeat = on; }
    int GetShowControlButton() const { return m_showControlButton; }
    void SetShowControlButton(int on) { m_showControlButton = on; }
    int GetEnableUrl() const { return m_enableUrl; }
    void SetEnableUrl(int on) { m_enableUrl = on; }
    int GetContinuePlaying() const { return m_continuePlaying; }
    void SetContinuePlaying(int on) { m_continuePlaying = on; }

    int GetBitrate() const { return m_bitrate; }
    void SetBitrate(int kbps) { m_bitrate = kbps; }
    int GetSampleRate() const { return m_sampleRate; }
    void SetSampleRate(int hz) { m_sampleRate = hz; }
    int GetStereo() const { return m_stereo; }
    void SetStereo(int stereo) { m_stereo = stereo; }

    std::string GetLastFolder() const { return m_lastFolder; }
    // A folder on a share nobody mounted (smb://) is not kept: the next start would browse the
    // network before its window shows, and the share is often gone by then.
    void SetLastFolder(const std::string& folder)
    {
        if (folder.rfind("smb://", 0) != 0)
            m_lastFolder = folder;
    }
    int GetSplitPhotoStep() const { return m_splitPhotoStep; }
    void SetSplitPhotoStep(int position) { m_splitPhotoStep = position; }
    int GetSplitExplorer() const { return m_splitExplorer; }
    void SetSplitExplorer(int position) { m_splitExplorer = position; }
    int GetSplitTransition() const { return m_splitTransition; }
    void SetSplitTransition(int position) { m_splitTransition = position; }

    // Upload.
    void SetAlbumLogin(const std::string& id, const std::string& password);
    void GetAlbumLogin(std::string& id, std::string& password) const;
    void SetAlbumInfo(const std::string& title, const std::string& description, const std::string& tag, int privacy);
    // Returns the privacy.
    int GetAlbumInfo(std::string& title, std::string& description, std::string& tag) const;
    std::string GetUploadLogPath();

    // Publishing.
    void SetCancelEvent(Event* cancel) { m_cancelEvent = cancel; }
    Event* GetCancelEvent() const { return m_cancelEvent; }
    void SetProgressTarget(MessageTarget* target) { m_progressTarget = target; }
    MessageTarget* GetProgressTarget() const { return m_progressTarget; }
    Event& GetMusicDecoderDone() { return m_musicDecoderDone; }
    Event& GetMusicEncoderDone() { return m_musicEncoderDone; }

    static constexpr const char* kUntitledProject = "noname.jvq";
    static constexpr const char* kDefaultTitle = "My Album";

private:
    void DeriveSplitPositions(int screenWidth, int screenHeight);
    template <class T>
    void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        m_modified = 1;
    }

    int m_autoPlay = 1, m_autoRepeat = 1, m_showControlButton = 1, m_enableUrl = 1, m_continuePlaying = 1;
    int m_bitrate = 112, m_sampleRate = 44100, m_stereo = 1;
    std::string m_lastFolder;
    int m_splitPhotoStep = 0, m_splitExplorer = 0, m_splitTransition = 0;
    int m_decoration = 0;
    std::string m_templateFolderName = "template";
    std::unique_ptr<CImageObj> m_imageObj;
    std::vector<std::string> m_musicList;
    std::string m_outputFolder, m_tempFolder;
    int m_movieWidth = 640, m_movieHeight = 480;
    int m_photoWidth = 640, m_photoHeight = 480;
    int m_frameRate = 25;
    int m_showDuration = 2, m_transitionDuration = 2;
    std::uint32_t m_backgroundColor = 0;
    std::string m_title = kDefaultTitle;
    int m_themeThumbnails = 0;
    MessageTarget* m_progressTarget = nullptr;
    Event m_musicDecoderDone, m_musicEncoderDone;
    Event* m_cancelEvent = nullptr;
    std::string m_xmlName = "slides.xml", m_swfName = "myalbum.swf", m_htmlName = "myalbum.html";
    std::string m_musicFileName = "bkmusic.mp3";
    std::string m_projectPath = kUntitledProject;
    int m_themeId = 0, m_decorationId = 0;
    int m_thumbnailWidth = 120, m_thumbnailHeight = 90;
    BurnOptions m_burnOptions;
    OutputMode m_outputMode = 0;
    int m_modified = 0;
    std::string m_albumId, m_albumPassword;
    std::string m_albumTitle, m_albumDescription, m_albumTag;
    int m_albumPrivacy = 0;
    int m_jpegQuality = 85;
    std::string m_defaultUrl;
    UrlTarget m_defaultUrlTarget = 0;
    int m_useTitle = 1, m_truncateMusic = 0, m_checkNewVersion = 1, m_openMoravel = 1;
    std::string m_uploadLogFolder;
    int m_themeStyle = 1;
    std::string m_themeXmlFile, m_themeXmlPath, m_presetXmlFile, m_presetXmlPath;
    // Which split positions were stored as 0 and follow the screen.
    bool m_derivedSplits[3] = {false, false, false};
};

// The application's one data object, made on first use.
CAppData* GetAppData();
