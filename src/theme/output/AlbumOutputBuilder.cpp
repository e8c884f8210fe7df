/*
 * Builds an album's output folder on a background thread: music, movie and pages, fixed files,
 * pictures and last the parameter file. Start copies the job and launches ThreadProc, which runs
 * the steps in order and asks the stop event between them. A step that fails goes through Fail,
 * which sets that same event, so one check ends the run for either cause. The outcome is settled
 * before the done event is set and the final message is posted. After the run, TakeRemainingImages
 * hands out the photos a preview left unrendered, and PackOutputToZip archives the folder.
 */
#include "theme/output/AlbumOutputBuilder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "app/core/AppData.h"
#include "app/core/Utilities.h"
#include "app/core/XmlElement.h"
#include "app/core/XmlWriter.h"
#include "media/audio/BackgroundMusicJob.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Event.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/Messages.h"
#include "platform/core/PendingFiles.h"
#include "platform/core/UsableCores.h"
#include "platform/core/JobReporter.h"
#include "platform/imaging/ImageObj.h"
#include "platform/imaging/RenderCache.h"
#include "theme/pages/PublishedPage.h"
#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateManager.h"
#include "theme/pages/ZipArchiveWriter.h"

namespace fs = std::filesystem;

namespace {

// Root element of the flash parameter file; the movie reads its children.
const char* const kParameterRoot = "slideshow";

// ": " and the cause of the last failed system call, for a message that says why.
std::string Because()
{
    // Reads errno at the moment of the call, so it belongs right behind the failed operation;
    // another library call in between may replace the value.
    return std::string(": ") + std::strerror(errno) + ".";
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

std::string WithSlash(std::string folder)
{
    // An empty folder stays empty. Adding the slash would turn it into "/", the root of the file
    // system.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

CAlbumOutputBuilder::~CAlbumOutputBuilder()
{
    // Destroying a thread that is still joinable would end the program. The stop event is set
    // first, so the wait lasts until the run's next check and not until the whole album is built.
    if (m_thread.joinable()) {
        if (m_job.stopEvent)
            m_job.stopEvent->Set();
        m_thread.join();
    }
}

int CAlbumOutputBuilder::Start(const CAlbumOutputJob& job)
{
    // The events and both model pointers are used later without a null test, so a job that lacks
    // one is refused here. The notify target and the reporter may be null.
    if (!job.appData || !job.manager || job.outputFolder.empty() || !job.stopEvent || !job.doneEvent)
        return 0;
    // Waits for an earlier run before its job and photo list are replaced, because that thread
    // still reads them. The wait does not ask the earlier run to stop.
    Join();
    m_job = job;
    m_preparedFolder.clear();
    m_photos.clear();
    m_rendered = 0;
    m_thread = std::thread(&CAlbumOutputBuilder::ThreadProc, this);
    return 1;
}

void CAlbumOutputBuilder::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CAlbumOutputBuilder::ThreadProc()
{
    m_failed = false;
    CRenderCache::SetInsideTemporaryFolder(m_job.appData->GetTempFolder());
    PrepareOutputFolder();
    if (!CreateDirectoryTree(m_preparedFolder))
        Fail("Cannot create the output folder " + Quoted(m_preparedFolder) + Because());
    else
        RunSteps();
    // Marks exist when a preview put off part of its pictures. They are cleared on success, stop
    // and failure alike, so a run that ends early leaves none of its own behind.
    if (m_markedPending) {
        // The owner takes over the marks when it renders the rest.
        ClearFolderPending(m_preparedFolder + "slides/");
        ClearFolderPending(m_preparedFolder + "thumbs/");
        m_markedPending = false;
    }
    ReleaseFreeMemory();
    // A failure sets the stop event too (the music jobs share it), so it is asked first.
    m_outcome = m_failed ? JobOutcome::kFailed : IsStopRequested() ? JobOutcome::kStopped : JobOutcome::kDone;
    // The outcome is stored before this, so whoever waits on the event finds it settled. The
    // thread itself still has a message to post and must be joined separately.
    m_job.doneEvent->Set();
    // A failed run sends the same message as a stopped one; m_outcome tells the two apart.
    Post(m_outcome == JobOutcome::kDone ? WM_PUBLISH_DONE : WM_PUBLISH_STOPPED, 0, 0);
}

void CAlbumOutputBuilder::PrepareOutputFolder()
{
    std::string folder = WithSlash(m_job.outputFolder);
    // The steps write below this cleaned copy of the path, while m_job.outputFolder keeps the text
    // the caller gave.
    SanitizePath(folder, '-', true);
    m_preparedFolder = folder;
}

bool CAlbumOutputBuilder::IsStopRequested() const
{
    return m_job.stopEvent->IsSet();
}

void CAlbumOutputBuilder::Post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) const
{
    if (m_job.notify)
        m_job.notify->PostMessage(message, wParam, lParam);
}

void CAlbumOutputBuilder::Fail(const std::string& message)
{
    // An empty message means that the cause has been reported already, as EncodeMusic does after
    // the music job; the run is marked failed all the same.
    if (!message.empty())
        Reporter().Error(message);
    m_failed = true;
    // Setting the shared stop event ends the other image workers and the remaining steps at their
    // next check.
    m_job.stopEvent->Set();
}

JobReporter& CAlbumOutputBuilder::Reporter() const
{
    return m_job.reporter ? *m_job.reporter : JobReporter::None();
}

// Tests the paths the template names for reading and writing before the first step runs, so a
// refused template has nothing copied or generated from it. The first bad path fails the run and
// ends the check.
bool CAlbumOutputBuilder::CheckTemplatePaths()
{
    CThemeTemplateManager& manager = *m_job.manager;
    const CThemeTemplateItem_Root& root = manager.GetRoot();
    const std::string templateFolder = manager.GetTemplateFolderPath();
    // Returns false in every case, so that a check can report and leave in one statement.
    auto refuse = [this](const char* item, const std::string& path) {
        Fail("The template's item \"" + std::string(item) + "\" points outside its folders (" + Quoted(path) +
             "); the template is not used.");
        return false;
    };
    // What the template reads: its page templates from its own folder, the rest from the
    // program's data.
    if (!templateFolder.empty() && !IsInsideProgramData(templateFolder))
        return refuse("folder", templateFolder);
    // An empty item means the template does not use that file, so it is skipped rather than
    // refused.
    if (!root.GetHttFile().empty() && !IsPathInside(manager.GetHttFilePath(), templateFolder))
        return refuse("htt_file", root.GetHttFile());
    if (!root.GetSwfFile().empty() && !IsInsideProgramData(manager.GetTemplateSwfPath()))
        return refuse("swf_file", manager.GetTemplateSwfPath());
    if (!root.GetAuxHttFile().empty() && !IsInsideProgramData(root.GetAuxHttPath()))
        return refuse("aux_htt_file", root.GetAuxHttPath());
    for (int i = 0; i < root.GetFixedFileCount(); ++i)
        if (!IsInsideProgramData(root.GetFixedFilePath(i)))
            return refuse("fixed_file", root.GetFixedFilePath(i));
    // What the run writes: only inside the output folder.
    const std::string resFolder = WithSlash(m_preparedFolder + root.GetOutputResFolder());
    // The movie and page names fall back just as they do in WritePages. Both places must choose
    // alike, or the path tested here would not be the path written.
    const std::string movieName = root.GetOutputSwfName().empty() ? root.GetSwfFile() : root.GetOutputSwfName();
    const std::string page = root.GetOutputHtmlName().empty() ? root.GetHtmlFile() : root.GetOutputHtmlName();
    // Pairs the item name shown in the message with the path it leads to. The music file is tested
    // as well as its folder, because a file name with ".." parts could lead back out of a folder
    // that passed.
    const std::pair<const char*, std::string> outputs[] = {
        {"output_res_folder", resFolder},
        {"output_res_folder", resFolder + root.GetMusicFileName()},
        {"swf_file", m_preparedFolder + movieName},
        {"html_file", m_preparedFolder + page},
        {"aux_html_file", m_preparedFolder + root.GetAuxHtmlFile()},
        {"xml_config_file", m_preparedFolder + root.GetXmlConfigFile()},
    };
    for (const auto& [item, path] : outputs)
        if (!IsPathInside(path, m_preparedFolder))
            return refuse(item, path);
    return true;
}

void CAlbumOutputBuilder::RunSteps()
{
    if (IsStopRequested() || !CheckTemplatePaths())
        return;
    // A preview with neither the music nor the images flag skips the costly steps: it copies the
    // movie and the fixed files and writes the parameter file.
    if (m_job.publish || (m_job.preview && (m_job.music || m_job.images)))
        EncodeMusic();
    if (IsStopRequested())
        return;
    WritePages();
    if (IsStopRequested())
        return;
    CopyFixedFiles();
    if (IsStopRequested())
        return;
    if (m_job.images || m_job.publish)
        WriteImages();
    if (IsStopRequested())
        return;
    // Comes last, so a run stopped or failed in an earlier step does not write a parameter file.
    WriteFlashParametersXml();
}

void CAlbumOutputBuilder::EncodeMusic()
{
    CAppData& app = *m_job.appData;
    const std::vector<std::string>& music = *app.GetMusicList();
    // Without music the step leaves before it posts its message or creates the resource folder.
    if (music.empty())
        return;
    Post(WM_PUBLISH_MUSIC_STEP, 0, 0);

    const CThemeTemplateItem_Root& root = m_job.manager->GetRoot();
    const std::string folder = WithSlash(m_preparedFolder + root.GetOutputResFolder());
    // CopyFixedFiles creates this folder too, but it runs later and the soundtrack needs it now.
    if (!CreateDirectoryTree(folder)) {
        Fail("Cannot create the folder " + Quoted(folder) + Because());
        return;
    }

    BackgroundMusicSettings settings;
    settings.files = music;
    settings.truncateMusic = app.GetTruncateMusic() != 0;
    settings.showSeconds = app.GetTotalDuration();
    settings.sampleRate = app.GetSampleRate();
    settings.channels = app.GetStereo() ? 2 : 1;
    settings.bitrate = app.GetBitrate();
    settings.outputPath = folder + root.GetMusicFileName();
    // Music files that are missing or yield no sound leave the album silent; a soundtrack that
    // cannot be written fails the run (the music job has said why).
    if (RunBackgroundMusicJob(settings, m_job.stopEvent, m_job.notify, {}, &Reporter()) ==
        BackgroundMusicResult::Failed)
        Fail(std::string());
}

void CAlbumOutputBuilder::WritePages()
{
    CThemeTemplateManager& manager = *m_job.manager;
    const CThemeTemplateItem_Root& root = manager.GetRoot();

    const std::string movie = manager.GetTemplateSwfPath();
    const std::string movieName = root.GetOutputSwfName().empty() ? root.GetSwfFile() : root.GetOutputSwfName();
    // The movie is required in a preview as well as in a full run; without it there is nothing to
    // play, so the run fails.
    if (movie.empty() || !IsRegularFile(movie)) {
        Fail("The template's movie " + Quoted(movie) + " is missing.");
        return;
    }
    if (!CopyFileAtomically(movie, m_preparedFolder + movieName)) {
        Fail("Cannot write the movie " + Quoted(m_preparedFolder + movieName) + Because());
        return;
    }

    // A preview needs the movie alone, so no player files are copied and no HTML page is
    // generated.
    if (m_job.preview)
        return;
    // Works on a copy, so the temporary folder and title of this run do not stay behind in
    // m_pageSettings.
    PageTemplateSettings settings = m_pageSettings;
    settings.temp_folder = WithSlash(m_job.appData->GetTempFolder());
    // The second pass of the auxiliary page writes there.
    if (!CreateDirectoryTree(settings.temp_folder)) {
        Fail("Cannot create the folder " + Quoted(settings.temp_folder) + Because());
        return;
    }
    // The page names the album as the movie's opening card does: the template's heading when
    // the user gave one, else the album's title.
    const CThemeTemplateItem* heading = root.GetWellKnownItem(9010);
    settings.album_title =
        heading && !heading->GetValueText().empty() ? heading->GetValueText() : m_job.appData->GetTitle();
    // Browsers have no Flash plug-in: the pages bring the player along.
    settings.with_player = true;
    if (!CopyPlayerFiles(m_preparedFolder)) {
        Fail("Cannot copy the player's files into " + Quoted(m_preparedFolder + kPagePlayerFolder) + ".");
        return;
    }
    const std::string page = root.GetOutputHtmlName().empty() ? root.GetHtmlFile() : root.GetOutputHtmlName();
    if (!root.GetHttFile().empty()) {
        CPageTemplateEngine engine(manager, settings);
        // Mode -1 marks a page made in a single pass, unlike the auxiliary page below with its
        // modes 0 and 1.
        if (!GeneratePage(engine, manager.GetHttFilePath(), m_preparedFolder + page, -1))
            return;
    }
    if (!root.GetAuxHttFile().empty()) {
        // One engine for both passes: the second sees what the first left behind.
        CPageTemplateEngine engine(manager, settings);
        const std::string auxPage = m_preparedFolder + root.GetAuxHtmlFile();
        // The order matters, and || skips the second pass when the first fails. Pass 0 writes the
        // page in the output folder, pass 1 the fs_aux.html in the temporary folder that
        // PackOutputToZip picks up later.
        if (!GeneratePage(engine, root.GetAuxHttPath(), auxPage, 0) ||
            !GeneratePage(engine, root.GetAuxHttPath(), auxPage, 1))
            return;
    }
}

bool CAlbumOutputBuilder::GeneratePage(CPageTemplateEngine& engine, const std::string& pageTemplate,
                                       const std::string& page, int mode)
{
    if (!IsRegularFile(pageTemplate)) {
        Fail("The template's page " + Quoted(pageTemplate) + " is missing.");
        return false;
    }
    // Cleared so that a value left by some earlier call is not given as the cause. If it is still
    // 0 after a failure, no system call explains it and the message names the page template
    // instead.
    errno = 0;
    if (engine.Generate(pageTemplate, page, mode))
        return true;
    // Pass 1 writes to the temporary folder although it is handed the album's page path, so the
    // message names the file that was really being written.
    const std::string written = mode == 1 ? WithSlash(m_job.appData->GetTempFolder()) + "fs_aux.html" : page;
    Fail("Cannot write the page " + Quoted(written) + (errno ? Because() : " from " + Quoted(pageTemplate) + "."));
    return false;
}

void CAlbumOutputBuilder::CopyFixedFiles()
{
    const CThemeTemplateItem_Root& root = m_job.manager->GetRoot();
    const std::string folder = WithSlash(m_preparedFolder + root.GetOutputResFolder());
    if (!CreateDirectoryTree(folder)) {
        Fail("Cannot create the folder " + Quoted(folder) + Because());
        return;
    }
    for (int i = 0; i < root.GetFixedFileCount(); ++i) {
        const std::string source = root.GetFixedFilePath(i);
        // Files land side by side in the resource folder under their bare names, so two fixed
        // files from different folders need different names.
        const std::string target = folder + FileNameOf(source);
        // A fixed file that does not exist is passed over; a failed copy of an existing one ends
        // the run.
        if (IsRegularFile(source) && !CopyFileAtomically(source, target)) {
            Fail("Cannot copy the template's file " + Quoted(source) + " to " + Quoted(target) + Because());
            return;
        }
    }
}

AlbumImagePlan CAlbumOutputBuilder::MakeImagePlan() const
{
    CAppData& app = *m_job.appData;
    const CThemeTemplateItem_Root& root = m_job.manager->GetRoot();
    AlbumImagePlan plan;
    plan.folder = m_preparedFolder;
    // The template's flag is a negative one, hence the inversion: set means that no slides are
    // rendered.
    plan.slides = !root.GetDonotCreateBigImage();
    plan.thumbs = root.WantsThumbnails();
    plan.quality = app.GetJpegQuality();
    plan.slideWidth = root.GetSlideWidth();
    plan.slideHeight = root.GetSlideHeight();
    // A web album keeps each photo's proportions whatever the user's image scale says. Thumbnails
    // follow the user's setting in both cases.
    plan.slideScale = root.GetWebAlbum() ? kScaleKeepAspect : app.m_settings.nImageScale;
    plan.slideColor = static_cast<std::uint32_t>(app.m_settings.nImageBkColor);
    plan.thumbWidth = root.GetThumbWidth();
    plan.thumbHeight = root.GetThumbHeight();
    plan.thumbScale = app.m_settings.nThumbScale;
    plan.thumbColor = static_cast<std::uint32_t>(app.m_settings.nThumbBkColor);
    return plan;
}

void CAlbumOutputBuilder::WriteImages()
{
    CAppData& app = *m_job.appData;
    Post(WM_PUBLISH_IMAGE_STEP, 0, 0);
    m_plan = MakeImagePlan();
    // True for a preview that may start playing before all pictures exist. With playFirst 5 and 40
    // photos, photos 0 to 4 are rendered here and 5 to 39 are left for TakeRemainingImages.
    const bool later = m_job.preview && !m_job.publish && m_job.playFirst > 0;
    if (later) {
        // Pictures of an earlier preview must not pass for this one's while the rest renders.
        std::error_code ec;
        // Errors are ignored here, since the folders may not exist yet; the creation below reports
        // a real problem.
        for (const char* sub : {"thumbs/", "slides/"})
            fs::remove_all(m_preparedFolder + sub, ec);
    }
    for (const char* sub : {"thumbs/", "slides/"}) {
        // The slides folder is made only when slides are wanted, the thumbs folder in either case.
        if ((m_plan.slides || sub[0] == 't') && !CreateDirectoryTree(m_preparedFolder + sub)) {
            Fail("Cannot create the folder " + Quoted(m_preparedFolder + sub) + Because());
            return;
        }
    }
    if (later) {
        MarkFolderPending(m_preparedFolder + "slides/");
        MarkFolderPending(m_preparedFolder + "thumbs/");
        m_markedPending = true;
    }

    // The records as they are now: the renders, here and after the run, read these copies.
    const std::uint32_t albumColor = app.GetBackgroundColor();
    m_photos.clear();
    if (CImageObj* photos = app.GetImageObj()) {
        int n = 0;
        for (PhotoNodePtr& node : photos->GetProjectPtrList()) {
            // These two values are written into the project's own record before it is copied, so
            // the render copies carry them as well. The index counts from 0 in list order.
            node->background_color = albumColor;
            node->sequence_index = n++;
            m_photos.push_back(*node);
        }
    }
    const int count = int(m_photos.size());
    // A short album needs no special case: 3 photos with playFirst 5 give 3, and nothing is left
    // over.
    const int stopAt = later ? std::min(count, m_job.playFirst) : count;
    // Besides having no work, a count of 0 would give std::clamp below an upper bound under its
    // lower one, which is undefined.
    if (stopAt == 0)
        return;

    // Photos render in parallel, taken and announced in photo order under the lock, so the
    // progress messages keep that order and a stop is seen before the next photo starts.
    std::mutex lock;
    int next = 0;
    auto worker = [&] {
        for (;;) {
            int n;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (next >= stopAt || IsStopRequested())
                    return;
                n = next++;
                Post(WM_PUBLISH_PROGRESS, std::uintptr_t(n), count);
            }
            // Runs outside the lock; inside it the photos would render one after another.
            const std::string error = RenderAlbumImages(m_plan, m_photos[std::size_t(n)], n);
            if (!error.empty()) {
                // The lock keeps reports from two failing workers apart. Photos already being
                // rendered are finished, then their workers see the stop event.
                std::lock_guard<std::mutex> guard(lock);
                Fail(error);
                return;
            }
        }
    };
    // One thread per usable core, but no more than there are photos: 8 cores and 3 photos give 3
    // threads.
    const int threads = std::clamp(UsableCores(), 1, stopAt);
    std::vector<std::thread> pool;
    // Starts at 1 because this thread works too: for 4 threads the pool holds 3.
    for (int i = 1; i < threads; ++i)
        pool.emplace_back(worker);
    worker();
    // The workers use the lock, the counter and other locals by reference, so they must end before
    // this function returns.
    for (std::thread& t : pool)
        t.join();
    // Set after a stop or failure too, when fewer may have been rendered; TakeRemainingImages
    // therefore asks for a finished outcome before it trusts the number.
    m_rendered = stopAt;
}

bool CAlbumOutputBuilder::TakeRemainingImages(AlbumImagePlan& plan, std::vector<_PHOTO_LIST_NODE>& photos,
                                              int& first)
{
    // The caller has to Join first, since a thread that ended but was not joined still counts as
    // joinable. A stopped or failed run, or one with every photo rendered, has nothing to hand
    // over.
    if (m_thread.joinable() || m_outcome != JobOutcome::kDone || m_rendered >= int(m_photos.size()))
        return false;
    plan = m_plan;
    photos = std::move(m_photos);
    first = m_rendered;
    // Leaves the moved-from list in a known state. With the count at 0 as well, a second call
    // finds 0 of 0 photos left and returns false.
    m_photos.clear();
    m_rendered = 0;
    return true;
}

void CAlbumOutputBuilder::WriteFlashParametersXml()
{
    CAppData& app = *m_job.appData;
    CThemeTemplateManager& manager = *m_job.manager;
    const CThemeTemplateItem_Root& root = manager.GetRoot();
    const std::string path = m_preparedFolder + root.GetXmlConfigFile();

    CXmlWriter writer;
    writer.ResetBuffer();
    writer.BeginDocument();
    {
        // The enclosing block ends the lives of top and album before the buffer is flushed to the
        // file. The returns inside it skip the flush, so they leave no partial file.
        CXmlElement top(writer, 0, kParameterRoot, 0);
        top.WriteStartTag();
        std::string resFolder = m_preparedFolder + root.GetOutputResFolder();
        if (!CreateDirectoryTree(resFolder)) {
            Fail("Cannot create the folder " + Quoted(resFolder) + Because());
            return;
        }
        // Collects the refusals of this call alone. Items left out would otherwise go unnoticed in
        // a finished album; here they become one message that fails the run.
        JobLog refused;
        manager.WriteFlashParameters(writer, 1, &resFolder, &refused);
        if (refused.HasErrors()) {
            Fail(refused.GetErrorText());
            return;
        }

        CXmlElement album(writer, 1, "album", 0);
        // The movie's opening card names the album when the template has no heading of its own.
        album.AddAttribute("title", app.GetTitle());
        album.WriteStartTag();
        std::vector<_PHOTO_LIST_NODE*> nodes;
        if (CImageObj* photos = app.GetImageObj()) {
            // Reads the project's list and not m_photos, which stays empty when the image step is
            // skipped. A photo's place in the list gives its file names, so the order must match
            // the one WriteImages used.
            for (PhotoNodePtr& node : photos->GetProjectPtrList())
                nodes.push_back(node.get());
        }
        const int count = int(nodes.size());
        const bool thumbs = root.WantsThumbnails();
        // The preview movie runs from the temporary folder and needs absolute picture paths.
        const bool preview = m_job.outputFolder == GetPreviewFolder();
        for (int n = 0; n < count; ++n) {
            // Uses the same message as the image step, so in a run with both, the progress starts
            // again at 0. The total is the whole album, including photos whose rendering was put
            // off.
            Post(WM_PUBLISH_PROGRESS, std::uintptr_t(n), count);
            // Stopped half-way: no parameter file, rather than one that lists half the album.
            if (IsStopRequested())
                return;
            const _PHOTO_LIST_NODE& photo = *nodes[n];
            CXmlElement slide(writer, 2, "slide", 1);
            // Without thumbnails the attribute is still written, with an empty value.
            slide.AddAttribute("jpegURL", thumbs ? AlbumThumbName(n) : std::string());
            // In a preview the folder is joined with no separator, so outputFolder must end in
            // '/'. Otherwise the path stays relative to the album, such as slides/p_0001.jpg for n
            // 0.
            slide.AddAttribute("d_URL", (preview ? m_job.outputFolder : std::string()) + AlbumSlideName(n));
            slide.AddAttributeInt("transition", photo.transition_effect);
            slide.AddAttributeInt("panzoom", 1);
            slide.AddAttributeInt("URLTarget", app.GetDefaultUrlTarget());
            int transitionSeconds = 0, showSeconds = 0;
            // Fills both durations; the slide uses the show time, and the transition time is not
            // written.
            app.GetEffectiveDurations(photo, transitionSeconds, showSeconds);
            slide.AddAttributeInt("phototime", showSeconds);
            slide.AddAttribute("url", photo.link);
            slide.AddAttribute("title", photo.title);
            // A web album gives the photo's own size, other templates the fixed slide size that
            // the pictures were rendered for.
            slide.AddAttributeInt("width", root.GetWebAlbum() ? photo.image_width : root.GetSlideWidth());
            slide.AddAttributeInt("height", root.GetWebAlbum() ? photo.image_height : root.GetSlideHeight());
            if (!photo.description.empty())
                slide.SetCData(photo.description, 1);
            slide.WriteStartTag();
            slide.Close();
        }
    }
    if (!writer.FlushToFile(path))
        Fail("Cannot create the parameter file " + Quoted(path) + Because());
}

int CAlbumOutputBuilder::PackOutputToZip(const std::string& archivePath)
{
    const std::string root = WithSlash(m_preparedFolder);
    // Empty until a run has prepared its folder. Leaving here also keeps the lines below from
    // using a job that was not set.
    if (root.empty())
        return 0;
    std::error_code ec;
    // An older archive goes first, so a failure further down does not leave it to be taken for the
    // new one. The error is ignored, as there may be no such file.
    fs::remove(archivePath, ec);
    const CThemeTemplateItem_Root& templateRoot = m_job.manager->GetRoot();
    // Kept in a member because AddFolderToZip compares it at each level of its recursion and
    // leaves the album's page out of the archive.
    m_pageFileName =
        templateRoot.GetOutputHtmlName().empty() ? templateRoot.GetHtmlFile() : templateRoot.GetOutputHtmlName();
    CZipArchiveWriter zip;
    if (!zip.Open(archivePath, std::nullopt, true))
        return 0;
    const bool added = AddFolderToZip(zip, root, std::string());
    // Close comes first in the condition, so the archive is closed even when adding failed and
    // before the file is removed.
    if (zip.Close() && added)
        return 1;
    // Half an album must not go out as the album.
    fs::remove(archivePath, ec);
    return 0;
}

bool CAlbumOutputBuilder::AddFolderToZip(CZipArchiveWriter& zip, const std::string& folder, const std::string& prefix)
{
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        entries.push_back(entry);
    if (ec)
        return false;
    // Name order, so the same folder always packs the same way.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });

    // The folder must end in '/', which is cut off here because filename() of a path with a
    // trailing slash is empty. "out/res/" gives "res".
    const std::string folderName = fs::path(folder.substr(0, folder.size() - 1)).filename().string();
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || EqualsNoCase(name, m_pageFileName))
            continue;
        // A link could lead anywhere; the archive holds what the run wrote, nothing else.
        if (entry.is_symlink(ec))
            continue;
        if (entry.is_directory(ec)) {
            // The album service plays what it hosts: the player stays out of the archive.
            if (prefix.empty() && name == kPagePlayerFolder)
                continue;
            // The added slash meets the callee's need for a trailing '/'. The prefix grows along
            // with the path, so a slide is stored under slides/.
            if (!AddFolderToZip(zip, entry.path().string() + "/", prefix + name + "/"))
                return false;
            continue;
        }
        const std::string path = entry.path().string();
        bool added;
        // A movie named album.swf is stored as YWxidW0=.swf. Movies directly inside a folder named
        // res keep their names.
        if (ToLowerAscii(entry.path().extension().string()) == ".swf" && !EqualsNoCase(folderName, "res")) {
            // The movie goes in under its Base64 name; the upload service expects it so.
            added = zip.AddFile(path, prefix, Base64Encode(entry.path().stem().string()) + ".swf");
        } else if (EqualsNoCase(name, "fs_aux.html")) {
            // The archive takes the variant of the page that names the renamed movie. It stays
            // in the temporary folder, so packing again keeps it.
            added = zip.AddFile(WithSlash(m_job.appData->GetTempFolder()) + "fs_aux.html", prefix, "fs_aux.html");
        } else {
            added = zip.AddFile(path, prefix);
        }
        // The first file that cannot be added ends the whole walk, and PackOutputToZip then
        // removes the archive.
        if (!added)
            return false;
    }
    return true;
}
