/*
 * Gathers the shell's numeric ids in one place: menu commands first, then window ids and a bitmap
 * id. The commands are grouped by menu topic and not by value, so only a First and Last pair may
 * be treated as a range.
 */
#pragma once

// Command ids of the main menu and its accelerators; translation is keyed by them.
namespace shellid {
constexpr int kNewProject = 32771;
constexpr int kOpenProject = 32772;
constexpr int kSave = 32773;
constexpr int kSaveAs = 32774;
constexpr int kOpenOutputFolder = 32792;
constexpr int kViewUploadHistory = 32795;
// CSlideshowApp passes the literal 57616 to its file history as the base id and subtracts it again
// to get the list index, so command 57618 is entry 2. Change them together. The range has 16 ids;
// the history keeps 12 files.
constexpr int kRecentFileFirst = 57616;
constexpr int kRecentFileLast = 57631;
constexpr int kExit = 32805;
constexpr int kPhotoPage = 32831;
constexpr int kThemePage = 32836;
constexpr int kPublishPage = 32830;
constexpr int kAddPhotos = 32779;
constexpr int kAddPhotosFromFolder = 32812;
constexpr int kSelectAll = 32835;
constexpr int kRemoveSelectedPhotos = 32780;
constexpr int kAddBlankImage = 32820;
constexpr int kRotateClockwise = 32781;
constexpr int kRotateCounterclockwise = 32782;
constexpr int kEditPhotos = 32783;
constexpr int kAddMusicFile = 32813;
constexpr int kGetMusicFromCD = 32814;
constexpr int kCreateSlideShow = 32803;
constexpr int kCreateSlideShowDisc = 32806;
constexpr int kCreateSlideShowUpload = 32807;
constexpr int kCreateAlbumId = 32815;
constexpr int kSignInAlbum = 32816;
constexpr int kLanguageAuto = 32838;
constexpr int kLanguageFirst = 48000;
constexpr int kLanguageLast = 48120;
constexpr int kOptions = 32797;
constexpr int kOnlineHelp = 32777;
constexpr int kWebsite = 32775;
constexpr int kCheckNewVersion = 32776;
constexpr int kVisitAlbumService = 32817;
constexpr int kAbout = 32778;
constexpr int kHelp = 57670;

constexpr int kMainDialog = 292;
// CPanelWorkspace repeats this value as its constructor's default id.
constexpr int kWorkspace = 294;
constexpr int kStepBar = 1197;
constexpr int kCaptionLabel = 1214;
// The main window's background bitmap.
constexpr int kMainBackgroundBitmap = 345;
} // namespace shellid
