/*
 * Loads bytes into memory for SWFInput, by copying a caller's buffer or by reading a whole regular
 * file; FromFile replaces its output only once all bytes are in.
 */
#include "swf/writer/SWFInput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SWFInput SWFInput::FromBuffer(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return SWFInput(std::vector<std::uint8_t>(bytes, bytes + size));
}

bool SWFInput::FromFile(const std::string& path, SWFInput& input, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Directories and pipes are refused, since the buffer is sized from st_size.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a file: " + path;
        ::close(fd);
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // read may return fewer bytes than asked, so the loop advances by what arrived; a zero before
    // the end means the file shrank.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = "cannot read " + path + (got < 0 ? std::string(": ") + std::strerror(errno) : ": file shrank");
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    input = SWFInput(std::move(bytes));
    return true;
}
