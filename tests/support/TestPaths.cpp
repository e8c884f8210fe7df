#include "TestPaths.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

std::string SourcePath(const std::string& relative)
{
    return std::string(VI_SOURCE_DIR) + "/" + relative;
}
std::string BinaryPath(const std::string& relative)
{
    return std::string(VI_BINARY_DIR) + "/" + relative;
}

std::string MakeScratchFolder(const std::string& name)
{
    static std::atomic<int> counter{0};
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path base = tmp && *tmp ? tmp : "/tmp";
    std::filesystem::path folder =
        base / ("vi_test_" + std::to_string(getpid()) + "_" + name + "_" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}
