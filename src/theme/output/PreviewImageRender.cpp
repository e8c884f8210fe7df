/*
 * Renders the remaining photos on background threads that share one counter: a worker takes the
 * next index under the lock, renders without it and then counts the result. Start joins the old
 * threads before it replaces the plan and the photos, which is why workers may read both without
 * the lock. A stop or the first error ends the taking of new photos, and the last worker to leave
 * clears the folder marks.
 */
#include "theme/output/PreviewImageRender.h"

#include <algorithm>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/core/PendingFiles.h"
#include "platform/core/UsableCores.h"

namespace {

// Below the window and the player: while the movie plays they keep the cores they need.
constexpr int kBackgroundNice = 10;

} // namespace

CPreviewImageRender& PreviewImageRender()
{
    static CPreviewImageRender render;
    return render;
}

CPreviewImageRender::~CPreviewImageRender()
{
    Stop();
}

void CPreviewImageRender::Start(const AlbumImagePlan& plan, std::vector<_PHOTO_LIST_NODE> photos, int first)
{
    Stop();
    std::lock_guard<std::mutex> guard(m_lock);
    m_plan = plan;
    m_photos = std::move(photos);
    m_stop = false;
    const int count = int(m_photos.size());
    first = std::clamp(first, 0, count);
    m_next = first;
    m_done = first;
    m_error.clear();
    if (first >= count)
        return;
    MarkFolderPending(m_plan.folder + "slides/");
    MarkFolderPending(m_plan.folder + "thumbs/");
    m_marked = true;
    // With 8 cores and 3 photos left, 3 threads start. They block on m_lock until Start returns,
    // so none can reach Finish while others are still being created.
    const int threads = std::min(UsableCores(), count - first);
    m_running = threads;
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back(&CPreviewImageRender::Work, this);
}

bool CPreviewImageRender::Stop()
{
    // The flag is looked at between photos only, so the join lasts until the pictures in work are
    // finished. m_lock must not be held here, as the workers need it to end.
    m_stop = true;
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    std::lock_guard<std::mutex> guard(m_lock);
    return m_done >= int(m_photos.size()) && m_error.empty();
}

CPreviewImageRender::Progress CPreviewImageRender::GetProgress() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    Progress progress;
    progress.done = m_done;
    progress.total = int(m_photos.size());
    progress.running = m_running > 0;
    progress.failed = !m_error.empty();
    progress.error = m_error;
    return progress;
}

void CPreviewImageRender::Work()
{
    // Raising a thread's own nice value needs no privilege; it holds for this thread only.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kBackgroundNice);
    for (;;) {
        int n;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_stop || !m_error.empty() || m_next >= int(m_photos.size()))
                break;
            n = m_next++;
        }
        const std::string error = RenderAlbumImages(m_plan, m_photos[std::size_t(n)], n);
        std::lock_guard<std::mutex> guard(m_lock);
        if (!error.empty()) {
            if (m_error.empty())
                m_error = error;
            break;
        }
        // Photos can finish out of order, so this is a count and not the index of the last one
        // made.
        ++m_done;
    }
    Finish();
}

void CPreviewImageRender::Finish()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (--m_running > 0 || !m_marked)
        return;
    // The last thread out: a picture not made by now will not come.
    m_marked = false;
    ClearFolderPending(m_plan.folder + "slides/");
    ClearFolderPending(m_plan.folder + "thumbs/");
}
