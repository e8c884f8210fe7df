#pragma once
#include <cstddef>
#include <string>
#include <sys/types.h>

// Replaces a file so that readers, and the next start after a crash, see either the old file or
// the complete new one, never a missing or half-written file. The new content goes to a
// temporary file in the target's folder, is flushed to disk and renamed over the target; the
// folder is flushed too. A file that exists keeps its permission bits; a target that is a
// symbolic link is replaced at the file the link points to, so the link stays. The temporary
// file is locked while it is written, so RemoveStaleTemporaries can tell the leftovers of an
// interrupted save from a save still going.
class AtomicFileWriter {
public:
    // Opens the temporary file. newFileMode gives the permission bits (less the umask) when the
    // target does not exist yet.
    explicit AtomicFileWriter(const std::string& path, mode_t newFileMode = 0666);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Each failing call leaves errno at the cause of the first failure.
    [[nodiscard]] bool Write(const void* data, std::size_t size);
    // Flushes and renames over the target. False (the target untouched, no temporary left)
    // when anything failed since the start.
    [[nodiscard]] bool Commit();
    // Drops what was written; the target stays as it was.
    void Discard();
    // The file that Commit replaces: the path, or where its symbolic links lead.
    const std::string& GetTargetPath() const { return m_target; }

private:
    void Failed();

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    int m_error = 0; // errno of the first failure
};

// The whole content at once. False (the old file whole, no temporary left, errno the cause) on
// any failure.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                                       mode_t newFileMode = 0666);
// Copies source to target through AtomicFileWriter.
[[nodiscard]] bool CopyFileAtomically(const std::string& source, const std::string& target);
// Removes the temporary files that interrupted saves of path left beside it (not those of a
// save that is still writing). Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);
