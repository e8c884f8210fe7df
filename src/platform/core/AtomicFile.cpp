/*
 * Replaces files so that a reader finds either the old content or the complete new one.
 * AtomicFileWriter fills a temporary file beside the target; Commit flushes it, renames it over
 * the target and flushes the folder, while Discard, also run by the destructor, removes whatever
 * was not committed. The first error is remembered and makes every later Write and Commit fail
 * with the same errno. RemoveStaleTemporaries clears up after saves that never reached either end,
 * using the file lock to tell them from saves still running.
 */
#include "platform/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kTemporaryMark = ".tmp-";
// Must equal the digits printed by CreateTemporaryBeside, 8 random and 4 from the counter, or
// leftovers are no longer recognised.
constexpr std::size_t kTemporaryDigits = 12; // after the mark, lower-case hexadecimal

// Only names the writer itself makes for this file: a user's "x.tmp-notes" is no leftover.
bool IsTemporaryName(const char* name, const std::string& prefix)
{
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0)
        return false;
    const char* digits = name + prefix.size();
    if (std::strlen(digits) != kTemporaryDigits)
        return false;
    for (const char* c = digits; *c; ++c) {
        if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'f')))
            return false;
    }
    return true;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links at the end of path (a dangling one included) to the file they name.
std::string ResolveFinalLinks(std::string path)
{
    // The limit ends a loop of links that point at each other.
    for (int depth = 0; depth < 40; ++depth) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
        // The usual way out: readlink fails on anything that is not a link, and on a name that
        // does not exist yet.
        if (length < 0)
            return path;
        std::string target(buffer, static_cast<std::size_t>(length));
        if (target.empty())
            return path;
        // A relative link counts from the folder it lies in: "/a/link" pointing to "../b/f"
        // becomes "/a/../b/f".
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return path;
}

// One write may take only part of the data: if 60 of 100 bytes go out, the next round sends the
// other 40. An interrupted call is simply repeated.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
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

// A new file beside path, named path + ".tmp-" + random digits. Not mkstemp: its 0600 would
// stick to the saved file, and the umask must shape the mode as for any other file we create.
int CreateTemporaryBeside(const std::string& path, mode_t mode, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%s%08x%04x", kTemporaryMark, static_cast<unsigned>(random()),
                      counter.fetch_add(1) & 0xFFFFu);
        name = path + suffix;
        // O_EXCL makes a name already in use fail with EEXIST instead of opening that file, and
        // the loop then tries another. Any other error is returned at once, with errno set for the
        // caller.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // EINVAL means that the file system cannot flush a folder, which is not counted as a failure.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& path, mode_t newFileMode)
{
    if (path.empty() || path.back() == '/') {
        m_error = EINVAL;
        return;
    }
    // The rename must land on the real file; done on the link's own name it would replace the
    // link.
    m_target = ResolveFinalLinks(path);
    struct stat info {};
    const bool exists = ::stat(m_target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        m_error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return;
    }
    // In the target's own folder, since a rename cannot cross file systems.
    m_fd = CreateTemporaryBeside(m_target, newFileMode, m_temporary);
    if (m_fd < 0) {
        m_error = errno;
        m_temporary.clear();
        return;
    }
    // Held until the rename: a lock that nobody holds marks a leftover of a crashed save.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
    // The replaced file's permission bits carry over; the mask drops the file type bits. A new
    // file keeps the mode that the umask left it.
    if (exists && ::fchmod(m_fd, info.st_mode & 07777) != 0)
        Failed();
}

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

// Keeps the first error only, as later ones are often its consequences. It reads errno, so it must
// be called before anything else can change that.
void AtomicFileWriter::Failed()
{
    if (m_error == 0)
        m_error = errno ? errno : EIO;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size)
{
    // After one failed write nothing more is accepted, so a file with a gap cannot be committed.
    if (m_fd < 0 || m_error != 0) {
        errno = m_error ? m_error : EBADF;
        return false;
    }
    if (!WriteAll(m_fd, static_cast<const char*>(data), size)) {
        Failed();
        return false;
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (m_fd < 0) {
        errno = m_error ? m_error : EBADF;
        return false;
    }
    // The data must be on disc before the rename, or a crash could leave the target's name on an
    // incomplete file.
    if (m_error == 0 && ::fsync(m_fd) != 0)
        Failed();
    // Closed even after an error. Closing can itself report a late write error, so it is checked
    // before the rename.
    if (::close(m_fd) != 0)
        Failed();
    m_fd = -1;
    if (m_error == 0 && std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        Failed();
    if (m_error != 0) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
        errno = m_error;
        return false;
    }
    // The temporary name no longer exists after the rename, so Discard must not try to remove it.
    m_temporary.clear();
    // The rename itself must reach the disc, or a crash could bring back the old file.
    if (!SyncFolder(FolderOf(m_target))) {
        // The new content is already in place here; false says only that it may not survive a
        // crash.
        Failed();
        errno = m_error;
        return false;
    }
    return true;
}

void AtomicFileWriter::Discard()
{
    // The clean-up calls may change errno, and the destructor runs before the caller of
    // WriteFileAtomically can read why it failed.
    const int error = errno;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    errno = error;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, mode_t newFileMode)
{
    AtomicFileWriter writer(path, newFileMode);
    return writer.Write(data, size) && writer.Commit();
}

bool CopyFileAtomically(const std::string& source, const std::string& target)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    AtomicFileWriter writer(target);
    // Writes nothing, but fails if the constructor did, so the source is not read in vain.
    bool ok = writer.Write("", 0);
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Zero is the end of the source; a negative count is a read error, and the copy is
            // dropped.
            ok = got == 0;
            break;
        }
        ok = writer.Write(buffer, static_cast<std::size_t>(got));
    }
    // Saved because closing the source may overwrite the reason for the failure.
    const int error = errno;
    ::close(in);
    if (!ok) {
        writer.Discard();
        errno = error;
        return false;
    }
    return writer.Commit();
}

int RemoveStaleTemporaries(const std::string& path)
{
    // Resolved as the writer does it, so leftovers are sought beside the real file rather than
    // beside a link.
    const std::string target = ResolveFinalLinks(path);
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    // For "/x/a.db" the prefix is "a.db.tmp-".
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + kTemporaryMark;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, prefix))
            continue;
        const std::string name = folder + "/" + entry->d_name;
        // O_NOFOLLOW refuses a link with a matching name, and O_NONBLOCK keeps a named pipe from
        // blocking the open.
        const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        // A save still writing holds the lock; a crashed one left it free.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlink(name.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}
