/*
 * Opens a path as a plain file, lets CExifReader fill the caller's record from the stream, and
 * maps orientation codes to clockwise turns.
 */
#include "app/exif/ExifInfo.h"

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/exif/ExifReader.h"

int ReadExifInfo(const std::string& path, ExifInfoRecord* record)
{
    if (!record)
        return 0;
    // Opened without blocking and checked to be a plain file: a FIFO would hang the reader.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return 0;
    }
    // From here fclose also closes fd, so the descriptor is closed by hand only when fdopen fails.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
    if (!file) {
        ::close(fd);
        return 0;
    }
    *record = ExifInfoRecord{};
    CExifReader reader(*record);
    return reader.ReadSections(file.get()) ? 1 : 0;
}

int RotationForExifOrientation(int orientation)
{
    switch (orientation) {
    case 3:
    case 4: return 180;
    case 6:
    case 7: return 90;
    case 5:
    case 8: return 270;
    default: return 0;
    }
}
