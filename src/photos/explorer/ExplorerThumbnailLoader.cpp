/*
 * Loads the thumbnails of one explorer folder on a worker thread and announces each with a
 * message. Start ends an earlier run, maps item indexes to positions and starts Run, which asks
 * NextItem for work until nothing is left or m_cancel is set. Prioritise can be called meanwhile
 * to bring items forward through m_wanted, which m_wantedLock guards. Results go into the caller's
 * store; the message carries just the item's index.
 */
#include "photos/explorer/ExplorerThumbnailLoader.h"

#include "photos/explorer/NetworkBrowser.h"
#include "platform/imaging/PictureDecoding.h"

#include <algorithm>

namespace {

// Marks an item index in m_positions for which the current run has no item.
constexpr std::size_t kNotHeld = static_cast<std::size_t>(-1);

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
    // The browser is made at the first network file and kept for the following ones.
    if (!m_network)
        m_network = MakeNetworkBrowser();
    std::vector<std::uint8_t> bytes;
    const bool read = m_network->ReadFile(
        url,
        [&bytes](const void* data, std::size_t size) {
            // bytes never grows past the limit, so the subtraction cannot wrap, whereas adding the
            // two sizes could.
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
    // The worker uses this object's members, and destroying a std::thread that is still joinable
    // would end the program.
    Stop();
}

void CExplorerThumbnailLoader::Start(std::vector<Item> items, Store store, std::shared_ptr<MessageTarget> target)
{
    // Assigning to m_thread while it is still joinable would end the program, so the old run must
    // be joined first.
    Stop();
    // The image library is not started here: the worker's first decode starts it, or waits for
    // the start under way since the window was painted. Waiting here held the GUI thread for
    // seconds when a big folder was opened right after start on a busy machine.
    m_positions.clear();
    // Items with indexes 1 and 3 give the positions {kNotHeld, 0, kNotHeld, 1}. A negative index
    // counts as 0, and a repeated index keeps its last position.
    for (std::size_t position = 0; position < items.size(); ++position) {
        const auto index = static_cast<std::size_t>(std::max(items[position].index, 0));
        if (index >= m_positions.size())
            m_positions.resize(index + 1, kNotHeld);
        m_positions[index] = position;
    }
    {
        std::lock_guard lock(m_wantedLock);
        // Wishes left from the previous run hold positions in the old list and would pick wrong
        // items in the new one.
        m_wanted.clear();
    }
    // Stop has set both events, so they are reset before the thread starts; a later reset could
    // wipe out what the new run has set.
    m_cancel.Reset();
    m_idle.Reset();
    m_thread = std::thread(&CExplorerThumbnailLoader::Run, this, std::move(items), std::move(store), std::move(target));
}

void CExplorerThumbnailLoader::Stop()
{
    // The flag is set before the join, so the worker leaves after the item in hand; a network read
    // also polls it.
    m_cancel.Set();
    if (m_thread.joinable())
        m_thread.join();
    m_idle.Set();
}

void CExplorerThumbnailLoader::Prioritise(const std::vector<int>& indexes)
{
    std::vector<std::size_t> wanted;
    wanted.reserve(indexes.size());
    // NextItem takes from the back, so the list is filled in reverse: for {4, 7} item 4 is loaded
    // first. Indexes without an item are skipped.
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index)
        if (*index >= 0 && static_cast<std::size_t>(*index) < m_positions.size() &&
            m_positions[static_cast<std::size_t>(*index)] != kNotHeld)
            wanted.push_back(m_positions[static_cast<std::size_t>(*index)]);
    std::lock_guard lock(m_wantedLock);
    m_wanted = std::move(wanted);
}

// Gives the next position to load: wanted ones first, then the rest in list order. A result equal
// to loaded.size() means that none is left. inOrder is kept by the caller and just moves forward,
// so loaded items are not scanned again on each call.
std::size_t CExplorerThumbnailLoader::NextItem(const std::vector<bool>& loaded, std::size_t& inOrder)
{
    {
        std::lock_guard lock(m_wantedLock);
        while (!m_wanted.empty()) {
            const std::size_t position = m_wanted.back();
            m_wanted.pop_back();
            if (position < loaded.size() && !loaded[position])
                return position;
        }
    }
    while (inOrder < loaded.size() && loaded[inOrder])
        ++inOrder;
    return inOrder;
}

void CExplorerThumbnailLoader::Run(std::vector<Item> items, Store store, std::shared_ptr<MessageTarget> target)
{
    std::vector<bool> loaded(items.size());
    std::size_t inOrder = 0;
    for (;;) {
        if (m_cancel.IsSet())
            break;
        const std::size_t position = NextItem(loaded, inOrder);
        if (position >= items.size())
            break;
        // Marked before the work is done, so an item that fails to decode is not handed out again
        // in this run.
        loaded[position] = true;
        const Item& item = items[position];
        {
            // The check, the decoding and the put happen under one hold of m_lock; it is released
            // before the message is posted.
            std::lock_guard lock(m_lock);
            if (!store.has || !store.has(item.path)) {
                const bool network = IsNetworkPath(item.path);
                ExplorerThumbnail thumbnail =
                    network ? LoadNetworkThumbnail(item.path) : DecodeExplorerThumbnail(item.path);
                // A read cut short by Stop says nothing about the file.
                if (network && m_cancel.IsSet())
                    break;
                // An empty thumbnail is stored too when the file could not be read or decoded.
                if (store.put)
                    store.put(item.path, std::move(thumbnail));
            }
        }
        // Posted even when the store already had the picture, with the item's own index and not
        // its position in the list.
        if (target)
            target->PostMessage(WM_THUMBNAIL_LOADED, static_cast<std::uintptr_t>(item.index), 0);
    }
    // Each way out of the loop ends here, so the idle event is set after a cancelled run as well
    // as a finished one.
    m_idle.Set();
}
