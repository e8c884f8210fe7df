#include "ui/controls/PicturePrefetch.h"

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Handed over behind a pointer: wxImage counts its references without atomics, so the worker
// must be done with its copies before the GUI thread makes its own.
using Made = std::unique_ptr<PrefetchedPicture>;

std::mutex g_mutex;
std::map<std::string, std::future<Made>> g_prefetched;

} // namespace

void PrefetchPictures(std::vector<std::string> keys, std::function<PrefetchedPicture(const std::string&)> decode)
{
    std::vector<std::promise<Made>> promises(keys.size());
    {
        std::lock_guard lock(g_mutex);
        for (size_t i = 0; i < keys.size(); ++i)
            g_prefetched[keys[i]] = promises[i].get_future();
    }
    try {
        std::thread([keys, decode = std::move(decode), promises = std::move(promises)]() mutable {
            for (size_t i = 0; i < keys.size(); ++i)
                promises[i].set_value(std::make_unique<PrefetchedPicture>(decode(keys[i])));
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
    return *prefetched.get();
}

void DropPrefetchedPictures()
{
    std::map<std::string, std::future<Made>> left;
    {
        std::lock_guard lock(g_mutex);
        left.swap(g_prefetched);
    }
    for (auto& [key, image] : left)
        if (image.valid())
            image.wait();
}
