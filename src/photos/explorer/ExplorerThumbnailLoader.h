#pragma once
#include "platform/core/Event.h"
#include "platform/core/MessageTarget.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CNetworkBrowser;

// WM_USER + 2301: a thumbnail of the list's item wParam is in the cache; lParam 0.
constexpr unsigned WM_THUMBNAIL_LOADED = 0x0400 + 2301;

// A decoded thumbnail: 8-bit RGB rows, no padding. Empty when the file did not decode.
struct ExplorerThumbnail {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// Decodes a picture file shrunk to fit maxSide x maxSide (never enlarged), turned upright as its
// EXIF orientation says (the explorer shows files as they are, before any photo rotation). An
// unreadable file gives an empty thumbnail.
ExplorerThumbnail DecodeExplorerThumbnail(const std::string& path, int maxSide = 160);
// The same for a picture file's bytes.
ExplorerThumbnail DecodeExplorerThumbnailFromMemory(const void* data, std::size_t size, int maxSide = 160);

// The largest file on the network read whole for its thumbnail; bigger ones show no picture.
constexpr std::size_t kMaxNetworkThumbnailSource = 256u << 20;

// Loads the thumbnails of one listing on a worker thread, item by item: first the items asked
// for with Prioritise (those the user sees now), then the rest in list order. For each
// image item the store is asked whether it holds the path; when not, the file is decoded and
// handed to the store (an empty thumbnail for a file that does not decode). Files on the network
// (smb://) are read through a browser of the loader's own. Then WM_THUMBNAIL_LOADED is posted
// with the item's index. At most one run at a time: Start stops the previous run first.
class CExplorerThumbnailLoader {
public:
    struct Item {
        int index = 0;
        std::string path;
    };
    struct Store {
        std::function<bool(const std::string& path)> has;
        std::function<void(const std::string& path, ExplorerThumbnail thumbnail)> put;
    };

    CExplorerThumbnailLoader();
    ~CExplorerThumbnailLoader();
    CExplorerThumbnailLoader(const CExplorerThumbnailLoader&) = delete;
    CExplorerThumbnailLoader& operator=(const CExplorerThumbnailLoader&) = delete;

    void Start(std::vector<Item> items, Store store, std::shared_ptr<MessageTarget> target);
    // Sets the cancel event and waits until the run has ended; the item being decoded is
    // finished first.
    void Stop();
    // True while no run is under way.
    bool IsIdle() const { return m_idle.IsSet(); }
    // Held while one thumbnail is looked up and stored.
    std::mutex& GetLock() { return m_lock; }
    // Loads the items with these list indexes, in this order, before the others not yet loaded;
    // replaces the items asked for before (they went out of sight). Indexes the run does not hold
    // are left out. Called on the thread that started the run.
    void Prioritise(const std::vector<int>& indexes);

private:
    void Run(std::vector<Item> items, Store store, std::shared_ptr<MessageTarget> target);

    ExplorerThumbnail LoadNetworkThumbnail(const std::string& url);

    // The next item to load: the latest one asked for that is not loaded yet, else the first
    // not loaded in list order.
    std::size_t NextItem(const std::vector<bool>& loaded, std::size_t& inOrder);

    std::unique_ptr<CNetworkBrowser> m_network; // used by the worker thread only
    // Where each list index stands in the run's items; written by Start, read by Prioritise, both
    // on the starting thread.
    std::vector<std::size_t> m_positions;
    std::mutex m_wantedLock;
    std::vector<std::size_t> m_wanted; // positions asked for, the next one last
    Event m_cancel{false};
    Event m_idle{true};
    std::mutex m_lock;
    std::thread m_thread;
};
