#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/exif/ExifReader.h"

// The reader walks a FILE*; fmemopen gives it the fuzzer's bytes without touching the disk.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        return 0;
    ExifInfoRecord record;
    CExifReader reader(record);
    reader.ReadSections(file);
    std::fclose(file);
    return 0;
}
