/*
 * Decodes thumbnails on one worker thread fed by a queue. Request puts a path into both m_queue,
 * which keeps the order, and m_waiting, which refuses duplicates; Run takes it out of both,
 * decodes it and hands the pixels to m_done. m_mutex guards the queue, the set and the two flags,
 * and the destructor stops and joins the worker.
 */
#include "photos/core/PhotoThumbnailLoader.h"

#include "platform/imaging/PictureDecoding.h"

#include <sys/stat.h>

ThumbnailPixels DecodeThumbnail(const std::string& path, int maxSize)
{
    ThumbnailPixels pixels;
    struct stat info {};
    if (maxSize <= 0 || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return pixels;
    DecodedPixels decoded = DecodePictureFitted(path, maxSize);
    if (decoded.IsEmpty())
        return pixels;
    pixels.width = decoded.width;
    pixels.height = decoded.height;
    pixels.rgb = std::move(decoded.rgb);
    pixels.alpha = std::move(decoded.alpha);
    return pixels;
}

// m_thread is declared last, so the other members are ready before Run starts using them.
CPhotoThumbnailLoader::CPhotoThumbnailLoader(int maxSize, Done done)
    : m_maxSize(maxSize), m_done(std::move(done)), m_thread([this] { Run(); })
{
}

CPhotoThumbnailLoader::~CPhotoThumbnailLoader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
        m_waiting.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void CPhotoThumbnailLoader::Request(const std::string& path)
{
    {
        std::lock_guard lock(m_mutex);
        // insert reports false for a path that is already waiting.
        if (m_stop || !m_waiting.insert(path).second)
            return;
        m_queue.push_back(path);
    }
    m_wake.notify_one();
}

void CPhotoThumbnailLoader::CancelPending()
{
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_waiting.clear();
}

bool CPhotoThumbnailLoader::IsBusy() const
{
    std::lock_guard lock(m_mutex);
    return m_working || !m_queue.empty();
}

void CPhotoThumbnailLoader::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        std::string path = std::move(m_queue.front());
        m_queue.pop_front();
        // Taken out before decoding, so a request made during the decode queues the file again.
        m_waiting.erase(path);
        m_working = true;
        // Decoding and m_done run unlocked, so Request and IsBusy do not wait for a slow file.
        lock.unlock();
        ThumbnailPixels pixels = DecodeThumbnail(path, m_maxSize);
        if (m_done)
            m_done(path, std::move(pixels));
        lock.lock();
        m_working = false;
    }
}
