#include "TestPaths.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unistd.h>

std::string SourcePath(const std::string& relative)
{
    return std::string(VI_SOURCE_DIR) + "/" + relative;
}
std::string BinaryPath(const std::string& relative)
{
    return std::string(VI_BINARY_DIR) + "/" + relative;
}

namespace
{
// Every scratch folder of one test process lives under one root, removed when the process
// ends normally: runs on a shared machine left hundreds of megabytes per run behind and filled
// the disk. Only the process that made the root removes it, so a forked child or a death test
// that exits cannot pull the folders from under its parent. VI_KEEP_SCRATCH keeps them for
// looking at after a failure.
class ScratchRoot
{
public:
    const std::filesystem::path& Get()
    {
        std::call_once(m_once, [this] {
            const char* tmp = std::getenv("TMPDIR");
            const std::filesystem::path base = tmp && *tmp ? tmp : "/tmp";
            m_owner = getpid();
            m_root = base / ("vi_test_" + std::to_string(m_owner));
            std::error_code ignored;
            std::filesystem::remove_all(m_root, ignored);
            std::filesystem::create_directories(m_root);
        });
        return m_root;
    }
    ~ScratchRoot()
    {
        const char* keep = std::getenv("VI_KEEP_SCRATCH");
        if (m_root.empty() || getpid() != m_owner || (keep && *keep))
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

private:
    std::once_flag m_once;
    std::filesystem::path m_root;
    pid_t m_owner = 0;
};

ScratchRoot& Root()
{
    static ScratchRoot root;
    return root;
}
} // namespace

std::string MakeScratchFolder(const std::string& name)
{
    static std::atomic<int> counter{0};
    const std::filesystem::path folder = Root().Get() / (name + "_" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}
