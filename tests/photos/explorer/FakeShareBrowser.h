#pragma once
// A network of one workgroup HOME with one server NAS sharing "photos", whose files live in a
// local folder. Reads can be made to fail part-way, as a share that goes away mid-copy does.
#include "photos/explorer/NetworkBrowser.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

struct FakeShare {
    explicit FakeShare(std::string folder) : root(std::move(folder)) {}

    // The local path of a share address, or empty when it is not inside the share.
    std::string LocalPath(const std::string& url) const
    {
        const std::string prefix = "smb://NAS/photos";
        if (url.compare(0, prefix.size(), prefix) != 0)
            return {};
        std::string rest = url.substr(prefix.size());
        if (!rest.empty() && rest.front() != '/')
            return {};
        while (!rest.empty() && rest.front() == '/')
            rest.erase(0, 1);
        return root + rest;
    }
    bool Fails(const std::string& url) const
    {
        std::lock_guard lock(mutex);
        return failing.count(url) != 0;
    }
    void FailReading(const std::string& url)
    {
        std::lock_guard lock(mutex);
        failing.insert(url);
    }

    std::string root; // ends in '/'
    mutable std::mutex mutex;
    std::set<std::string> failing;
    std::atomic<int> reads{0};
};

// The share of the FakeNetworkScope in force.
inline std::shared_ptr<FakeShare>& CurrentFakeShare()
{
    static std::shared_ptr<FakeShare> share;
    return share;
}

class FakeShareBrowser : public CNetworkBrowser {
public:
    // A browser of this share; without one, of the share in force at each call, as a browser
    // the program keeps from one test to the next must see the next test's share.
    explicit FakeShareBrowser(std::shared_ptr<FakeShare> share = {}) : m_own(std::move(share)) {}

    bool Enumerate(const std::string& url, std::vector<NetworkResource>& entries) override
    {
        using R = NetworkResource;
        entries.clear();
        if (url == "smb://")
            entries = {{R::Domain, "HOME", "smb://HOME", ""}};
        else if (url == "smb://HOME")
            entries = {{R::Server, "NAS", "smb://NAS", ""}};
        else if (url == "smb://NAS")
            entries = {{R::Share, "photos", "smb://NAS/photos", ""}};
        else if (ListFolder(url, entries))
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                                         [](const R& entry) { return entry.displayType != R::Folder; }),
                          entries.end());
        return !entries.empty();
    }

    bool ListFolder(const std::string& url, std::vector<NetworkResource>& entries) override
    {
        entries.clear();
        const std::shared_ptr<FakeShare> share = ShareNow();
        if (!share) {
            m_lastError = EHOSTUNREACH;
            return false;
        }
        const std::string folder = share->LocalPath(url);
        DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
        if (!dir) {
            m_lastError = ENOENT;
            return false;
        }
        const std::string base = url.back() == '/' ? url : url + "/";
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            struct stat info {};
            if (name == "." || name == ".." || stat((folder + "/" + name).c_str(), &info) != 0)
                continue;
            NetworkResource resource;
            resource.displayType = S_ISDIR(info.st_mode) ? NetworkResource::Folder : NetworkResource::File;
            resource.name = name;
            resource.url = base + name;
            resource.size = static_cast<std::uint64_t>(info.st_size);
            resource.modified = info.st_mtime;
            entries.push_back(resource);
        }
        closedir(dir);
        return true;
    }

    bool ReadFile(const std::string& url, const std::function<bool(const void*, std::size_t)>& sink,
                  const std::function<bool()>& cancelled) override
    {
        const std::shared_ptr<FakeShare> share = ShareNow();
        if (!share) {
            m_lastError = EHOSTUNREACH;
            return false;
        }
        ++share->reads;
        std::ifstream in(share->LocalPath(url), std::ios::binary);
        if (share->LocalPath(url).empty() || !in) {
            m_lastError = ENOENT;
            return false;
        }
        const bool fails = share->Fails(url);
        char buffer[1000];
        int pieces = 0;
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            if (cancelled && cancelled()) {
                m_lastError = ECANCELED;
                return false;
            }
            const auto got = static_cast<std::size_t>(in.gcount());
            if (!sink(buffer, got)) {
                m_lastError = ECANCELED;
                return false;
            }
            // The connection drops after the first piece has arrived.
            if (fails && ++pieces == 1)
                break;
        }
        if (fails) {
            m_lastError = ECONNRESET;
            return false;
        }
        return true;
    }

private:
    std::shared_ptr<FakeShare> ShareNow() const { return m_own ? m_own : CurrentFakeShare(); }

    std::shared_ptr<FakeShare> m_own;
};

// Makes every browser the program asks for a fake one over share, until destroyed.
class FakeNetworkScope {
public:
    explicit FakeNetworkScope(std::shared_ptr<FakeShare> share)
    {
        CurrentFakeShare() = std::move(share);
        SetNetworkBrowserFactory([] { return std::make_unique<FakeShareBrowser>(); });
    }
    ~FakeNetworkScope()
    {
        SetNetworkBrowserFactory({});
        CurrentFakeShare().reset();
    }
    FakeNetworkScope(const FakeNetworkScope&) = delete;
    FakeNetworkScope& operator=(const FakeNetworkScope&) = delete;
};

// The names in a local folder, sorted: what the copies of share photos left there.
inline std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
