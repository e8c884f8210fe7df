#include "photos/core/PhotoThumbnailLoader.h"

#include "platform/imaging/VipsStartup.h"

#include <sys/stat.h>
#include <vips/vips8>

#include <cstring>

ThumbnailPixels DecodeThumbnail(const std::string& path, int maxSize)
{
    ThumbnailPixels pixels;
    struct stat info {};
    if (maxSize <= 0 || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !EnsureVipsStarted())
        return pixels;
    try {
        vips::VImage image = vips::VImage::thumbnail(
            path.c_str(), maxSize,
            vips::VImage::option()->set("height", maxSize)->set("size", VIPS_SIZE_DOWN)->set("no_rotate", true));
        if (image.interpretation() != VIPS_INTERPRETATION_sRGB)
            image = image.colourspace(VIPS_INTERPRETATION_sRGB);
        if (image.format() != VIPS_FORMAT_UCHAR)
            image = image.cast(VIPS_FORMAT_UCHAR);
        if (image.bands() < 3)
            image = image.extract_band(0).bandjoin({image.extract_band(0), image.extract_band(0)});
        const bool hasAlpha = image.bands() >= 4;
        vips::VImage rgb = image.extract_band(0, vips::VImage::option()->set("n", 3));
        size_t size = 0;
        void* memory = rgb.write_to_memory(&size);
        const int width = rgb.width(), height = rgb.height();
        if (!memory || size != static_cast<size_t>(width) * height * 3) {
            g_free(memory);
            return pixels;
        }
        pixels.rgb.assign(static_cast<unsigned char*>(memory), static_cast<unsigned char*>(memory) + size);
        g_free(memory);
        if (hasAlpha) {
            size_t alphaSize = 0;
            void* alpha = image.extract_band(3).write_to_memory(&alphaSize);
            if (alpha && alphaSize == static_cast<size_t>(width) * height)
                pixels.alpha.assign(static_cast<unsigned char*>(alpha), static_cast<unsigned char*>(alpha) + alphaSize);
            g_free(alpha);
        }
        pixels.width = width;
        pixels.height = height;
    } catch (const vips::VError&) {
        vips_error_clear();
        return ThumbnailPixels{};
    }
    return pixels;
}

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
        m_waiting.erase(path);
        m_working = true;
        lock.unlock();
        ThumbnailPixels pixels = DecodeThumbnail(path, m_maxSize);
        if (m_done)
            m_done(path, std::move(pixels));
        lock.lock();
        m_working = false;
    }
}
