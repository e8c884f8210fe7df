#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Messages.h"

class JobReporter;
class MessageTarget;
class COpticalDriveManager;
struct BurnOptions;
typedef struct Iso_Image IsoImage;
typedef struct Iso_Dir IsoDir;

// Burn progress messages to the progress page (the erase and finish messages are in Messages.h).
constexpr unsigned WM_BURN_WAIT_CACHE_BEGIN = WM_USER + 5000;
constexpr unsigned WM_BURN_WAIT_CACHE_END = WM_USER + 5001;
constexpr unsigned WM_BURN_SYNC_CACHE_BEGIN = WM_USER + 5002;
constexpr unsigned WM_BURN_SYNC_CACHE_END = WM_USER + 5003;
constexpr unsigned WM_BURN_FORMAT_PLUSRW_BEGIN = WM_USER + 5004;
constexpr unsigned WM_BURN_FORMAT_PLUSRW_END = WM_USER + 5005;
constexpr unsigned WM_BURN_FORMAT_MINUSRW_BEGIN = WM_USER + 5006;
constexpr unsigned WM_BURN_FORMAT_MINUSRW_END = WM_USER + 5007;
constexpr unsigned WM_BURN_WRITE_PROGRESS = WM_USER + 5008;
constexpr unsigned WM_BURN_PADDING = WM_USER + 5010;

// Burn events, numbered as the progress page and the messages above know them.
enum BurnEvent {
    kBurnEventWaitCacheBegin = 6,
    kBurnEventWaitCacheEnd = 7,
    kBurnEventSyncCacheBegin = 8,
    kBurnEventSyncCacheEnd = 9,
    kBurnEventProgress = 12,
    kBurnEventFormatPlusRwBegin = 21,
    kBurnEventFormatPlusRwEnd = 22,
    kBurnEventFormatMinusRwBegin = 30,
    kBurnEventFormatMinusRwEnd = 31,
    kBurnEventPadding = 39,
};

// Disc kinds as the burn page and the speed table know them. Unknown means the drive could not
// tell; the kinds that cannot be written here (pressed discs, DVD-RAM, BD) are named apart, so
// that the page asks for another disc.
enum DiscType {
    kDiscUnknown = 0,
    kDiscCdRom = 1,
    kDiscCdR = 2,
    kDiscCdRw = 3,
    kDiscDvdRom = 4,
    kDiscDvdR = 5,
    kDiscDvdRam = 6,
    kDiscDvdRw = 7,
    kDiscDvdRwSequential = 8,
    kDiscDvdPlusRw = 9,
    kDiscDvdPlusR = 13,
    kDiscBd = 20,         // BD-ROM, BD-R and BD-RE
    kDiscOther = 99,      // any other kind the drive names
    kDiscImageFile = 100, // a pseudo drive that writes an image file
};

struct IsoImageDeleter {
    void operator()(IsoImage* image) const;
};
// The disc's file tree (ISO 9660 with Joliet names).
using DiscTree = std::unique_ptr<IsoImage, IsoImageDeleter>;

// Writes "AUTORUN.INF" into the temporary folder; puts its path into *writtenPath. 1, or 0
// after reporting a warning that it could not be written (the disc is then made without it).
// pageName is the album page at the disc's root that autorun opens; empty when the disc has
// none. Jobs report to the reporter and never talk to the user themselves.
[[nodiscard]] int WriteAutorunInf(std::string* writtenPath, const std::string& pageName = std::string(),
                                  JobReporter* reporter = nullptr);
// The autorun text for the album page's file name (empty: no page to open).
std::string MakeAutorunText(const std::string& pageName);

// Trees for a basic theme (the movie) and a template theme (the album output folder); both
// add the player page, the icon, the autorun file and, when asked, the photos. Null when the
// tree cannot be made.
DiscTree BuildMovieDiscTree(JobReporter* reporter = nullptr);
DiscTree BuildAdvancedDiscTree(JobReporter* reporter = nullptr);
// Adds a folder's files and subfolders under parent (its content, not the folder itself, when
// top). 1 on success.
int AddFolderToDiscTree(const std::string& folder, IsoImage* tree, IsoDir* parent, bool top);
// Adds one file, renaming it by the Joliet rule when its name is taken. 1 on success.
int AddFileToDiscTree(IsoImage* tree, IsoDir* parent, const std::string& name, const std::string& path);

// A Joliet name that is taken gets the local time appended. The ISO 9660 names are derived from
// the Joliet ones by libisofs, which keeps them unique itself.
std::string RenameJolietClash(const std::string& name, const std::string& ctimeText);

// Write speed in KB/s for a disc kind, speed index (modulo 5) and the drive's maximum write
// speed (0 or less: unknown).
int ChooseWriteSpeed(int discType, int speedIndex, int maxWriteSpeed);
// Maps an MMC profile number (the drive's current profile) to a disc kind; 0 (no current
// profile) is unknown.
int DiscTypeFromProfile(int profile);

// Turns a burn event into its message to the dialog; for kBurnEventProgress done/total give
// the percent, which is posted only when it changed.
void BurnProgressCallback(MessageTarget* dialog, int event, std::uint64_t done, std::uint64_t total);
void ResetBurnProgress();

// Burns the tree to the manager's selected recorder with the burn options. Always posts
// WM_BURN_FINISHED to the dialog. 0 on success. A failure is reported as an error that says
// what failed; a stop the reporter asks for cancels the write and is reported as nothing.
int BurnDiscFromTree(MessageTarget* dialog, COpticalDriveManager* manager, IsoImage* tree);
int BurnDiscFromTree(MessageTarget* dialog, COpticalDriveManager* manager, IsoImage* tree, const BurnOptions& options,
                     JobReporter* reporter = nullptr);

// The disc thread's work: builds the tree for the current theme mode and burns it. Always
// posts WM_BURN_FINISHED; 0 on success.
int RunDiscBurn(MessageTarget* dialog, COpticalDriveManager* manager, JobReporter* reporter = nullptr);
