#include "photos/explorer/ExplorerThumbnailLoader.h"

#include "photos/explorer/NetworkBrowser.h"
#include "platform/imaging/PictureDecoding.h"
#include "platform/imaging/VipsStartup.h"

namespace {

ExplorerThumbnail ToThumbnail(DecodedPixels pixels)
{
    ExplorerThumbnail thumbnail;
    if (pixels.IsEmpty())
        return thumbnail;
    thumbnail.width = pixels.width;
    thumbnail.height = pixels.height;
    thumbnail.rgb = std::move(pixels.rgb);
    return thumbnail;
}

} // namespace

ExplorerThumbnail DecodeExplorerThumbnail(const std::string& path, int maxSide)
{
    return ToThumbnail(DecodePictureUpright(path, maxSide));
}

ExplorerThumbnail DecodeExplorerThumbnailFromMemory(const void* data, std::size_t size, int maxSide)
{
    return ToThumbnail(DecodePictureUpright(data, size, maxSide));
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
