/*
 * Completes a prepared Flash movie on a worker thread, saves it and writes its web page. Start
 * hands the movie to PublishThreadProc, which creates one BasicPublishRun; its Run calls Build for
 * the ordered steps and then cleans up. Only the run's own thread adds to the movie, while a pool
 * renders photos to files and an async job encodes the soundtrack. They share one cancel event,
 * set by a user's cancel and by a failure; m_failed tells the two apart. A step that returns false
 * ends the run without a page; one cut short by a cancel can still return true, so that the part
 * built is saved.
 */
#include "publish/core/BasicPublishThread.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "media/audio/BackgroundMusicJob.h"
#include "media/audio/MusicListDecoder.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Event.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/Messages.h"
#include "platform/core/PagePlayerFiles.h"
#include "platform/core/ProcessMemory.h"
#include "platform/imaging/RenderCache.h"
#include "publish/core/BasicMovie.h"
#include "publish/core/BasicMoviePage.h"
#include "publish/core/BasicMovieText.h"
#include "publish/core/OrderedRenderPool.h"
#include "publish/patcher/SwfPatcher.h"
#include "swf/writer/SWFBitmap.h"
#include "swf/writer/SWFInput.h"
#include "swf/writer/SWFMovieClip.h"
#include "swf/writer/SWFPrebuiltClip.h"
#include "swf/writer/SWFSoundStream.h"
#include "theme/step/BasicThemeTables.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>

#include <unistd.h>

namespace {

// Frame counts of SWF files and clips are 16-bit.
constexpr long long kMaxFrames = 65535;
constexpr const char* kSoundtrackName = "bkmusic.mp3";

// folder + prefix + n in four digits + ".jpg".
std::string Numbered(const std::string& folder, const char* prefix, int n)
{
    // Seven becomes 0007 and 12345 keeps its five digits, since the width is a minimum; 16 bytes
    // hold the longest int and its end mark.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return folder + prefix + digits + ".jpg";
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

std::string WithSlash(std::string folder)
{
    // An empty folder stays empty: a slash added to it would turn a relative path into one from
    // the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Holds the music job's progress until the run reaches its music step, so the bar does not show
// the soundtrack's progress while it still counts thumbnails; from then on passes it straight on.
class HeldProgressTarget : public MessageTarget {
public:
    explicit HeldProgressTarget(MessageTarget* target) : m_target(target) {}
    void PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        // The lock is kept during the forwarding call, so the held value that Release posts cannot
        // arrive after a newer one from the job's thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_target)
            return;
        // Before the release just the newest progress is kept, as each one replaces the last;
        // other messages are dropped.
        if (m_released)
            m_target->PostMessage(message, wParam, lParam);
        else if (message == WM_MP3ENCODE_PROGRESS)
            m_last = {wParam, lParam};
    }
    void PostMessageWith(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::any payload) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_target && m_released)
            m_target->PostMessageWith(message, wParam, lParam, std::move(payload));
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        if (m_target && m_last)
            m_target->PostMessage(WM_MP3ENCODE_PROGRESS, m_last->first, m_last->second);
    }

private:
    std::mutex m_mutex;
    MessageTarget* m_target;
    bool m_released = false;
    std::optional<std::pair<std::uintptr_t, std::intptr_t>> m_last;
};

class BasicPublishRun {
public:
    BasicPublishRun(CAppData& data, std::unique_ptr<CBasicMovie> built, Event& cancel, JobReporter& reporter)
        : m_data(data), m_built(std::move(built)), m_movie(m_built->movie), m_width(m_built->width),
          m_height(m_built->height), m_frameRate(m_built->frameRate), m_cancel(cancel), m_reporter(reporter),
          m_target(data.GetProgressTarget()), m_temp(WithSlash(data.GetTempFolder())),
          m_output(WithSlash(data.GetOutputFolder()))
    {
        // Null nodes are left out, so photo numbers have no gaps: if the second of three nodes is
        // null, the others are photos 0 and 1.
        if (CImageObj* list = data.GetImageObj())
            for (PhotoNodePtr& node : list->GetProjectPtrList())
                if (node)
                    m_photos.push_back(node.get());
    }

    JobOutcome Run();

private:
    void Post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
    {
        if (m_target)
            m_target->PostMessage(message, wParam, lParam);
    }
    // Set by the user's cancel and by a failure: either way nothing further starts.
    bool Cancelled() const { return m_cancel.IsSet(); }
    int Count() const { return int(m_photos.size()); }
    // Ends the run as failed: the message (when not empty) goes to the reporter, and the cancel
    // event is set so that the photo threads and the music job stop too.
    void Fail(const std::string& message);

    void Build();
    bool MakeFolder(const std::string& folder);
    bool AddPhotoVariables();
    bool AddDecorationClip();
    void CompleteRecord(_PHOTO_LIST_NODE& node, int sequence) const;
    bool ExportThumbnails();
    bool AddThumbnailStrip();
    bool StartMusic();
    bool FinishMusic();
    bool AddPhotoClips();
    void StartPhotoRendering();
    std::shared_ptr<SWFBitmap> LoadBitmap(const std::string& path, std::string& error) const;
    void FailPhoto(const std::string& made, const std::string& photo);
    void DeleteResizedPhotos() const;
    bool SaveMovie();
    void WritePage();

    CAppData& m_data;
    // Must stay declared before m_movie and the sizes, which are initialised from it in
    // declaration order.
    std::unique_ptr<CBasicMovie> m_built;
    SWFMovie& m_movie;
    // The movie goes before the page is written; its sizes stay.
    const int m_width, m_height, m_frameRate;
    Event& m_cancel;
    JobReporter& m_reporter;
    MessageTarget* m_target;
    const std::string m_temp;
    const std::string m_output;
    // Borrowed from the project's list, which must keep these nodes in place until the run ends.
    std::vector<_PHOTO_LIST_NODE*> m_photos;
    std::unique_ptr<COrderedRenderPool> m_photoPool;
    std::unique_ptr<HeldProgressTarget> m_musicProgress;
    // Declared after m_musicProgress, so it is destroyed first; the future of std::async waits in
    // its destructor, and the job can then no longer use that target.
    std::future<BackgroundMusicResult> m_music;
    int m_musicSeconds = 0;
    // Stays true when a cancel kept the job from starting, so FinishMusic has to ask
    // m_music.valid() before it waits.
    bool m_musicRequested = false;
    bool m_failed = false;
};

void BasicPublishRun::Fail(const std::string& message)
{
    if (!message.empty())
        m_reporter.Error(message);
    m_failed = true;
    m_cancel.Set();
}

bool BasicPublishRun::MakeFolder(const std::string& folder)
{
    std::error_code ec;
    // The return value of create_directories is false for a folder that already exists, so the
    // error code and the check after it decide instead.
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec))
        return true;
    Fail("Cannot create the folder " + Quoted(folder) + ": " + (ec ? ec.message() : "a file has its name") + ".");
    return false;
}

bool BasicPublishRun::AddPhotoVariables()
{
    using Line = std::function<std::string(const _PHOTO_LIST_NODE&, int)>;
    const std::string images = "images";
    const Line writers[] = {
        [](const _PHOTO_LIST_NODE& p, int n) { return MakePhotoTextVariable("_global.title", n, p.title); },
        [](const _PHOTO_LIST_NODE& p, int n) { return MakePhotoTextVariable("_global.desc", n, p.description); },
        [](const _PHOTO_LIST_NODE& p, int n) { return MakePhotoTextVariable("_global.url", n, p.link); },
        [](const _PHOTO_LIST_NODE& p, int n) {
            return MakePhotoNumberVariable("_global.trans_id", n, p.transition_effect);
        },
        [this](const _PHOTO_LIST_NODE& p, int n) {
            int transition = 0, show = 0;
            m_data.GetEffectiveDurations(p, transition, show);
            return MakePhotoNumberVariable("_global.trans", n, transition);
        },
        [this](const _PHOTO_LIST_NODE& p, int n) {
            int transition = 0, show = 0;
            m_data.GetEffectiveDurations(p, transition, show);
            return MakePhotoNumberVariable("_global.show", n, show);
        },
        [&images](const _PHOTO_LIST_NODE&, int n) { return MakePhotoFileVariable(n, images); },
    };
    // One kind is written for every photo before the next kind begins: two photos with texts give
    // title_0, title_1, desc_0, desc_1 and so on. Each line is compiled separately.
    for (const Line& writer : writers) {
        for (int n = 0; n < Count(); ++n) {
            // This leaves just the inner loop, but the event stays set, so the later writers stop
            // at their first photo too. The result is still true, as a cancel is no failure.
            if (Cancelled())
                break;
            const std::string line = writer(*m_photos[std::size_t(n)], n);
            std::string error;
            if (!line.empty() && !AddMovieAction(m_movie, line, error)) {
                Fail("The slideshow's texts could not be compiled: " + error);
                return false;
            }
        }
    }
    return true;
}

bool BasicPublishRun::AddDecorationClip()
{
    const int index = DecorationIndex(m_data.GetDecorationId());
    // Zero or a negative index means no decoration, and the check also keeps the table from being
    // read before its start.
    if (index <= 0)
        return true;
    const DecorationRecord& row = kDecorationRecords[index];
    std::string error;
    std::shared_ptr<SWFPrebuiltClip> decoration = LoadFrameClip(row.decorateClip, error);
    if (!decoration) {
        Fail(error);
        return false;
    }
    auto holder = std::make_shared<SWFMovieClip>();
    SWFDisplayItem inner = holder->Add(decoration);
    inner.MoveTo(0, 0);
    inner.MultColor(1.0, 1.0, 1.0, row.alpha);
    holder->NextFrame();
    SWFDisplayItem item = m_movie.Add(holder);
    item.SetName("decoration_mc");
    item.Move(0, 0);
    item.SetDepth(kBasicDecorationDepth);
    return true;
}

// Const refers to the run; the project's node is written. With a thumbnail strip this runs twice
// for a photo, first on the run's thread and later on a pool thread, but not on both at once,
// since the strip is finished before StartPhotoRendering.
void BasicPublishRun::CompleteRecord(_PHOTO_LIST_NODE& node, int sequence) const
{
    node.frame_rate = m_frameRate;
    node.output_width = m_data.GetPhotoWidth();
    node.output_height = m_data.GetPhotoHeight();
    node.background_color = m_data.GetBackgroundColor();
    node.sequence_index = sequence;
}

std::shared_ptr<SWFBitmap> BasicPublishRun::LoadBitmap(const std::string& path, std::string& error) const
{
    SWFInput input;
    if (!SWFInput::FromFile(path, input, error))
        return nullptr;
    return SWFBitmap::FromInput(input, error);
}

// Rendering reports just success or failure, so the photo is examined afterwards to find a reason.
// A missing file would also fail the access check, so it is asked about first.
void BasicPublishRun::FailPhoto(const std::string& made, const std::string& photo)
{
    std::error_code ec;
    const char* why = !std::filesystem::is_regular_file(photo, ec) ? "the photo is missing."
                      : ::access(photo.c_str(), R_OK) != 0
                          ? "the photo cannot be read."
                          : "the photo is no picture this program reads, or the file cannot be written.";
    Fail("Cannot make " + Quoted(made) + " from the photo " + Quoted(photo) + ": " + why);
}

bool BasicPublishRun::ExportThumbnails()
{
    int width = 0, height = 0;
    m_data.GetThumbnailSize(width, height);
    const int quality = m_data.GetJpegQuality();
    const int scale = m_data.m_settings.nThumbScale;
    const auto colour = std::uint32_t(m_data.m_settings.nThumbBkColor);
    // The pool's threads read copies, so the project's records stay untouched here. The copies and
    // the sizes are declared before the pool, which refers to them and therefore has to be
    // destroyed first.
    std::vector<_PHOTO_LIST_NODE> copies;
    for (const _PHOTO_LIST_NODE* node : m_photos)
        copies.push_back(*node);
    COrderedRenderPool pool(
        Count(), COrderedRenderPool::AvailableThreads(),
        [&](int i) {
            return CImageObj::SaveNodeToFile(copies[std::size_t(i)], Numbered(m_temp, "thumbnail_", i), width, height,
                                             quality, scale, colour) >= 0;
        },
        [this] { return Cancelled(); });
    for (int i = 0; i < Count(); ++i) {
        if (Cancelled())
            break;
        // A thumbnail that was never started belongs to a cancel; one that failed, to the photo.
        if (!pool.Wait(i) && !Cancelled()) {
            FailPhoto(Numbered(m_temp, "thumbnail_", i), copies[std::size_t(i)].path);
            return false;
        }
        Post(WM_PUBLISH_THUMBNAIL_PROGRESS, std::uintptr_t(i), Count());
    }
    return true;
}

bool BasicPublishRun::AddThumbnailStrip()
{
    if (!ExportThumbnails())
        return false;
    auto strip = std::make_shared<SWFMovieClip>();
    int i = 0;
    for (_PHOTO_LIST_NODE* node : m_photos) {
        if (Cancelled())
            break;
        CompleteRecord(*node, i);
        auto thumbnail = std::make_shared<SWFMovieClip>();
        const std::string path = Numbered(m_temp, "thumbnail_", node->sequence_index);
        std::string error;
        std::shared_ptr<SWFBitmap> bitmap = LoadBitmap(path, error);
        if (!bitmap) {
            Fail("Cannot put the thumbnail " + Quoted(path) + " of the photo " + Quoted(node->path) +
                 " into the movie: " + error);
            return false;
        }
        thumbnail->Add(bitmap).MoveTo(0, 0);
        thumbnail->NextFrame();
        SWFDisplayItem item = strip->Add(thumbnail);
        // File names count from 0, clip names and depths from 1: the first photo's
        // thumbnail_0000.jpg becomes thumbnail_1 at depth 1.
        ++i;
        item.SetName("thumbnail_" + std::to_string(i));
        item.SetDepth(std::uint16_t(i));
        item.MoveTo(0, 0);
        Post(WM_PUBLISH_PROGRESS, std::uintptr_t(i), Count());
    }
    strip->NextFrame();
    SWFDisplayItem item = m_movie.Add(strip);
    // Starts at the right edge of the stage, so a movie 640 wide has its strip at x 640, just out
    // of view.
    item.MoveTo(m_width, 0);
    item.SetName("thumbnail");
    return true;
}

void BasicPublishRun::StartPhotoRendering()
{
    // These values are read once and captured by value, because the pool's threads go on using
    // them after this function has returned.
    const int width = m_data.GetPhotoWidth(), height = m_data.GetPhotoHeight();
    const int quality = m_data.GetJpegQuality();
    const int scale = m_data.m_settings.nImageScale;
    const auto colour = std::uint32_t(m_data.m_settings.nImageBkColor);
    m_photoPool = std::make_unique<COrderedRenderPool>(
        Count(), COrderedRenderPool::AvailableThreads(),
        [this, width, height, quality, scale, colour](int n) {
            // Each record is completed and read by the one thread that renders it; the
            // consumer reads it only after the pool reported it.
            _PHOTO_LIST_NODE& node = *m_photos[std::size_t(n)];
            CompleteRecord(node, n);
            return CImageObj::SaveNodeToFile(node, Numbered(m_temp, "resized_", n), width, height, quality, scale,
                                             colour) >= 0;
        },
        [this] { return Cancelled(); });
}

bool BasicPublishRun::StartMusic()
{
    const std::vector<std::string>& music = *m_data.GetMusicList();
    if (music.empty())
        return true;
    m_musicRequested = true;
    const bool truncate = m_data.GetTruncateMusic() != 0;
    if (truncate) {
        m_musicSeconds = m_data.GetTotalDuration();
    } else {
        CMusicListDecoder probe;
        for (const std::string& file : music) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec))
                probe.AddFile(file);
        }
        m_musicSeconds = probe.GetTotalDuration();
    }
    // Widened before the multiplication, so it cannot overflow an int. At 25 frames per second
    // 2621 seconds need 65525 frames and pass, while 2622 need 65550 and are refused.
    const long long frames = (long long)m_frameRate * m_musicSeconds;
    if (frames > kMaxFrames) {
        Fail(FormatText("The background music is too long for one Flash movie: %d seconds at %d frames per second "
                        "need %lld frames, and a movie can hold at most %lld.\n\nShorten the music list, lower the "
                        "frame rate, or let the music end with the slideshow.",
                        m_musicSeconds, m_frameRate, frames, kMaxFrames));
        return false;
    }
    if (Cancelled())
        return true;
    BackgroundMusicSettings settings;
    settings.files = music;
    settings.truncateMusic = truncate;
    settings.showSeconds = m_musicSeconds;
    settings.sampleRate = SwfSoundSampleRate(m_data.GetSampleRate());
    settings.channels = m_data.GetStereo() ? 2 : 1;
    settings.bitrate = m_data.GetBitrate();
    settings.outputPath = m_temp + kSoundtrackName;
    std::error_code ec;
    std::filesystem::remove(settings.outputPath, ec); // an old soundtrack must not stand in for this one
    m_musicProgress = std::make_unique<HeldProgressTarget>(m_target);
    // The soundtrack is made while the photos render; the run waits for it at its music step.
    m_music = std::async(std::launch::async, [settings, this] {
        return RunBackgroundMusicJob(settings, &m_cancel, m_musicProgress.get(), {}, &m_reporter);
    });
    return true;
}

bool BasicPublishRun::FinishMusic()
{
    if (!m_musicRequested)
        return true;
    // A run cancelled before this step goes on to save what it built, without music.
    const bool cancelledBefore = Cancelled();
    Post(WM_PUBLISH_MUSIC_STEP, 0, 0);
    // Decided by the value read before the message was posted. Waiting still matters here: the job
    // can use m_musicProgress and its output file until it returns.
    if (cancelledBefore) {
        if (m_music.valid())
            m_music.wait();
        return true;
    }
    m_musicProgress->Release();
    // Blocks until the job ends and leaves m_music invalid, so Run does not wait for it again. The
    // future is valid here, because StartMusic skips the job only when the cancel event is already
    // set, and that case returned above.
    const BackgroundMusicResult result = m_music.get();
    if (result == BackgroundMusicResult::Cancelled)
        return false; // a cancel while the music is made ends the run without a movie
    const std::string soundtrack = m_temp + kSoundtrackName;
    if (result != BackgroundMusicResult::Done) {
        Fail(FormatLangString(181, soundtrack.c_str()));
        return false;
    }
    std::string error;
    SWFInput input;
    std::shared_ptr<SWFSoundStream> stream;
    if (SWFInput::FromFile(soundtrack, input, error))
        stream = SWFSoundStream::FromInput(input, error);
    if (!stream) {
        Fail("Cannot put the soundtrack " + Quoted(soundtrack) + " into the movie: " + error);
        return false;
    }
    m_movie.SetSoundStream(stream);
    auto clip = std::make_shared<SWFMovieClip>();
    clip->SetSoundStream(stream, m_frameRate);
    // The clip gets one frame for each movie frame of music: 25 frames per second and 60 seconds
    // make 1500. StartMusic has already kept this number within the 16-bit limit.
    const long long frames = (long long)m_frameRate * m_musicSeconds;
    for (long long f = 0; f < frames; ++f)
        clip->NextFrame();
    m_movie.Add(clip).SetName("music_mc");
    return true;
}

bool BasicPublishRun::AddPhotoClips()
{
    for (int n = 0; n < Count(); ++n) {
        if (Cancelled())
            break;
        const std::string resized = Numbered(m_temp, "resized_", n);
        const std::string& photo = m_photos[std::size_t(n)]->path;
        // Blocks until the pool has an answer for this photo, so clips join the movie in list
        // order whatever order the threads finish in.
        if (!m_photoPool->Wait(n)) {
            if (Cancelled())
                break; // never started: the user cancelled
            FailPhoto(resized, photo);
            return false;
        }
        std::string error;
        std::shared_ptr<SWFBitmap> bitmap = LoadBitmap(resized, error);
        if (!bitmap) {
            Fail("Cannot put " + Quoted(resized) + " of the photo " + Quoted(photo) + " into the movie: " + error);
            return false;
        }
        auto clip = std::make_shared<SWFMovieClip>();
        clip->Add(bitmap).MoveTo(0, 0);
        clip->NextFrame();
        SWFDisplayItem item = m_movie.Add(clip);
        if (!item.IsValid()) {
            Fail("The movie has no room left for the photo " + Quoted(photo) + ": it holds " + std::to_string(n) +
                 " photos at most.");
            return false;
        }
        item.SetName("mc_" + std::to_string(n));
        // Placed at the bottom right corner of the stage, so nothing of the photo shows until it
        // is moved.
        item.MoveTo(m_width, m_height);
        m_movie.NextFrame();
        Post(WM_PUBLISH_PROGRESS, std::uintptr_t(n + 1), Count());
    }
    // Also reached after a cancel, so the pool is stopped before the movie is saved.
    m_photoPool->Stop();
    return true;
}

// Goes through every number, made or not, as removing a missing file is no error. The pool must
// have stopped before this, or a thread could write a file again behind it.
void BasicPublishRun::DeleteResizedPhotos() const
{
    for (int n = 0; n < Count(); ++n) {
        std::error_code ec;
        std::filesystem::remove(Numbered(m_temp, "resized_", n), ec);
    }
}

bool BasicPublishRun::SaveMovie()
{
    Post(WM_PUBLISH_SAVING, 0, 0);
    const std::string path = m_output + m_data.GetSwfName();
    m_movie.SetCompression(-1);
    std::string error;
    const bool saved = m_movie.Save(path, error);
    // Frees the movie whether or not the save worked. From here on m_movie refers to nothing and
    // must not be used.
    m_built.reset();
    if (!saved) {
        Fail("The Flash file " + Quoted(path) + " could not be saved: " + error);
        return false;
    }
    if (!CSwfPatcher::PatchFile(path)) {
        Fail("The Flash file " + Quoted(path) + " could not be allowed to load its files from the network.");
        return false;
    }
    return true;
}

// The movie has already been saved, so a failure here makes the run count as failed but leaves the
// movie in the output folder.
void BasicPublishRun::WritePage()
{
    BasicMoviePageValues values;
    values.title = m_data.GetTitle();
    values.swfName = m_data.GetSwfName();
    values.width = m_width;
    values.height = m_height;
    // The theme number is converted and stored back into the project first, because the colour is
    // looked up with the stored number.
    m_data.SetThemeId(BasicThemeIndex(m_data.GetThemeId()));
    values.pageColour = BasicThemeRow(m_data.GetThemeId()).pageColour;
    const std::string page = MakeBasicMoviePage(values);
    const std::string path = m_output + m_data.GetHtmlName();
    // The player goes beside the page, as it does for the template albums; a page without it
    // plays nothing.
    if (!CopyPlayerFiles(m_output)) {
        Fail("The player's files could not be copied into " + Quoted(m_output + kPagePlayerFolder) + ".");
        return;
    }
    if (!WriteFileAtomically(path, page.data(), page.size()))
        Fail("The web page " + Quoted(path) + " could not be written: " + std::strerror(errno) + ".");
}

void BasicPublishRun::Build()
{
    if (!MakeFolder(m_temp) || !MakeFolder(m_output))
        return;
    Post(WM_PUBLISH_IMAGE_STEP, 0, Count());
    if (!AddPhotoVariables() || !AddDecorationClip() || !StartMusic())
        return;
    if (m_data.GetThemeThumbnails() != 0 && !AddThumbnailStrip())
        return;
    // Started before the wait for the music, so photos can render while the soundtrack is still
    // being encoded. The strip's own pool has been destroyed by now, so the two pools do not
    // overlap.
    StartPhotoRendering();
    if (!FinishMusic())
        return;
    Post(WM_PUBLISH_IMAGE_STEP, 0, Count());
    if (!AddPhotoClips())
        return;
    m_photoPool.reset();
    // Each photo has ended one frame, and two more follow: ten photos make twelve calls in all.
    m_movie.NextFrame();
    m_movie.NextFrame();
    // A cancel saves what was built so far; a failure saves nothing.
    if (SaveMovie())
        WritePage();
}

JobOutcome BasicPublishRun::Run()
{
    // Photos and thumbnails made before from the same inputs are taken from the temporary folder.
    CRenderCache::SetInsideTemporaryFolder(m_temp);
    Build();
    // Whatever ended the run, its helpers end before the work files go.
    if (m_photoPool)
        m_photoPool->Stop();
    m_photoPool.reset();
    if (m_music.valid())
        m_music.wait();
    DeleteResizedPhotos();
    // Failure is asked first, because Fail sets the cancel event as well and would otherwise look
    // like a user's cancel.
    const JobOutcome outcome = m_failed ? JobOutcome::kFailed : Cancelled() ? JobOutcome::kStopped : JobOutcome::kDone;
    Post(outcome == JobOutcome::kDone ? WM_PUBLISH_DONE : WM_PUBLISH_STOPPED, 0, 0);
    return outcome;
}

} // namespace

// Picks a step by threshold: 48000 gives 44100, 32000 gives 22050, and 8000 is raised to 11025.
int SwfSoundSampleRate(int sampleRate)
{
    if (sampleRate >= 44100)
        return 44100;
    if (sampleRate >= 22050)
        return 22050;
    return 11025;
}

JobOutcome PublishThreadProc(CAppData* data, std::unique_ptr<CBasicMovie> movie, JobReporter& reporter)
{
    if (!data || !movie) {
        reporter.Error("The slideshow could not be published: its movie was not set up.");
        return JobOutcome::kFailed;
    }
    Event ownCancel;
    // Without an event in the data the run gets one of its own, as a failure needs it to stop the
    // pool and the music job.
    Event* cancel = data->GetCancelEvent() ? data->GetCancelEvent() : &ownCancel;
    JobOutcome outcome = JobOutcome::kFailed;
    {
        // The inner block destroys the run and what is left of its movie before ReleaseFreeMemory,
        // so that their memory is already free by then.
        BasicPublishRun run(*data, std::move(movie), *cancel, reporter);
        outcome = run.Run();
    }
    ReleaseFreeMemory();
    return outcome;
}

void CBasicPublishThread::Start(CAppData* data, std::unique_ptr<CBasicMovie> movie, JobReporter* reporter)
{
    // Assigning to a thread that is still joinable would end the program, so an earlier run is
    // waited for; Start can therefore block.
    Join();
    JobReporter& told = reporter ? *reporter : JobReporter::None();
    // The captured reference is bound to the reporter itself, not to the local name. The data is
    // held as a bare pointer and must outlive the run.
    m_thread = std::thread([this, data, &told, built = std::move(movie)]() mutable {
        m_outcome = PublishThreadProc(data, std::move(built), told);
    });
}

void CBasicPublishThread::Join()
{
    // Does nothing before the first Start or on a second call. The run's own thread must not call
    // it, as it would wait for itself.
    if (m_thread.joinable())
        m_thread.join();
}
