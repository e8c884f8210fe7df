#include "platform/imaging/RenderCache.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <unistd.h>

#include <glib.h>

#include "platform/core/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

std::mutex g_lock;
std::condition_variable g_finished;
std::string g_folder;
// Names whose render is under way.
std::set<std::string> g_underWay;

std::string NameOf(const std::string& key)
{
    gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(key.data()),
                                                key.size());
    std::string name = std::string(digest) + ".jpg";
    g_free(digest);
    return name;
}

// The kept render put in place of target. Inside the temporary folder a hard link does (whatever
// is there is only read and is replaced, never written in place); an output folder elsewhere gets
// a copy of its own, which the user may change without changing the kept render.
bool Place(const std::string& kept, const std::string& target, const std::string& folder)
{
    std::error_code ec;
    const fs::path parent = fs::path(folder).parent_path().parent_path();
    const std::string root = parent.string() + "/";
    if (!parent.empty() && target.compare(0, root.size(), root) == 0) {
        const std::string temporary = target + ".link" + std::to_string(::getpid()) + "-" +
                                      std::to_string(std::hash<std::string>()(kept) & 0xffff);
        fs::remove(temporary, ec);
        if (::link(kept.c_str(), temporary.c_str()) == 0) {
            if (::rename(temporary.c_str(), target.c_str()) == 0)
                return true;
            fs::remove(temporary, ec);
        }
    }
    return CopyFileAtomically(kept, target);
}

} // namespace

void CRenderCache::SetFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_folder = folder;
    if (!g_folder.empty() && g_folder.back() != '/')
        g_folder += '/';
}

void CRenderCache::SetInsideTemporaryFolder(const std::string& temporaryFolder)
{
    if (temporaryFolder.empty())
        SetFolder(std::string());
    else
        SetFolder(temporaryFolder + (temporaryFolder.back() == '/' ? "" : "/") + "render_cache/");
}

std::string CRenderCache::GetFolder()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_folder;
}

void CRenderCache::Sweep()
{
    const std::string folder = GetFolder();
    std::error_code ec;
    if (!folder.empty())
        fs::remove_all(folder, ec);
}

bool CRenderCache::Produce(const std::string& key, const std::string& target, const RenderFunction& render)
{
    std::vector<std::uint8_t> jpeg;
    std::string folder;
    std::string name;
    {
        std::unique_lock<std::mutex> guard(g_lock);
        folder = g_folder;
        if (!folder.empty()) {
            name = NameOf(key);
            g_finished.wait(guard, [&] { return g_underWay.count(name) == 0; });
            g_underWay.insert(name);
        }
    }
    if (folder.empty())
        return render(jpeg) && WriteFileAtomically(target, jpeg.data(), jpeg.size());

    struct Release {
        const std::string& name;
        ~Release()
        {
            {
                std::lock_guard<std::mutex> guard(g_lock);
                g_underWay.erase(name);
            }
            g_finished.notify_all();
        }
    } release{name};

    const std::string kept = folder + name;
    std::error_code ec;
    // A kept render that cannot be placed (removed meanwhile, a full disk) is made again.
    if (fs::is_regular_file(kept, ec) && Place(kept, target, folder))
        return true;
    if (!render(jpeg))
        return false;
    // Keeping is only a saving: a folder that cannot take it costs the next render, no more.
    fs::create_directories(folder, ec);
    if (WriteFileAtomically(kept, jpeg.data(), jpeg.size()) && Place(kept, target, folder))
        return true;
    return WriteFileAtomically(target, jpeg.data(), jpeg.size());
}
