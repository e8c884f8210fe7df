/*
 * Fills a record with the Exif details of a picture file, returning 1 on success and 0 on failure.
 */
#include "photos/ExifInfo.h"

#include <cstdio>
#include <memory>

#include "photos/ExifReader.h"

int ReadExifInfo(const std::string& path, ExifInfoRecord* record)
{
    if (!record)
        return 0;
    // Closes the file on every return; a file that cannot be opened leaves the record untouched.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return 0;
    *record = ExifInfoRecord{};
    CExifReader reader(*record);
    return reader.ReadSections(file.get()) ? 1 : 0;
}
