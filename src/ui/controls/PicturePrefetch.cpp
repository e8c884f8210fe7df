/*
 * Decodes pictures on a detached worker and keeps a future for each key in a store guarded by one
 * mutex. PrefetchPictures fills the store before the worker starts, TakePrefetchedPicture removes
 * an entry and waits for its result, and DropPrefetchedPictures waits for those left over. The
 * last two functions turn a wxImage into plain data and back.
 */
#include "ui/controls/PicturePrefetch.h"

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

using Made = std::unique_ptr<PrefetchedPicture>;

std::mutex g_mutex;
std::map<std::string, std::future<Made>> g_prefetched;

} // namespace

void PrefetchPictures(std::vector<std::string> keys, std::function<PrefetchedPicture(const std::string&)> decode)
{
    std::vector<std::promise<Made>> promises(keys.size());
    {
        std::lock_guard lock(g_mutex);
        // Stored before the thread exists, so a caller that comes early finds the key and waits
        // instead of decoding the picture itself.
        for (size_t i = 0; i < keys.size(); ++i)
            g_prefetched[keys[i]] = promises[i].get_future();
    }
    try {
        // The keys are copied, not moved, because the handler below still needs them to take the
        // entries out again if no thread can be started.
        std::thread([keys, decode = std::move(decode), promises = std::move(promises)]() mutable {
            for (size_t i = 0; i < keys.size(); ++i)
                promises[i].set_value(std::make_unique<PrefetchedPicture>(decode(keys[i])));
            // Whatever decode made and dropped was the worker's own; what crosses are pixels
            // and a painting surface whose count is atomic.
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard lock(g_mutex);
        for (const std::string& key : keys)
            g_prefetched.erase(key);
    }
}

std::optional<PrefetchedPicture> TakePrefetchedPicture(const std::string& key)
{
    std::future<Made> prefetched;
    {
        std::lock_guard lock(g_mutex);
        const auto found = g_prefetched.find(key);
        if (found == g_prefetched.end())
            return std::nullopt;
        prefetched = std::move(found->second);
        g_prefetched.erase(found);
    }
    // Waits outside the lock, so a slow picture does not hold up callers asking for others.
    return std::move(*prefetched.get());
}

void DropPrefetchedPictures()
{
    std::map<std::string, std::future<Made>> left;
    {
        std::lock_guard lock(g_mutex);
        // Emptying the store under the lock and waiting after it keeps the mutex free meanwhile.
        left.swap(g_prefetched);
    }
    for (auto& [key, image] : left)
        if (image.valid())
            image.wait();
}

PrefetchedPicture PictureOfImage(const wxImage& image)
{
    PrefetchedPicture picture;
    if (!image.IsOk())
        return picture;
    DecodedPixels& pixels = picture.pixels;
    pixels.width = image.GetWidth();
    pixels.height = image.GetHeight();
    const size_t count = static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height);
    pixels.rgb.assign(image.GetData(), image.GetData() + 3 * count);
    if (image.HasAlpha())
        pixels.alpha.assign(image.GetAlpha(), image.GetAlpha() + count);
    if (image.HasMask())
        picture.mask = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
    return picture;
}

wxImage ImageOfPicture(const PrefetchedPicture& picture)
{
    const DecodedPixels& pixels = picture.pixels;
    if (pixels.IsEmpty())
        return wxImage();
    // The false skips clearing the pixels, which are overwritten at once.
    wxImage image(pixels.width, pixels.height, false);
    std::copy(pixels.rgb.begin(), pixels.rgb.end(), image.GetData());
    if (!pixels.alpha.empty()) {
        image.InitAlpha();
        std::copy(pixels.alpha.begin(), pixels.alpha.end(), image.GetAlpha());
    }
    if (picture.mask)
        image.SetMaskColour((*picture.mask)[0], (*picture.mask)[1], (*picture.mask)[2]);
    return image;
}
