/*
 * Walks the marker sections of a JPEG stream and turns the frame header and the EXIF block into
 * record fields. ReadSections loads one section at a time and passes EXIF data to ProcessExif,
 * which sets the byte order and the TIFF bounds that the later steps rely on. ProcessDirectory
 * checks entries against those bounds and recurses into linked directories, while ProcessEntry
 * decodes single values. Offsets count from the TIFF header, not from the section. Values are
 * stored as they are met, so a failure midway leaves the earlier ones in the record.
 */
#include "app/exif/ExifReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Utf8.h"

namespace {

constexpr int kMaxSections = 20;
// Deeper nesting than any camera writes; bounds the recursion on hostile files.
constexpr int kMaxDirectoryDepth = 16;
// The seventh 0xFF in a row ends the walk, so at most six may precede a marker code.
constexpr int kMaxFillBytes = 7;

// Bytes per component, indexed by the format codes below: FMT_URATIONAL is 5 and takes 8 bytes.
constexpr int kFormatSizes[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

enum : int {
    FMT_BYTE = 1,
    FMT_STRING,
    FMT_USHORT,
    FMT_ULONG,
    FMT_URATIONAL,
    FMT_SBYTE,
    FMT_UNDEFINED,
    FMT_SSHORT,
    FMT_SLONG,
    FMT_SRATIONAL,
    FMT_SINGLE,
    FMT_DOUBLE
};

// Integer fields take the value truncated toward zero; values no int can hold are clamped.
int ToInt(double v)
{
    if (std::isnan(v))
        return 0;
    // Casting an out-of-range double to int is undefined, so both ends are caught first.
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

float ToFloat(double v)
{
    // Values beyond float's range become infinity; NaN fails both tests and passes through.
    if (v > double(FLT_MAX))
        return HUGE_VALF;
    if (v < -double(FLT_MAX))
        return -HUGE_VALF;
    return float(v);
}

// Text up to the first NUL and within the value, at most maxChars characters, as UTF-8.
// Cameras write plain ASCII; anything else that is not UTF-8 is taken as Latin-1.
std::string CopyText(const std::uint8_t* value, std::uint64_t byteCount, std::size_t maxChars)
{
    std::size_t length = 0;
    while (length < byteCount && value[length] != 0)
        ++length;
    return Utf8Truncate(ToUtf8FromUtf8OrLatin1(std::string_view(reinterpret_cast<const char*>(value), length)),
                        maxChars);
}

// ResolutionUnit codes as inches per unit; 0 for a code that changes nothing.
double InchesPerUnit(int code)
{
    // Codes 2 to 5 are inch, centimetre, millimetre and micrometre; code 1, no unit, counts as
    // inches.
    switch (code) {
    case 1:
    case 2: return 1.0;
    case 3: return 1.0 / 2.54;
    case 4: return 1.0 / 25.4;
    case 5: return 1.0 / 25400.0;
    default: return 0.0;
    }
}

bool IsFrameHeaderMarker(int marker)
{
    // 0xC4, 0xC8 and 0xCC lie in the range but start no frame: Huffman tables, a reserved code and
    // arithmetic coding conditions.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

// Follows m_motorola, so ProcessExif must have read the byte order mark first.
unsigned CExifReader::Get16(const std::uint8_t* p) const
{
    return m_motorola ? (unsigned(p[0]) << 8) | p[1] : (unsigned(p[1]) << 8) | p[0];
}

std::uint32_t CExifReader::GetU32(const std::uint8_t* p) const
{
    if (m_motorola)
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

std::int32_t CExifReader::Get32(const std::uint8_t* p) const
{
    return static_cast<std::int32_t>(GetU32(p));
}

double CExifReader::ConvertValue(const std::uint8_t* value, int format) const
{
    switch (format) {
    case FMT_BYTE: return value[0];
    case FMT_SBYTE: return static_cast<std::int8_t>(value[0]);
    case FMT_USHORT: return Get16(value);
    case FMT_SSHORT: return static_cast<std::int16_t>(Get16(value));
    case FMT_ULONG: return GetU32(value);
    case FMT_SLONG: return Get32(value);
    case FMT_URATIONAL:
    case FMT_SRATIONAL: {
        // Both parts signed, so 0xFFFFFFFF/1 (infinity as a subject distance) reads as -1.
        double numerator = Get32(value);
        double denominator = Get32(value + 4);
        return denominator == 0 ? 0.0 : numerator / denominator;
    }
    case FMT_SINGLE: {
        std::uint32_t bits = GetU32(value);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    case FMT_DOUBLE: {
        // The high word comes first in big-endian data and second in little-endian data.
        std::uint64_t high = GetU32(m_motorola ? value : value + 4);
        std::uint64_t low = GetU32(m_motorola ? value + 4 : value);
        std::uint64_t bits = (high << 32) | low;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // Text and undefined formats carry no number, so a numeric tag stored that way reads as 0.
    default: return 0.0;
    }
}

void CExifReader::ProcessFrameHeader(const std::vector<std::uint8_t>& section, int marker)
{
    if (section.size() < 8)
        return;
    // JPEG headers are big-endian whatever the EXIF byte order, so Get16 is not used: 0x0B 0xB8
    // gives 3000. Byte 2, the sample precision, is skipped.
    m_record.height = (section[3] << 8) | section[4];
    m_record.width = (section[5] << 8) | section[6];
    m_record.is_color = section[7] == 3 ? 1 : 0;
    m_record.encoding = marker;
}

bool CExifReader::ReadSections(std::FILE* file)
{
    if (std::fgetc(file) != 0xFF || std::fgetc(file) != 0xD8)
        return false;

    bool seenComment = false;
    std::vector<std::uint8_t> section;
    while (m_retainedSections < kMaxSections) {
        int marker = 0;
        int fillBytes = 0;
        for (;;) {
            marker = std::fgetc(file);
            if (marker == EOF)
                return false;
            if (marker != 0xFF)
                break;
            if (++fillBytes >= kMaxFillBytes)
                return false;
        }

        int high = std::fgetc(file);
        int low = std::fgetc(file);
        if (high == EOF || low == EOF)
            return false;
        std::size_t length = (std::size_t(high) << 8) | std::size_t(low);
        // The length counts its own two bytes; a smaller value would make length - 2 wrap around.
        if (length < 2)
            return false;
        section.resize(length);
        section[0] = std::uint8_t(high);
        section[1] = std::uint8_t(low);
        if (std::fread(section.data() + 2, 1, length - 2, file) != length - 2)
            return false;
        ++m_retainedSections;

        if (IsFrameHeaderMarker(marker)) {
            ProcessFrameHeader(section, marker);
            continue;
        }
        switch (marker) {
        case 0xD9: return false;
        case 0xDA: return true;
        case 0xE1:
            // Six bytes cover the length field and the four compared. Other APP1 data does not
            // count towards kMaxSections.
            if (length >= 6 && std::memcmp(section.data() + 2, "Exif", 4) == 0)
                m_record.is_exif = ProcessExif(section.data() + 2, length);
            else
                --m_retainedSections;
            break;
        case 0xE0: --m_retainedSections; break;
        case 0xFE:
            if (seenComment)
                --m_retainedSections;
            seenComment = true;
            break;
        default: break;
        }
    }
    return false;
}

bool CExifReader::ProcessExif(const std::uint8_t* block, std::size_t sectionLength)
{
    // A file may hold several EXIF blocks, so the state of the walk starts afresh for each.
    m_record.flash_used = 0;
    m_widestDimension = 0;
    m_visitedDirectories.clear();

    // Identifier (6 bytes) and the 8-byte TIFF header must both be there.
    if (sectionLength < 2 + 6 + 8)
        return false;
    if (std::memcmp(block, "Exif\0\0", 6) != 0)
        return false;
    if (block[6] == 'I' && block[7] == 'I')
        m_motorola = false;
    else if (block[6] == 'M' && block[7] == 'M')
        m_motorola = true;
    else
        return false;

    m_tiff = block + 6;
    // sectionLength includes two length bytes that block leaves out, and the identifier takes six
    // more: a length of 100 leaves 92 bytes of TIFF data.
    m_tiffLength = sectionLength - 8;
    if (Get16(m_tiff + 2) != 42)
        return false;
    std::uint32_t firstOffset = GetU32(m_tiff + 4);
    if (firstOffset < 8 || firstOffset > 16)
        return false;
    bool ok = ProcessDirectory(firstOffset, 0);
    if (ok && m_record.focal_plane_x_res != 0) {
        // Pixels divided by pixels per unit give the width: 3000 pixels at 4000 per centimetre are
        // 0.75 cm, so 7.5 mm.
        double inches = double(m_widestDimension) * m_record.focal_plane_unit / m_record.focal_plane_x_res;
        m_record.ccd_width = ToFloat(inches * 25.4);
    }
    // The block lies in a buffer that ReadSections reuses for the next section, so the pointer
    // must not outlive this call.
    m_tiff = nullptr;
    m_tiffLength = 0;
    return ok;
}

bool CExifReader::ProcessDirectory(std::uint64_t offset, int depth)
{
    // The offset is marked before its entries are read, so a directory that links to itself is not
    // entered again.
    if (depth > kMaxDirectoryDepth || !m_visitedDirectories.insert(offset).second)
        return false;
    if (offset + 2 > m_tiffLength)
        return false;
    unsigned count = Get16(m_tiff + offset);
    if (count == 0)
        return false;
    // An entry takes 12 bytes: tag 2, format 2, component count 4, value 4. Ten entries at offset
    // 8 end at 130.
    const std::uint64_t entriesEnd = offset + 2 + 12ull * count;
    if (entriesEnd > m_tiffLength)
        return false;

    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t* entry = m_tiff + offset + 2 + 12ull * i;
        unsigned tag = Get16(entry);
        int format = int(Get16(entry + 2));
        std::uint64_t components = GetU32(entry + 4);
        if (format < 1 || format > 12)
            return false;
        // A 32-bit count times at most 8 cannot overflow 64 bits, so the bounds check below holds
        // for huge counts.
        std::uint64_t byteCount = components * std::uint64_t(kFormatSizes[format]);
        const std::uint8_t* value = entry + 8;
        // Values of up to 4 bytes sit in the entry itself; for longer ones it holds their offset.
        if (byteCount > 4) {
            std::uint64_t valueOffset = GetU32(entry + 8);
            if (valueOffset + byteCount > m_tiffLength)
                return false;
            value = m_tiff + valueOffset;
        }
        // A value needs a whole component to be read at all.
        if (byteCount >= std::uint64_t(kFormatSizes[format]))
            ProcessEntry(tag, format, value, byteCount);

        if (tag == 0x8769 || tag == 0xA005) {
            if (byteCount < 4)
                continue;
            std::uint64_t subOffset = GetU32(value);
            if (subOffset <= 8)
                continue;
            if (subOffset + 2 > m_tiffLength)
                return false;
            // The nested result is dropped: a broken subdirectory does not fail this one, and the
            // values it stored stay.
            if (!m_visitedDirectories.contains(subOffset))
                ProcessDirectory(subOffset, depth + 1);
        }
    }

    // Data that ends right after the entries, without a link to a next directory, is accepted.
    if (entriesEnd + 4 <= m_tiffLength) {
        std::uint64_t next = GetU32(m_tiff + entriesEnd);
        if (next != 0) {
            if (next + 2 > m_tiffLength)
                return false;
            if (!m_visitedDirectories.contains(next))
                ProcessDirectory(next, depth + 1);
        }
    }
    return true;
}

void CExifReader::ProcessEntry(unsigned tag, int format, const std::uint8_t* value, std::uint64_t byteCount)
{
    // Text tags return before ConvertValue, which would give 0 for them.
    switch (tag) {
    case 0x010F: m_record.camera_maker = CopyText(value, byteCount, 31); return;
    case 0x0110: m_record.camera_model = CopyText(value, byteCount, 39); return;
    case 0x9003: m_record.date_time = CopyText(value, byteCount, 19); return;
    case 0x9000: m_record.exif_version = CopyText(value, std::min<std::uint64_t>(byteCount, 4), 4); return;
    default: break;
    }

    const double v = ConvertValue(value, format);
    switch (tag) {
    case 0x0112: {
        int orientation = ToInt(v);
        m_record.orientation = orientation >= 1 && orientation <= 8 ? orientation : 0;
        break;
    }
    case 0x011A: m_record.x_resolution = ToFloat(v); break;
    case 0x011B: m_record.y_resolution = ToFloat(v); break;
    case 0x0128:
        // An unknown unit code leaves the field as it was.
        if (double unit = InchesPerUnit(ToInt(v)); unit != 0)
            m_record.resolution_unit = ToFloat(unit);
        break;
    case 0x829A: m_record.exposure_time = ToFloat(v); break;
    case 0x829D: m_record.aperture = ToFloat(v); break;
    case 0x8822: m_record.exposure_program = ToInt(v); break;
    case 0x8827: {
        // A stored 2 becomes 400, while 100 stays 100. The product is formed in double so that
        // ToInt can clamp it.
        int iso = ToInt(v);
        // Some cameras store a gain code instead of the ISO value.
        m_record.iso_equiv = iso < 50 ? ToInt(double(iso) * 200.0) : iso;
        break;
    }
    case 0x9102: m_record.jpeg_quality = ToInt(v); break;
    // The shutter speed is a base-2 logarithm: 7 gives 1/128 s. It only fills an empty field, and
    // a later 0x829A still overwrites it.
    case 0x9201:
        if (m_record.exposure_time == 0)
            m_record.exposure_time = ToFloat(1.0 / std::exp2(v));
        break;
    // The aperture is logarithmic too: 5 gives 2 to the power 2.5, about f/5.7. Whichever of the
    // two tags comes first fills an empty field.
    case 0x9202:
    case 0x9205:
        if (m_record.aperture == 0)
            m_record.aperture = ToFloat(std::exp2(v / 2.0));
        break;
    case 0x9203: m_record.brightness = ToFloat(v); break;
    case 0x9204: m_record.exposure_bias = ToFloat(v); break;
    case 0x9206: m_record.focus_distance = ToFloat(v); break;
    case 0x9207: m_record.metering_mode = ToInt(v); break;
    case 0x9208: m_record.white_balance = ToInt(v); break;
    // The low three bits tell whether the flash fired and what return light was seen; 0x10 has
    // none of them set and gives 0.
    case 0x9209: m_record.flash_used = (ToInt(v) & 7) != 0 ? 1 : 0; break;
    case 0x920A: m_record.focal_length = ToFloat(v); break;
    case 0xA002:
    // The larger of the two image dimensions is kept for the sensor width in ProcessExif.
    case 0xA003: m_widestDimension = std::max(m_widestDimension, ToInt(v)); break;
    case 0xA20E: m_record.focal_plane_x_res = ToFloat(v); break;
    case 0xA210:
        if (double unit = InchesPerUnit(ToInt(v)); unit != 0)
            m_record.focal_plane_unit = ToFloat(unit);
        break;
    default: break;
    }
}
