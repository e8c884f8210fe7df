/*
 * Builds the file tree of a data disc and burns it, using libisofs for the image and libburn for
 * the drive through the function table that Disc() returns. RunDiscBurn starts the engine, has one
 * of two builders fill the tree according to the theme mode, and passes it to BurnDiscFromTree.
 * That function grabs the selected drive, blanks the disc if needed and starts the write, while a
 * polling loop turns drive states into messages for the dialog. The last percent posted is kept in
 * a global that must be reset before each write. WM_BURN_FINISHED is posted after success and
 * failure alike.
 */
#include "media/disc/DiscBurn.h"

#include "app/core/AppData.h"
#include "media/disc/DiscLibrary.h"
#include "media/disc/OpticalDriveManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/JobReporter.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/PagePlayerFiles.h"
#include "platform/core/SpecialFolders.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
// libburn declares its C interface inside a namespace when built as C++.
using namespace burn;

namespace {
// The last percentage handed to BurnProgressCallback, or -1 when none has been since the reset. As
// -1 is no real percentage, the first value after a reset is posted, even 0.
std::atomic<int> g_rememberedPercent{-1};

// The name the icon gets at the root of the disc. MakeAutorunText spells the same name in its icon
// line, so the two have to be changed together.
constexpr const char* kIconName = "Quorbis.ico";
constexpr const char* kApplicationId = "Quorbis";

std::string WithSlash(std::string folder)
{
    // An empty folder stays empty; adding a slash would turn it into the root of the file system.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Where the files shipped for the disc live beside the program.
std::string DiscDataFolder()
{
    return WithSlash(GetAppData()->GetExeFolder()) + "disc/";
}

// Cuts UTF-8 text to at most max bytes without splitting a character.
std::string CutUtf8(const std::string& text, std::size_t max)
{
    if (text.size() <= max)
        return text;
    // The byte at end is the first one to be dropped. If it is a continuation byte (10xxxxxx), the
    // cut lies inside a character, so it moves back to that character's first byte. With max 32
    // and a two-byte character at bytes 31 and 32, the result is 31 bytes long.
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// Splits a name into the part before its extension and the extension (with any ";n" version
// suffix) for the Joliet clash rule.
void SplitClashName(std::string& name, std::string& base, std::string& extension)
{
    // Pads a very short name with zeros, "a" to "a0", so that the look at the second last
    // character below stays inside the string.
    if (name.size() < 2)
        name.append(2 - name.size(), '0');
    std::size_t length = name.size();
    if (name[length - 2] == ';')
        length -= 2;
    // Looks for the dot from the end backwards, at most four places, enough for a dot and three
    // letters. "photo.jpg" splits into "photo" and ".jpg", and "a.jpg;1" into "a" and ".jpg;1".
    // With no dot in reach, base is everything before the version suffix. The first half of the
    // test keeps the index inside the string when back is 0.
    for (std::size_t back = 0; back <= 4 && back <= length; ++back) {
        if (length - back < name.size() && name[length - back] == '.') {
            length -= back;
            break;
        }
    }
    base = name.substr(0, length);
    extension = name.substr(length);
}

// Copies the project's photos into a "photos" folder on the disc. A missing photo list leaves the
// folder empty and counts as success; the first photo that cannot be added ends the work with 0.
int AddPhotosFolder(IsoImage* tree, IsoDir* root)
{
    IsoDir* photos = nullptr;
    if (Disc().iso_tree_add_new_dir(root, "photos", &photos) < 0)
        return 0;
    CImageObj* list = GetAppData()->GetImageObj();
    if (!list)
        return 1;
    int n = 0;
    for (const auto& node : list->GetProjectPtrList()) {
        // Counted before the null check, so the number is the photo's place in the project list
        // even when entries before it are empty.
        ++n;
        if (!node)
            continue;
        const fs::path path(node->path);
        char prefix[16];
        // The third photo, "/p/a.jpg", becomes "0003_a.jpg". The number keeps the project order
        // when sorted by name and keeps photos of the same name from different folders apart.
        std::snprintf(prefix, sizeof(prefix), "%04d_", n);
        const std::string name = prefix + path.stem().string() + path.extension().string();
        if (!AddFileToDiscTree(tree, photos, name, node->path))
            return 0;
    }
    return 1;
}

// A new, empty tree with Joliet names.
DiscTree StartDiscTree(IsoDir** root)
{
    IsoImage* image = nullptr;
    if (!LoadedDiscLibraries() || Disc().iso_image_new("", &image) < 0 || !image)
        return nullptr;
    // From here the tree owns the image and releases it on every return. The root handed out below
    // belongs to the image, so it may be used only while the tree lives.
    DiscTree tree(image);
    // Photos and output keep their names and dates as they are on disk.
    Disc().iso_tree_set_follow_symlinks(image, 1);
    *root = Disc().iso_image_get_root(image);
    return tree;
}

// The icon and the autorun file; page is the path of the album page the disc carries at its
// root, or empty.
void AddSharedEntries(IsoImage* tree, IsoDir* root, const std::string& page, JobReporter* reporter)
{
    const std::string data = DiscDataFolder();
    AddFileToDiscTree(tree, root, kIconName, data + kIconName);
    std::error_code ec;
    // A page that is named but not there counts as no page, so autorun does not point to a file
    // the disc lacks. The error code overload keeps a failed lookup from throwing.
    const bool hasPage = !page.empty() && std::filesystem::is_regular_file(page, ec);
    std::string autorun;
    if (WriteAutorunInf(&autorun, hasPage ? std::filesystem::path(page).filename().string() : std::string(),
                        reporter))
        AddFileToDiscTree(tree, root, "AUTORUN.INF", autorun);
}

void AddPhotosWhenAsked(IsoImage* tree, IsoDir* root)
{
    if (GetAppData()->GetBurnOptions()->include_photos)
        AddPhotosFolder(tree, root);
}

std::string CurrentCtimeText()
{
    const std::time_t now = std::time(nullptr);
    char buffer[64] = {};
    std::tm local{};
    localtime_r(&now, &local);
    // The C library's ctime layout: "Wed Jan  2 10:03:55 2008\n".
    std::strftime(buffer, sizeof(buffer), "%a %b %e %H:%M:%S %Y\n", &local);
    return buffer;
}

// The state of one libburn drive mapped to the burn events it stands for.
struct BurnStateWatcher {
    MessageTarget* dialog;
    JobReporter* reporter = nullptr;
    // Starts as idle, so the first busy state already counts as a change and gets its begin event.
    enum burn_drive_status last = BURN_DRIVE_IDLE;
    // Set once the cancel has been sent to the drive. It keeps the request from being repeated and
    // lets BurnDiscFromTree tell a stop by the user from a failed write.
    bool cancelled = false;

    // Ends the old state before it begins the new one, so the begin and end messages come in
    // pairs. Going from the lead-in to writing, for example, posts the end of the cache wait and
    // then the first progress. A move from closing the track to closing the session posts a sync
    // end followed by a new sync begin.
    void Step(enum burn_drive_status status, const burn_progress& progress, int discType)
    {
        if (status != last) {
            Leave(last, discType);
            Enter(status, discType);
            last = status;
        }
        // The sector count may still be 0 when writing starts, and there is no percentage to work
        // out until it is known.
        if (status == BURN_DRIVE_WRITING && progress.sectors > 0)
            BurnProgressCallback(dialog, kBurnEventProgress, static_cast<std::uint64_t>(progress.sector),
                                 static_cast<std::uint64_t>(progress.sectors));
    }
    void Enter(enum burn_drive_status status, int discType)
    {
        switch (status) {
        case BURN_DRIVE_WRITING_LEADIN: BurnProgressCallback(dialog, kBurnEventWaitCacheBegin, 0, 0); break;
        // The lead-out is a single event without an end, which is why Leave has no case for it.
        case BURN_DRIVE_WRITING_LEADOUT: BurnProgressCallback(dialog, kBurnEventPadding, 0, 0); break;
        case BURN_DRIVE_CLOSING_TRACK:
        case BURN_DRIVE_CLOSING_SESSION: BurnProgressCallback(dialog, kBurnEventSyncCacheBegin, 0, 0); break;
        case BURN_DRIVE_FORMATTING:
            BurnProgressCallback(
                dialog, discType == kDiscDvdPlusRw ? kBurnEventFormatPlusRwBegin : kBurnEventFormatMinusRwBegin, 0, 0);
            break;
        default: break;
        }
    }
    void Leave(enum burn_drive_status status, int discType)
    {
        switch (status) {
        case BURN_DRIVE_WRITING_LEADIN: BurnProgressCallback(dialog, kBurnEventWaitCacheEnd, 0, 0); break;
        case BURN_DRIVE_CLOSING_TRACK:
        case BURN_DRIVE_CLOSING_SESSION: BurnProgressCallback(dialog, kBurnEventSyncCacheEnd, 0, 0); break;
        case BURN_DRIVE_FORMATTING:
            BurnProgressCallback(
                dialog, discType == kDiscDvdPlusRw ? kBurnEventFormatPlusRwEnd : kBurnEventFormatMinusRwEnd, 0, 0);
            break;
        default: break;
        }
    }
};

// Polls the drive until it is idle, reporting its states.
void WaitForDrive(burn_drive* drive, BurnStateWatcher* watcher, int discType)
{
    // The first loop waits at most 50 times 10 ms, half a second, for the drive to start. If it is
    // still idle after that, the second loop takes the work as finished on its first pass.
    burn_progress progress{};
    // The drive needs a moment to leave idle after a request.
    for (int i = 0; i < 50 && Disc().burn_drive_get_status(drive, nullptr) == BURN_DRIVE_IDLE; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (;;) {
        const enum burn_drive_status status = Disc().burn_drive_get_status(drive, &progress);
        // Comes before the idle test, so the change to idle is seen too and the last busy state
        // gets its end event. Without a watcher, as when blanking, no events are posted and a stop
        // request is not looked at.
        if (watcher)
            watcher->Step(status, progress, discType);
        if (status == BURN_DRIVE_IDLE)
            break;
        // A stop asked for while writing cancels the write; the drive then goes idle.
        if (watcher && watcher->reporter && !watcher->cancelled && watcher->reporter->IsStopRequested()) {
            watcher->cancelled = true;
            Disc().burn_drive_cancel(drive);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The reason is a phrase without a capital or a full stop, because it is set into the middle of a
// sentence.
void SetError(JobReporter* reporter, const std::string& reason)
{
    if (reporter)
        reporter->Error("The disc could not be burned: " + reason + ".");
}
} // namespace

void IsoImageDeleter::operator()(IsoImage* image) const
{
    if (image)
        Disc().iso_image_unref(image);
}

// For "album.html" the text has three lines: [autorun], shellexecute = "album.html" and the icon
// line. The lines end in CR LF because Windows reads the file.
std::string MakeAutorunText(const std::string& pageName)
{
    // No player program goes on the disc: autorun opens the album page with the system's
    // program for it, or, without a page, only gives the disc its icon.
    std::string text = "[autorun]\r\n";
    if (!pageName.empty())
        text += "shellexecute = \"" + pageName + "\"\r\n";
    return text + "icon = Quorbis.ico\r\n";
}

// Writes the file to the temp folder, from where it is later added to the disc. A failure is only
// a warning and returns 0, and writtenPath is then left as it was; the caller leaves the file out
// and the burn goes on.
int WriteAutorunInf(std::string* writtenPath, const std::string& pageName, JobReporter* reporter)
{
    const std::string folder = WithSlash(GetAppData()->GetTempFolder());
    const std::string path = folder + "AUTORUN.INF";
    const std::string text = MakeAutorunText(pageName);
    if (!CreateFolders(folder) || !WriteFileAtomically(path, text.data(), text.size())) {
        // Saved first, since putting the message together may change errno.
        const int error = errno;
        if (reporter)
            reporter->Warning("Error while creating autorun.inf: " + path + ": " +
                              (error ? std::strerror(error) : "cannot create the folder"));
        return 0;
    }
    if (writtenPath)
        *writtenPath = path;
    return 1;
}

// Puts the time between the base and the extension. "photo.jpg" with "Wed Jan  2 10:03:55 2008\n"
// becomes "photo_Wed_Jan__2_10_03_55_2008_.jpg": spaces, colons and the line end each turn into
// '_'. Without an extension the line end is the last character and is cut off instead, so "readme"
// becomes "readme_Wed_Jan__2_10_03_55_2008".
std::string RenameJolietClash(const std::string& original, const std::string& ctimeText)
{
    std::string name = original, base, extension;
    SplitClashName(name, base, extension);
    std::string tail = "_" + ctimeText + extension;
    while (!tail.empty() && static_cast<unsigned char>(tail.back()) <= 32)
        tail.pop_back();
    for (char& c : tail) {
        if (static_cast<unsigned char>(c) <= 32 || c == ':')
            c = '_';
    }
    return base + tail;
}

int AddFileToDiscTree(IsoImage* tree, IsoDir* parent, const std::string& name, const std::string& path)
{
    IsoNode* node = nullptr;
    int result = Disc().iso_tree_add_new_node(tree, parent, name.c_str(), path.c_str(), &node);
    // A second file of the same name in one folder is added under a name with the current time.
    // This is tried once; if the new name fails as well, the result is 0.
    if (result == static_cast<int>(ISO_NODE_NAME_NOT_UNIQUE)) {
        const std::string renamed = RenameJolietClash(name, CurrentCtimeText());
        result = Disc().iso_tree_add_new_node(tree, parent, renamed.c_str(), path.c_str(), &node);
    }
    return result >= 0 ? 1 : 0;
}

// Adds a folder and everything below it. With top set, the contents go straight into parent;
// otherwise a folder of the same name is made there first. An entry that fails turns the result to
// 0, but the rest is still added.
int AddFolderToDiscTree(const std::string& folder, IsoImage* tree, IsoDir* parent, bool top)
{
    std::string path = folder;
    // The name of a path that ends in a slash is empty, so "/out/player/" has to become
    // "/out/player" before filename() is asked. A lone "/" is kept.
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    IsoDir* into = parent;
    if (!top) {
        const std::string name = fs::path(path).filename().string();
        if (Disc().iso_tree_add_new_dir(parent, name.c_str(), &into) < 0)
            return 0;
    }
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error)
        return 0;
    // Folders are set aside and added after the files, so a folder's own files come before those
    // of its subfolders.
    std::vector<std::string> subfolders;
    int result = 1;
    for (const fs::directory_entry& entry : it) {
        if (entry.is_directory(error))
            subfolders.push_back(entry.path().string());
        else if (!AddFileToDiscTree(tree, into, entry.path().filename().string(), entry.path().string()))
            result = 0;
    }
    for (const std::string& sub : subfolders) {
        if (!AddFolderToDiscTree(sub, tree, into, false))
            result = 0;
    }
    return result;
}

// Puts the movie, its page and the page's player folder at the root of the disc, then the icon,
// the autorun file and, if asked for, the photos. The result is null when no tree could be
// started.
DiscTree BuildMovieDiscTree(JobReporter* reporter)
{
    IsoDir* root = nullptr;
    DiscTree tree = StartDiscTree(&root);
    if (!tree)
        return nullptr;
    CAppData* data = GetAppData();
    const std::string output = WithSlash(data->GetOutputFolder());
    AddFileToDiscTree(tree.get(), root, data->GetSwfName(), output + data->GetSwfName());
    // No player program goes on the disc: the movie's own page opens it.
    const std::string page = data->GetHtmlName().empty() ? std::string() : output + data->GetHtmlName();
    if (!page.empty())
        AddFileToDiscTree(tree.get(), root, data->GetHtmlName(), page);
    // The page plays the movie with the player published beside it.
    std::error_code ec;
    // The player folder keeps its name on the disc, as top is false, so the page finds it beside
    // itself just as in the output folder.
    if (!page.empty() && fs::is_directory(output + kPagePlayerFolder, ec))
        AddFolderToDiscTree(output + kPagePlayerFolder, tree.get(), root, false);
    AddSharedEntries(tree.get(), root, page, reporter);
    AddPhotosWhenAsked(tree.get(), root);
    return tree;
}

DiscTree BuildAdvancedDiscTree(JobReporter* reporter)
{
    IsoDir* root = nullptr;
    DiscTree tree = StartDiscTree(&root);
    if (!tree)
        return nullptr;
    CAppData* data = GetAppData();
    const std::string album = data->GetAlbumOutputFolder();
    // Added before the album's own files. Should the album hold a file with one of these names,
    // the album's copy is the one that gets renamed, and the disc keeps its working icon and
    // autorun file.
    AddSharedEntries(tree.get(), root, WithSlash(album) + data->GetHtmlName(), reporter);
    // With top set, the album's contents lie at the root of the disc, where the autorun file
    // expects the page.
    AddFolderToDiscTree(album, tree.get(), root, true);
    AddPhotosWhenAsked(tree.get(), root);
    return tree;
}

// Returns a speed in kB/s, or 65535 for as fast as possible, which the caller passes on to libburn
// as 0. A DVD-R with index 2 and a drive limit of 4000 looks up 5540 and gets 4000. An unlisted
// disc type or an unknown drive limit gives 1385, single DVD speed.
int ChooseWriteSpeed(int discType, int speedIndex, int maxWriteSpeed)
{
    static const int kCd[5] = {176, 353, 706, 1400, 65535};
    static const int kDvdMinus[5] = {1385, 2770, 5540, 11080, 65535};
    static const int kDvdPlus[5] = {3324, 3324, 5540, 11080, 65535};
    const int* table = nullptr;
    switch (discType) {
    case kDiscCdR:
    case kDiscCdRw: table = kCd; break;
    case kDiscDvdR:
    case kDiscDvdRw:
    case kDiscDvdRwSequential: table = kDvdMinus; break;
    case kDiscDvdPlusRw:
    case kDiscDvdPlusR: table = kDvdPlus; break;
    default: return 1385;
    }
    if (maxWriteSpeed <= 0)
        return 1385;
    // Brings any index into 0 to 4, negative ones too: 7 becomes 2, and -1 becomes 4, the fastest
    // entry.
    const int index = ((speedIndex % 5) + 5) % 5;
    int speed = table[index];
    // The value 65535 is a mark, not a speed, so it must not be lowered to the drive's limit.
    if (speed != 65535 && speed > maxWriteSpeed)
        speed = maxWriteSpeed;
    return speed;
}

// Maps the profile number that libburn reads from the drive to the program's disc types. Some
// profiles share a type, such as 0x11 and 0x15 for single and dual layer DVD-R. ChooseWriteSpeed
// and the choice of format messages depend on the result.
int DiscTypeFromProfile(int profile)
{
    switch (profile) {
    case 0x00: return kDiscUnknown;
    case 0x08: return kDiscCdRom;
    case 0x09: return kDiscCdR;
    case 0x0a: return kDiscCdRw;
    case 0x10: return kDiscDvdRom;
    case 0x11:
    case 0x15: return kDiscDvdR;
    case 0x12: return kDiscDvdRam;
    case 0x13: return kDiscDvdRw;
    case 0x14: return kDiscDvdRwSequential;
    case 0x1a: return kDiscDvdPlusRw;
    case 0x1b:
    case 0x2b: return kDiscDvdPlusR;
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43: return kDiscBd;
    case 0xffff: return kDiscImageFile;
    default: return kDiscOther;
    }
}

// Without this, a burn whose first percentage equals the last one of the burn before would not
// post it.
void ResetBurnProgress()
{
    g_rememberedPercent = -1;
}

// Turns a burn event into a message for the dialog, which may be null. Only the progress event
// uses done and total; the others post their message without values, and an unknown event posts
// nothing.
void BurnProgressCallback(MessageTarget* dialog, int event, std::uint64_t done, std::uint64_t total)
{
    unsigned message = 0;
    switch (event) {
    case kBurnEventWaitCacheBegin: message = WM_BURN_WAIT_CACHE_BEGIN; break;
    case kBurnEventWaitCacheEnd: message = WM_BURN_WAIT_CACHE_END; break;
    case kBurnEventSyncCacheBegin: message = WM_BURN_SYNC_CACHE_BEGIN; break;
    case kBurnEventSyncCacheEnd: message = WM_BURN_SYNC_CACHE_END; break;
    case kBurnEventFormatPlusRwBegin: message = WM_BURN_FORMAT_PLUSRW_BEGIN; break;
    case kBurnEventFormatPlusRwEnd: message = WM_BURN_FORMAT_PLUSRW_END; break;
    case kBurnEventFormatMinusRwBegin: message = WM_BURN_FORMAT_MINUSRW_BEGIN; break;
    case kBurnEventFormatMinusRwEnd: message = WM_BURN_FORMAT_MINUSRW_END; break;
    case kBurnEventPadding: message = WM_BURN_PADDING; break;
    case kBurnEventProgress: {
        if (total == 0)
            return;
        // 150 of 600 sectors gives 25. The polling brings many calls with the same percentage, and
        // the exchange returns the previous one, so a message goes out only when the number
        // changes.
        const int percent = static_cast<int>(done * 100 / total);
        if (g_rememberedPercent.exchange(percent) != percent && dialog)
            dialog->PostMessage(WM_BURN_WRITE_PROGRESS, static_cast<std::uintptr_t>(percent), 0);
        return;
    }
    default: return;
    }
    if (dialog)
        dialog->PostMessage(message, 0, 0);
}

// Burns with the options now stored in the application data.
int BurnDiscFromTree(MessageTarget* dialog, COpticalDriveManager* manager, IsoImage* tree)
{
    return BurnDiscFromTree(dialog, manager, tree, *GetAppData()->GetBurnOptions());
}

// Burns the tree to the selected drive and returns 0 when the write succeeded, else -1. The loop
// runs once: a break leaves at any step for the shared end, which releases what was obtained so
// far and tells the dialog. The tree stays the caller's.
int BurnDiscFromTree(MessageTarget* dialog, COpticalDriveManager* manager, IsoImage* tree, const BurnOptions& options,
                     JobReporter* reporter)
{
    int status = -1;
    burn_drive_info* infos = nullptr;
    burn_drive* drive = nullptr;
    const OpticalDeviceRecord* record = manager ? manager->GetSelectedDevice() : nullptr;
    do {
        if (!tree || !record) {
            SetError(reporter, "no tree or no recorder");
            break;
        }
        if (!IsBurningEngineStarted() && !InitBurningEngine()) {
            SetError(reporter, "burning engine not started");
            break;
        }
        if (Disc().burn_drive_scan_and_grab(&infos, const_cast<char*>(record->drive_name), 0) <= 0 || !infos) {
            SetError(reporter, "cannot open recorder");
            // Keeps the cleanup at the end from freeing a list that the failed call did not
            // deliver.
            infos = nullptr;
            break;
        }
        // The drive is held by this program from here on and has to be released at the end, on
        // failure too.
        drive = infos[0].drive;
        // Role 1 is a real optical drive; the other roles, such as an image file, are not held to
        // this test.
        if (infos[0].tao_block_types == 0 && Disc().burn_drive_get_drive_role(drive) == 1) {
            SetError(reporter, "recorder cannot write track at once");
            break;
        }
        const enum burn_disc_status discStatus = Disc().burn_disc_get_status(drive);
        if (discStatus == BURN_DISC_EMPTY || discStatus == BURN_DISC_UNREADY || discStatus == BURN_DISC_UNSUITABLE) {
            SetError(reporter, "unit not ready");
            break;
        }
        Disc().burn_drive_set_speed(drive, 0, 0);
        int profile = 0;
        char profileName[80] = {};
        Disc().burn_disc_get_profile(drive, &profile, profileName);
        const int discType = DiscTypeFromProfile(profile);
        const int maxWrite = Disc().burn_drive_get_write_speed(drive);
        // A copy, so changes made to the stored options during a long burn do not reach this one.
        const BurnOptions burn = options;
        const int speed = ChooseWriteSpeed(discType, burn.speed_index, maxWrite);
        Disc().burn_drive_set_speed(drive, 0, speed == 65535 ? 0 : speed);

        // Only a disc that holds data needs blanking; a blank one is written as it is.
        if (Disc().burn_disc_erasable(drive) && discStatus != BURN_DISC_BLANK) {
            if (dialog)
                dialog->PostMessage(WM_BURN_ERASE_BEGIN, 0, 0);
            // The 1 asks for a fast blanking, which does not overwrite the whole disc. The call
            // returns at once, so the wait below is needed before the status can be read.
            Disc().burn_disc_erase(drive, 1);
            WaitForDrive(drive, nullptr, discType);
            const bool blank = Disc().burn_disc_get_status(drive) == BURN_DISC_BLANK;
            if (dialog)
                dialog->PostMessage(blank ? WM_BURN_ERASE_OK : WM_BURN_ERASE_FAILED, 0, 0);
        }

        ResetBurnProgress();
        // The volume name field of an ISO 9660 image holds 32 characters. The publisher and
        // preparer fields are longer and take the whole label.
        const std::string volume = CutUtf8(burn.volume_label, 32);
        Disc().iso_image_set_volume_id(tree, volume.c_str());
        Disc().iso_image_set_volset_id(tree, volume.c_str());
        Disc().iso_image_set_publisher_id(tree, burn.volume_label.c_str());
        Disc().iso_image_set_data_preparer_id(tree, burn.volume_label.c_str());
        Disc().iso_image_set_application_id(tree, kApplicationId);

        IsoWriteOpts* writeOpts = nullptr;
        if (Disc().iso_write_opts_new(&writeOpts, 0) < 0) {
            SetError(reporter, "cannot make the image");
            break;
        }
        // Joliet carries the long names for Windows, Rock Ridge those for Unix systems.
        Disc().iso_write_opts_set_joliet(writeOpts, 1);
        Disc().iso_write_opts_set_rockridge(writeOpts, 1);
        ::burn_source* isoSource = nullptr;
        const int made = Disc().iso_image_create_burn_source(tree, writeOpts, &isoSource);
        // The same C structure, seen through two headers.
        burn::burn_source* source = reinterpret_cast<burn::burn_source*>(isoSource);
        // The options are needed only to create the source, so they are freed here, ahead of the
        // check, for both outcomes.
        Disc().iso_write_opts_free(writeOpts);
        if (made < 0 || !source) {
            SetError(reporter, "cannot make the image");
            break;
        }

        // libburn wants a disc that holds a session that holds a track; the track draws its data
        // from the image source, which produces the image while it is written, so no image file is
        // needed.
        burn_disc* disc = Disc().burn_disc_create();
        burn_session* session = Disc().burn_session_create();
        Disc().burn_disc_add_session(disc, session, BURN_POS_END);
        burn_track* track = Disc().burn_track_create();
        Disc().burn_track_define_data(track, 0, 0, 0, BURN_MODE1);
        Disc().burn_track_set_source(track, source);
        Disc().burn_session_add_track(session, track, BURN_POS_END);

        burn_write_opts* writeOptions = Disc().burn_write_opts_new(drive);
        // A test burn goes through the whole write with the laser off. It also skips the power
        // calibration, which would use up a little of the disc.
        Disc().burn_write_opts_set_perform_opc(writeOptions, burn.test_burn ? 0 : 1);
        Disc().burn_write_opts_set_simulate(writeOptions, burn.test_burn ? 1 : 0);
        Disc().burn_write_opts_set_underrun_proof(writeOptions, 1);
        // Not multi-session: the disc is closed after the track, unless only simulating.
        Disc().burn_write_opts_set_multi(writeOptions, 0);
        char reasons[BURN_REASONS_LEN] = {};
        // libburn picks the write mode that suits the drive and disc. If there is none, reasons
        // says why, and the code goes on to free the objects made above.
        if (Disc().burn_write_opts_auto_write_type(writeOptions, disc, reasons, 0) == BURN_WRITE_NONE) {
            SetError(reporter, std::string("no write mode: ") + reasons);
        } else {
            BurnStateWatcher watcher{dialog, reporter};
            // Returns as soon as the write has begun; WaitForDrive follows it to the end.
            Disc().burn_disc_write(writeOptions, disc);
            WaitForDrive(drive, &watcher, discType);
            // A cancelled write leaves the status at -1 but reports no error, since the user asked
            // for it.
            if (Disc().burn_drive_wrote_well(drive) && !watcher.cancelled) {
                // Brings the dialog to 100 percent even if the last poll came before the final
                // sectors. If 100 was already posted, the repeat is dropped.
                BurnProgressCallback(dialog, kBurnEventProgress, 1, 1);
                status = 0;
            } else if (!watcher.cancelled) {
                SetError(reporter, "write failed");
            }
        }
        Disc().burn_write_opts_free(writeOptions);
        Disc().burn_track_free(track);
        Disc().burn_session_free(session);
        Disc().burn_disc_free(disc);
        Disc().burn_source_free(source);
    } while (false);

    // Must come before the drive list is freed, because the drive belongs to that list. The second
    // argument ejects the disc after a successful burn and leaves it in the drive otherwise.
    if (drive)
        Disc().burn_drive_release(drive, status == 0 ? 1 : 0);
    if (infos)
        Disc().burn_drive_info_free(infos);
    // Sent on every way out, after the drive has been released. It carries no result; that is in
    // the return value and in what was reported.
    if (dialog)
        dialog->PostMessage(WM_BURN_FINISHED, 0, 0);
    return status;
}

// Builds the tree for the current theme mode and burns it, returning 0 or -1. The engine is
// started first because building the tree already needs the loaded libraries.
int RunDiscBurn(MessageTarget* dialog, COpticalDriveManager* manager, JobReporter* reporter)
{
    DiscTree tree;
    if (IsBurningEngineStarted() || InitBurningEngine())
        tree = GetAppData()->GetThemeMode() == 1 ? BuildAdvancedDiscTree(reporter) : BuildMovieDiscTree(reporter);
    if (!tree) {
        if (reporter)
            reporter->Error("The disc image could not be built.");
        // BurnDiscFromTree is not reached on this path, so the closing message is posted here;
        // either way the dialog gets it once.
        if (dialog)
            dialog->PostMessage(WM_BURN_FINISHED, 0, 0);
        return -1;
    }
    return BurnDiscFromTree(dialog, manager, tree.get(), *GetAppData()->GetBurnOptions(), reporter);
}
