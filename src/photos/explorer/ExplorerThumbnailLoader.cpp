#include "photos/explorer/ExplorerThumbnailLoader.h"

#include "photos/explorer/NetworkBrowser.h"
#include "platform/imaging/VipsStartup.h"

#include <vips/vips.h>

#include <cstring>

namespace {

// Down to 8-bit sRGB with three bands; transparency is flattened onto white. Takes the image.
ExplorerThumbnail ToRgbThumbnail(VipsImage* thumb)
{
    ExplorerThumbnail result;
    VipsImage* current = thumb;
    auto replace = [&current](VipsImage* next) {
        g_object_unref(current);
        current = next;
    };
    VipsImage* next = nullptr;
    bool ok = true;
    if (vips_image_hasalpha(current)) {
        VipsArrayDouble* white = vips_array_double_newv(1, 255.0);
        ok = vips_flatten(current, &next, "background", white, nullptr) == 0;
        vips_area_unref(VIPS_AREA(white));
        if (ok)
            replace(next);
    }
    if (ok) {
        ok = vips_colourspace(current, &next, VIPS_INTERPRETATION_sRGB, nullptr) == 0;
        if (ok)
            replace(next);
    }
    if (ok && current->BandFmt != VIPS_FORMAT_UCHAR) {
        ok = vips_cast_uchar(current, &next, nullptr) == 0;
        if (ok)
            replace(next);
    }
    if (ok && current->Bands > 3) {
        ok = vips_extract_band(current, &next, 0, "n", 3, nullptr) == 0;
        if (ok)
            replace(next);
    }
    if (ok && current->Bands == 3) {
        size_t bytes = 0;
        void* pixels = vips_image_write_to_memory(current, &bytes);
        const size_t expected = static_cast<size_t>(current->Xsize) * current->Ysize * 3;
        if (pixels && bytes == expected) {
            result.width = current->Xsize;
            result.height = current->Ysize;
            result.rgb.resize(bytes);
            std::memcpy(result.rgb.data(), pixels, bytes);
        }
        g_free(pixels);
    }
    g_object_unref(current);
    vips_error_clear();
    return result;
}

} // namespace

ExplorerThumbnail DecodeExplorerThumbnail(const std::string& path, int maxSide)
{
    if (!EnsureVipsStarted() || maxSide <= 0)
        return {};
    VipsImage* thumb = nullptr;
    if (vips_thumbnail(path.c_str(), &thumb, maxSide, "height", maxSide, "size", VIPS_SIZE_DOWN, "no_rotate", FALSE,
                       "fail_on", VIPS_FAIL_ON_ERROR, nullptr) != 0) {
        vips_error_clear();
        return {};
    }
    return ToRgbThumbnail(thumb);
}

ExplorerThumbnail DecodeExplorerThumbnailFromMemory(const void* data, std::size_t size, int maxSide)
{
    if (!data || size == 0 || !EnsureVipsStarted() || maxSide <= 0)
        return {};
    VipsImage* thumb = nullptr;
    if (vips_thumbnail_buffer(const_cast<void*>(data), size, &thumb, maxSide, "height", maxSide, "size", VIPS_SIZE_DOWN,
                              "no_rotate", FALSE, "fail_on", VIPS_FAIL_ON_ERROR, nullptr) != 0) {
        vips_error_clear();
        return {};
    }
    return ToRgbThumbnail(thumb);
}

CExplorerThumbnailLoader::CExplorerThumbnailLoader() = default;

ExplorerThumbnail CExplorerThumbnailLoader::LoadNetworkThumbnail(const std::string& url)
{
    if (!m_network)
        m_network = MakeNetworkBrowser();
    std::vector<std::uint8_t> bytes;
    const bool read = m_network->ReadFile(
        url,
        [&bytes](const void* data, std::size_t size) {
            if (size > kMaxNetworkThumbnailSource - bytes.size())
                return false;
            const auto* first = static_cast<const std::uint8_t*>(data);
            bytes.insert(bytes.end(), first, first + size);
            return true;
        },
        [this] { return m_cancel.IsSet(); });
    return read ? DecodeExplorerThumbnailFromMemory(bytes.data(), bytes.size()) : ExplorerThumbnail{};
}

CExplorerThumbnailLoader::~CExplorerThumbnailLoader()
{
    Stop();
}

void CExplorerThumbnailLoader::Start(std::vector<Item> items, Store store, std::shared_ptr<MessageTarget> target)
{
    Stop();
    // The image library starts on the calling (GUI) thread, not in the worker beside it.
    if (!items.empty())
        EnsureVipsStarted();
    m_cancel.Reset();
    m_idle.Reset();
    m_thread = std::thread(&CExplorerThumbnailLoader::Run, this, std::move(items), std::move(store), std::move(target));
}

void CExplorerThumbnailLoader::Stop()
{
    m_cancel.Set();
    if (m_thread.joinable())
        m_thread.join();
    m_idle.Set();
}

void CExplorerThumbnailLoader::Run(std::vector<Item> items, Store store, std::shared_ptr<MessageTarget> target)
{
    for (const Item& item : items) {
        if (m_cancel.IsSet())
            break;
        {
            std::lock_guard lock(m_lock);
            if (!store.has || !store.has(item.path)) {
                const bool network = IsNetworkPath(item.path);
                ExplorerThumbnail thumbnail =
                    network ? LoadNetworkThumbnail(item.path) : DecodeExplorerThumbnail(item.path);
                // A read cut short by Stop says nothing about the file.
                if (network && m_cancel.IsSet())
                    break;
                if (store.put)
                    store.put(item.path, std::move(thumbnail));
            }
        }
        if (target)
            target->PostMessage(WM_THUMBNAIL_LOADED, static_cast<std::uintptr_t>(item.index), 0);
    }
    m_idle.Set();
}
