#include "platform/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Opens a new file beside path. Not mkstemp: its 0600 mode would stick to the saved file, and
// the umask must shape the mode as for any other file we create.
int CreateTemporaryBeside(const std::string& path, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x%04x", static_cast<unsigned>(random()),
                      counter.fetch_add(1) & 0xFFFFu);
        name = path + suffix;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size)
{
    if (path.empty() || path.back() == '/')
        return false;
    std::string name;
    int fd = CreateTemporaryBeside(path, name);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, static_cast<const char*>(data), size);
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = std::rename(name.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(name.c_str());
    return ok;
}
