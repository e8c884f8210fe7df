#pragma once
#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

#include "app/exif/ExifInfo.h"

// Reads the marker sections of one JPEG file up to the start of the image data and fills the
// caller's record from the frame header and the EXIF block. One reader per file.
class CExifReader {
public:
    explicit CExifReader(ExifInfoRecord& record) : m_record(record) {}

    // The marker walk; true when it reached the start of scan.
    bool ReadSections(std::FILE* file);
    // One APP1 "Exif" block: block points after the section's length bytes and holds
    // sectionLength - 2 bytes.
    bool ProcessExif(const std::uint8_t* block, std::size_t sectionLength);
    // One frame header section, starting at its first length byte.
    void ProcessFrameHeader(const std::vector<std::uint8_t>& section, int marker);

    int RetainedSectionCount() const { return m_retainedSections; }

private:
    bool ProcessDirectory(std::uint64_t offset, int depth);
    void ProcessEntry(unsigned tag, int format, const std::uint8_t* value, std::uint64_t byteCount);
    double ConvertValue(const std::uint8_t* value, int format) const;
    unsigned Get16(const std::uint8_t* p) const;
    std::int32_t Get32(const std::uint8_t* p) const;
    std::uint32_t GetU32(const std::uint8_t* p) const;

    ExifInfoRecord& m_record;
    bool m_motorola = false;
    int m_widestDimension = 0;
    int m_retainedSections = 0;
    // The TIFF data of the EXIF block being parsed.
    const std::uint8_t* m_tiff = nullptr;
    std::uint64_t m_tiffLength = 0;
    // Directories already walked in this block: a link back to one of them is not followed.
    std::set<std::uint64_t> m_visitedDirectories;
};
