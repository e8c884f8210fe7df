#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

// Budgets of the program's two caches: photo thumbnails and transition icons. The photo
// thumbnails' budget grows with what the panes show (SetPaneNeed).
constexpr size_t kThumbnailCacheBudget = 0x3200000;
constexpr size_t kTransitionIconCacheBudget = 0xA00000;
// The most one photo thumbnail takes in the cache: 160 x 160 pixels with alpha, and its key.
constexpr size_t kThumbnailEntryBytes = 160 * 160 * 4 + 1024;

// A locked, byte-budgeted, first-in first-out cache of decoded images, keyed by the exact path
// and a size (callers that do not care about the size pass 0 x 0). Entries are shared: an image
// handed out by Lookup stays alive for its holder even when the cache evicts it meanwhile.
template <class Image>
class CThumbnailCache {
public:
    using ImagePtr = std::shared_ptr<Image>;
    // Bytes an image takes.
    using SizeOf = std::function<size_t(const Image&)>;

    CThumbnailCache(size_t budget, SizeOf sizeOf) : m_baseBudget(budget), m_budget(budget), m_sizeOf(std::move(sizeOf))
    {
        m_entries.reserve(2500);
    }
    virtual ~CThumbnailCache() = default;
    CThumbnailCache(const CThumbnailCache&) = delete;
    CThumbnailCache& operator=(const CThumbnailCache&) = delete;

    // Stores the image; false (nothing stored) when the key is already present or the image is
    // null. The oldest entries are evicted until the new one fits the budget; an image larger
    // than the whole budget is still stored, alone.
    bool Insert(const std::string& path, ImagePtr image, int width, int height)
    {
        if (!image)
            return false;
        std::string key = MakeKey(path, width, height);
        const size_t size = m_sizeOf(*image) + 2 * key.size() + 8;
        std::lock_guard lock(m_mutex);
        if (m_entries.count(key))
            return false;
        while (!m_order.empty() && m_used + size > m_budget) {
            const auto oldest = m_entries.find(m_order.front());
            m_used -= oldest->second.size;
            m_entries.erase(oldest);
            m_order.pop_front();
        }
        m_used += size;
        m_order.push_back(key);
        m_entries.emplace(std::move(key), Entry{std::move(image), size});
        return true;
    }

    // The panes that draw from the cache each say how many entries they show (pane is their
    // name) and the most bytes one takes: the budget becomes the sum of the panes' needs, never
    // less than the budget the cache was made with. So a whole folder in the explorer and a
    // whole storyboard stay cached together, and scrolling back decodes nothing again.
    void SetPaneNeed(const std::string& pane, size_t count, size_t bytesEach)
    {
        std::lock_guard lock(m_mutex);
        m_needs[pane] = count * bytesEach;
        size_t needed = 0;
        for (const auto& [name, bytes] : m_needs)
            needed += bytes;
        m_budget = std::max(m_baseBudget, needed);
    }

    ImagePtr Lookup(const std::string& path, int width, int height) const
    {
        const std::string key = MakeKey(path, width, height);
        std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(key);
        return found == m_entries.end() ? nullptr : found->second.image;
    }

    // Whether the image is stored, without taking a share of it: a worker asks this, and a
    // share it dropped last would free the image on its thread.
    bool Contains(const std::string& path, int width, int height) const
    {
        const std::string key = MakeKey(path, width, height);
        std::lock_guard lock(m_mutex);
        return m_entries.count(key) != 0;
    }

    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
        m_order.clear();
        m_used = 0;
    }

    size_t GetUsedBytes() const
    {
        std::lock_guard lock(m_mutex);
        return m_used;
    }
    size_t GetCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }
    size_t GetBudget() const
    {
        std::lock_guard lock(m_mutex);
        return m_budget;
    }

private:
    struct Entry {
        ImagePtr image;
        size_t size;
    };

    // The parts are kept apart, so the sizes (12, 3) and (1, 23) are different keys, and a
    // zero byte cannot occur inside a path.
    static std::string MakeKey(const std::string& path, int width, int height)
    {
        return path + '\0' + std::to_string(width) + 'x' + std::to_string(height);
    }

    const size_t m_baseBudget;
    size_t m_budget;
    const SizeOf m_sizeOf;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
    std::deque<std::string> m_order;       // oldest first
    std::map<std::string, size_t> m_needs; // bytes by pane
    size_t m_used = 0;
};
