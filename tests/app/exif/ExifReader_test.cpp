/*
 * Checks ReadExifInfo in two ways: against what exiftool reports for generated fixtures, and
 * against JPEG files assembled byte by byte. For the second way, Tiff collects directories and
 * entries and Block() lays them out as an EXIF block, which Jpeg wraps in marker segments and
 * ExifCrafted writes to a numbered file and reads back. Values have to be encoded by the same Tiff
 * object that stores them, because the byte order belongs to that object. A return of 1 means the
 * JPEG structure was read up to the scan; whether the EXIF data held up is told separately by
 * is_exif.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <sys/stat.h>

#include "app/exif/ExifInfo.h"
#include "support/TestPaths.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects standard output in pieces of up to 511 characters; longer lines are simply joined
// again. If popen fails the result is empty, and pclose is not called because unique_ptr skips its
// deleter for null. The command's exit status is not reported.
std::string RunCommand(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    // The final line end would otherwise stick to the last column that Exiftool() cuts from the
    // row.
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

// ---- exiftool cross-check over files that exiftool itself wrote ----

class ExifAgainstExiftool : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share these files and must not change them. A
    // non-zero status from the script stops the suite here.
    static void SetUpTestSuite()
    {
        folder = MakeScratchFolder("exif-fixtures");
        ASSERT_EQ(
            std::system(("sh '" + SourcePath("tests/app/exif/make_fixtures.sh") + "' '" + folder + "' >/dev/null 2>&1")
                            .c_str()),
            0);
    }

    // exiftool's raw numbers and texts for the tags the reader takes, by tag name.
    static std::map<std::string, std::string> Exiftool(const std::string& file)
    {
        // The order here is the order of the output columns, which are matched back to the names
        // by position only.
        static const char* const tags[] = {"ExifByteOrder",
                                           "IFD0:Make",
                                           "IFD0:Model",
                                           "IFD0:Orientation",
                                           "IFD0:XResolution",
                                           "IFD1:XResolution",
                                           "IFD0:YResolution",
                                           "IFD1:YResolution",
                                           "IFD0:ResolutionUnit",
                                           "IFD1:ResolutionUnit",
                                           "ExposureTime",
                                           "ShutterSpeedValue",
                                           "FNumber",
                                           "ApertureValue",
                                           "ExposureProgram",
                                           "ISO",
                                           "ExifVersion",
                                           "DateTimeOriginal",
                                           "CompressedBitsPerPixel",
                                           "BrightnessValue",
                                           "ExposureCompensation",
                                           "SubjectDistance",
                                           "MeteringMode",
                                           "LightSource",
                                           "Flash",
                                           "FocalLength",
                                           "FocalPlaneXResolution",
                                           "FocalPlaneResolutionUnit",
                                           "ExifImageWidth",
                                           "ExifImageHeight",
                                           "File:ImageWidth",
                                           "File:ImageHeight",
                                           "ColorComponents",
                                           "EncodingProcess"};
        // -T prints one tab-separated row with "-" for an absent tag, -n gives numbers instead of
        // descriptions, and the charset option has EXIF texts decoded as Latin-1.
        std::string command = "exiftool -T -n -charset exif=latin";
        for (const char* tag : tags)
            command += std::string(" -") + tag;
        std::istringstream row(RunCommand(command + " '" + folder + file + "'"));
        std::map<std::string, std::string> values;
        std::string value;
        for (const char* tag : tags) {
            std::getline(row, value, '\t');
            // Absent tags stay out of the map, so count() can tell a missing tag from one whose
            // value is 0.
            if (value != "-")
                values[tag] = value;
        }
        return values;
    }

    static inline std::string folder;
};

// An absent tag counts as 0, which is also what the record is expected to hold for a value it did
// not find.
double Number(const std::map<std::string, std::string>& v, const std::string& tag)
{
    auto it = v.find(tag);
    return it == v.end() ? 0.0 : std::stod(it->second);
}

std::string Text(const std::map<std::string, std::string>& v, const std::string& tag)
{
    auto it = v.find(tag);
    return it == v.end() ? std::string() : it->second;
}

// Gives the length of one resolution unit in inches: code 3 is a centimetre, 1 / 2.54 = 0.3937,
// and code 5 a micrometre. An absent unit arrives as 0 and stays 0.
double InchesPer(double unit)
{
    switch (int(unit)) {
    case 1:
    case 2: return 1.0;
    case 3: return 1 / 2.54;
    case 4: return 1 / 25.4;
    case 5: return 1 / 25400.0;
    }
    return 0.0;
}

TEST_F(ExifAgainstExiftool, RecordMatchesExiftoolInBothByteOrders)
{
    for (const char* file : {"intel.jpg", "motorola.jpg", "plain.jpg", "grey_progressive.jpg"}) {
        SCOPED_TRACE(file);
        const auto v = Exiftool(file);
        ExifInfoRecord r;
        // Must be gone after the read, also for a file without a maker, so the reader has to reset
        // the record instead of merging into it.
        r.camera_maker = "stale";
        ASSERT_EQ(ReadExifInfo(folder + file, &r), 1);

        EXPECT_EQ(r.is_exif, v.count("ExifByteOrder") == 1);
        EXPECT_EQ(r.width, Number(v, "File:ImageWidth"));
        EXPECT_EQ(r.height, Number(v, "File:ImageHeight"));
        EXPECT_EQ(r.is_color, Number(v, "ColorComponents") == 3);
        // The field holds the frame marker itself, so process 2 (progressive) is expected as 0xC2.
        EXPECT_EQ(r.encoding, 0xC0 + int(Number(v, "EncodingProcess")));
        EXPECT_EQ(r.camera_maker, Text(v, "IFD0:Make"));
        EXPECT_EQ(r.camera_model, Text(v, "IFD0:Model"));
        EXPECT_EQ(r.date_time, Text(v, "DateTimeOriginal"));
        EXPECT_EQ(r.exif_version, Text(v, "ExifVersion"));
        EXPECT_EQ(r.orientation, Number(v, "IFD0:Orientation"));
        // The thumbnail directory comes later in the file, so its values win.
        auto later = [&](const char* tag) {
            return v.count(std::string("IFD1:") + tag) ? Number(v, std::string("IFD1:") + tag)
                                                       : Number(v, std::string("IFD0:") + tag);
        };
        EXPECT_FLOAT_EQ(r.x_resolution, later("XResolution"));
        EXPECT_FLOAT_EQ(r.y_resolution, later("YResolution"));
        EXPECT_FLOAT_EQ(r.resolution_unit, InchesPer(later("ResolutionUnit")));
        // The shutter speed only stands in when there is no exposure time. exiftool has already
        // turned it into seconds, and the aperture value below into an f-number, so no power of
        // two is needed here.
        const double exposure = v.count("ExposureTime") ? Number(v, "ExposureTime") : Number(v, "ShutterSpeedValue");
        EXPECT_FLOAT_EQ(r.exposure_time, exposure);
        const double aperture = v.count("FNumber") ? Number(v, "FNumber") : Number(v, "ApertureValue");
        EXPECT_NEAR(r.aperture, aperture, 1e-5);
        EXPECT_EQ(r.exposure_program, Number(v, "ExposureProgram"));
        const int iso = int(Number(v, "ISO"));
        // Numbers below 50 are taken as a factor of 200: 40 becomes 8000, while 50 stays 50.
        EXPECT_EQ(r.iso_equiv, iso < 50 ? iso * 200 : iso);
        // Despite its name, the field carries the compressed bits per pixel; likewise
        // white_balance below carries the light source code.
        EXPECT_EQ(r.jpeg_quality, Number(v, "CompressedBitsPerPixel"));
        EXPECT_FLOAT_EQ(r.brightness, Number(v, "BrightnessValue"));
        EXPECT_FLOAT_EQ(r.exposure_bias, Number(v, "ExposureCompensation"));
        EXPECT_FLOAT_EQ(r.focus_distance, Number(v, "SubjectDistance"));
        EXPECT_EQ(r.metering_mode, Number(v, "MeteringMode"));
        EXPECT_EQ(r.white_balance, Number(v, "LightSource"));
        // Only the low three bits count, so a value of 16, which sets a higher bit alone, still
        // means no flash.
        EXPECT_EQ(r.flash_used, (int(Number(v, "Flash")) & 7) != 0);
        EXPECT_FLOAT_EQ(r.focal_length, Number(v, "FocalLength"));
        EXPECT_FLOAT_EQ(r.focal_plane_x_res, Number(v, "FocalPlaneXResolution"));
        EXPECT_FLOAT_EQ(r.focal_plane_unit, InchesPer(Number(v, "FocalPlaneResolutionUnit")));
        // The longer side is used, so a portrait picture gives the same sensor width as a
        // landscape one.
        const double widest = std::max(Number(v, "ExifImageWidth"), Number(v, "ExifImageHeight"));
        // Pixels divided by pixels per unit give units, which become inches and then millimetres.
        // 500 pixels at 1000 per centimetre are 0.5 cm, or 5 mm. Without a resolution the width is
        // 0, which also avoids the division by zero.
        const double ccd =
            Number(v, "FocalPlaneXResolution") == 0
                ? 0.0
                : widest * InchesPer(Number(v, "FocalPlaneResolutionUnit")) / Number(v, "FocalPlaneXResolution") * 25.4;
        EXPECT_NEAR(r.ccd_width, ccd, 1e-4);
    }
}

// Fixed numbers also catch a fixture that lost a tag, which the comparison above would pass with
// zero or an empty text on both sides.
TEST_F(ExifAgainstExiftool, KnownValuesOfTheFixtures)
{
    ExifInfoRecord intel, motorola;
    ASSERT_EQ(ReadExifInfo(folder + "intel.jpg", &intel), 1);
    ASSERT_EQ(ReadExifInfo(folder + "motorola.jpg", &motorola), 1);
    EXPECT_NEAR(intel.ccd_width, 25.4, 1e-4);
    EXPECT_EQ(intel.flash_used, 1);
    EXPECT_EQ(motorola.camera_maker, "M\xC3\xBCller Optik"); // Latin-1 in the file
    EXPECT_EQ(motorola.iso_equiv, 8000);
    EXPECT_NEAR(motorola.exposure_time, 1.0 / 64, 1e-7);
    EXPECT_NEAR(motorola.aperture, 2.83, 0.01);
    EXPECT_NEAR(motorola.ccd_width, 5.0, 1e-4);
    EXPECT_FLOAT_EQ(motorola.x_resolution, 72);
    EXPECT_EQ(motorola.flash_used, 0);
}

// ---- hand-built files for the cases exiftool will not write ----

class Tiff {
public:
    // The byte order cannot change later. Add() stores bytes as they come, so values encoded by a
    // Tiff of the other order would be written wrongly.
    explicit Tiff(bool motorola) : m_motorola(motorola) {}

    // 0x0112 becomes 01 12 for Motorola and 12 01 for Intel order.
    Bytes U16(unsigned v) const
    {
        return m_motorola ? Bytes{std::uint8_t(v >> 8), std::uint8_t(v)} : Bytes{std::uint8_t(v), std::uint8_t(v >> 8)};
    }
    Bytes U32(std::uint32_t v) const
    {
        Bytes b{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
        if (!m_motorola)
            std::reverse(b.begin(), b.end());
        return b;
    }
    // The numerator comes first in both byte orders; only the bytes within each half are swapped.
    // Negative numbers keep their two's complement bits, so this serves the unsigned format 5 as
    // well as the signed format 10.
    Bytes Rational(std::int32_t n, std::int32_t d) const
    {
        Bytes b = U32(std::uint32_t(n)), low = U32(std::uint32_t(d));
        b.insert(b.end(), low.begin(), low.end());
        return b;
    }
    Bytes Float(float f) const
    {
        // Copying the bits keeps the IEEE pattern, where a cast would convert the number.
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return U32(bits);
    }
    Bytes Double(double d) const
    {
        std::uint64_t bits;
        std::memcpy(&bits, &d, 8);
        Bytes high = U32(std::uint32_t(bits >> 32)), low = U32(std::uint32_t(bits));
        // Eight bytes reversed as a whole also swap the two halves, so Intel order starts with the
        // low one.
        Bytes& first = m_motorola ? high : low;
        Bytes& second = m_motorola ? low : high;
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }

    // The count is in elements, not bytes: one rational has count 1 and 8 bytes. Nothing compares
    // it with the value's size, which lets a test claim more or less than it stores.
    struct Entry {
        unsigned tag, format;
        std::uint32_t count;
        Bytes value;           // laid out after the directories when longer than 4 bytes
        int subDirectory = -1; // pointer entries: the directory they point at
        bool rawField = false; // value is the 4-byte field itself, even when count says more
    };
    // Returns the index that Add(), Link() and Next() expect. The directory added first is the one
    // the TIFF header points to.
    int AddDirectory()
    {
        m_dirs.emplace_back();
        return int(m_dirs.size()) - 1;
    }
    void Add(int dir, unsigned tag, unsigned format, std::uint32_t count, Bytes value)
    {
        m_dirs[dir].entries.push_back({tag, format, count, std::move(value)});
    }
    // The number goes into the entry's value field as it is, so it can act as an offset that
    // Block() would never produce.
    void AddRaw(int dir, unsigned tag, unsigned format, std::uint32_t count, std::uint32_t field)
    {
        m_dirs[dir].entries.push_back({tag, format, count, U32(field), -1, true});
    }
    // Stores the index only; Block() replaces it with the real offset once the layout is known.
    // That is why links may point backwards, forwards or in a ring.
    void Link(int dir, unsigned tag, int sub) { m_dirs[dir].entries.push_back({tag, 4, 1, {}, sub}); }
    void Next(int dir, int next) { m_dirs[dir].next = next; }

    // "Exif\0\0" and the TIFF data.
    Bytes Block(std::uint32_t firstOffset = 8) const
    {
        // Offsets are worked out before anything is written, since an entry may point to a
        // directory further on. A directory takes 2 bytes for its count, 12 for each entry and 4
        // for the next link: with one entry at offset 8 it ends at 26.
        std::vector<std::uint32_t> dirOffsets;
        std::uint32_t offset = firstOffset;
        for (const Dir& d : m_dirs) {
            dirOffsets.push_back(offset);
            offset += 2 + 12 * std::uint32_t(d.entries.size()) + 4;
        }
        Bytes tiff = m_motorola ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
        Append(tiff, U16(42));
        Append(tiff, U32(firstOffset));
        // The header fills 8 bytes, so the usual offset adds nothing, while 18 adds ten zero
        // bytes. A smaller offset would cut the header off.
        tiff.resize(firstOffset, 0);
        Bytes data;
        for (const Dir& d : m_dirs) {
            Append(tiff, U16(unsigned(d.entries.size())));
            for (const Entry& e : d.entries) {
                Append(tiff, U16(e.tag));
                Append(tiff, U16(e.format));
                Append(tiff, U32(e.count));
                if (e.subDirectory >= 0) {
                    Append(tiff, U32(dirOffsets[e.subDirectory]));
                } else if (e.rawField || e.value.size() <= 4) {
                    // Short values sit at the start of the field in both byte orders: a 16-bit 6
                    // becomes 00 06 00 00 or 06 00 00 00.
                    Bytes field = e.value;
                    field.resize(4, 0);
                    Append(tiff, field);
                } else {
                    // By now offset is the end of the last directory. With two entries in a single
                    // directory at 8 that is 38, so two rationals land at 38 and 46.
                    Append(tiff, U32(offset + std::uint32_t(data.size())));
                    Append(data, e.value);
                }
            }
            // Zero marks the end of the directory chain.
            Append(tiff, U32(d.next >= 0 ? dirOffsets[d.next] : 0));
        }
        Append(tiff, data);
        // The prefix goes on last because offsets inside the block count from the byte order mark,
        // not from "Exif".
        Bytes block{'E', 'x', 'i', 'f', 0, 0};
        Append(block, tiff);
        return block;
    }

    // Also used by Jpeg. The two vectors must be different objects, as insert() may not take its
    // range from the vector it grows.
    static void Append(Bytes& to, const Bytes& from) { to.insert(to.end(), from.begin(), from.end()); }

private:
    struct Dir {
        std::vector<Entry> entries;
        int next = -1;
    };
    bool m_motorola;
    std::vector<Dir> m_dirs;
};

// Adds the closing zero, which the entry's count includes: "Testcam" has count 8.
Bytes Ascii(const std::string& s)
{
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

class Jpeg {
public:
    // Starts with the start-of-image marker. The other methods append in call order and return the
    // object, so a chain reads like the file.
    Jpeg() : m_bytes{0xFF, 0xD8} {}
    Jpeg& Segment(unsigned marker, const Bytes& payload, int fillBytes = 0)
    {
        for (int i = 0; i < fillBytes; ++i)
            m_bytes.push_back(0xFF);
        m_bytes.push_back(0xFF);
        m_bytes.push_back(std::uint8_t(marker));
        // The length field counts its own two bytes, so an empty payload gives 2 and the largest
        // payload that fits is 65533 bytes.
        std::size_t length = payload.size() + 2;
        m_bytes.push_back(std::uint8_t(length >> 8));
        m_bytes.push_back(std::uint8_t(length));
        Tiff::Append(m_bytes, payload);
        return *this;
    }
    Jpeg& Frame(unsigned marker = 0xC0, int width = 64, int height = 48, int components = 3)
    {
        // Sample precision, then height before width, then the number of components, followed by
        // three bytes for each. Three components make 15 bytes.
        Bytes payload{8,
                      std::uint8_t(height >> 8),
                      std::uint8_t(height),
                      std::uint8_t(width >> 8),
                      std::uint8_t(width),
                      std::uint8_t(components)};
        for (int c = 0; c < components; ++c)
            Tiff::Append(payload, {std::uint8_t(c + 1), 0x11, 0});
        return Segment(marker, payload);
    }
    // The bytes after the scan header stand for picture data and the end-of-image marker. They
    // carry no length of their own, hence Raw().
    Jpeg& Scan() { return Segment(0xDA, {1, 1, 0, 0, 63, 0}).Raw({0x12, 0x34, 0xFF, 0xD9}); }
    Jpeg& Raw(const Bytes& bytes)
    {
        Tiff::Append(m_bytes, bytes);
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

class ExifCrafted : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeScratchFolder("exif-crafted"); }

    // The temporary stream is closed at the end of its statement, so the file is complete before
    // it is read. Each call takes a new number, leaving earlier files in place.
    int Read(const Bytes& bytes, ExifInfoRecord& record)
    {
        const std::string path = folder + "f" + std::to_string(count++) + ".jpg";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return ReadExifInfo(path, &record);
    }
    // The frame comes after the EXIF block and is always 64 x 48, so a test can tell whether
    // reading went on past a broken block.
    int ReadExif(const Bytes& block, ExifInfoRecord& record)
    {
        return Read(Jpeg().Segment(0xE1, block).Frame().Scan().bytes(), record);
    }

    std::string folder;
    int count = 0;
};

} // namespace

TEST_F(ExifCrafted, MarkerWalk)
{
    // The frame is the first section, so the loop starts at 1: 19 means one frame and 18 others.
    // The scan itself is not in the number.
    auto withApp2 = [](int sections) {
        Jpeg j;
        j.Frame();
        for (int i = 1; i < sections; ++i)
            j.Segment(0xE2, {1, 2, 3});
        return j.Scan();
    };
    // 22 sections come before the scan, three more than the 19 that pass below, so the file is
    // accepted only if at least three of them are not counted.
    Jpeg dropped;
    dropped.Segment(0xE1, Ascii("http://ns.adobe.com/xap/1.0/")).Segment(0xE0, Ascii("JFIF"));
    dropped.Segment(0xFE, Ascii("one")).Segment(0xFE, Ascii("two")).Frame();
    for (int i = 0; i < 17; ++i)
        dropped.Segment(0xE2, {});
    dropped.Scan();

    struct Case {
        const char* name;
        Bytes bytes;
        int result;
    };
    // Limits are tested in pairs on either side: six 0xFF pass and seven fail, 19 sections pass
    // and 20 fail. Segment() always writes one 0xFF itself, so 5 fill bytes make six.
    const Case cases[] = {
        {"png signature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0}, 0},
        {"empty file", {}, 0},
        {"six 0xFF before a marker", Jpeg().Segment(0xE2, {}, 5).Frame().Scan().bytes(), 1},
        {"seven 0xFF before a marker", Jpeg().Segment(0xE2, {}, 6).Frame().Scan().bytes(), 0},
        {"19 sections before the scan", withApp2(19).bytes(), 1},
        {"20 sections before the scan", withApp2(20).bytes(), 0},
        {"dropped sections do not count", dropped.bytes(), 1},
        {"end of image before the scan", Jpeg().Frame().Raw({0xFF, 0xD9}).bytes(), 0},
        {"section length 1", Jpeg().Frame().Raw({0xFF, 0xE2, 0x00, 0x01}).bytes(), 0},
        {"truncated section", Jpeg().Frame().Raw({0xFF, 0xE2, 0x00, 0x40, 1, 2}).bytes(), 0},
        {"file ends after a section", Jpeg().Frame().bytes(), 0},
    };
    for (const Case& c : cases) {
        ExifInfoRecord r;
        // A mark that shows whether the reader cleared the record.
        r.width = 7;
        EXPECT_EQ(Read(c.bytes, r), c.result) << c.name;
        // True only for the PNG case: the empty file is too short and the others start with a JPEG
        // signature. A file that opens but has the wrong signature must leave a default record.
        if (c.result == 0 && c.bytes.size() > 2 && c.bytes[1] != 0xD8) {
            EXPECT_EQ(r, ExifInfoRecord{}) << c.name;
        }
    }
}

TEST_F(ExifCrafted, FrameHeaderWithoutExif)
{
    ExifInfoRecord r;
    // Marker 0xC2 must be taken as a frame like 0xC0, and a single component means no colour.
    ASSERT_EQ(Read(Jpeg().Frame(0xC2, 640, 480, 1).Scan().bytes(), r), 1);
    EXPECT_FALSE(r.is_exif);
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 480);
    EXPECT_EQ(r.is_color, 0);
    EXPECT_EQ(r.encoding, 0xC2);

    // A path that cannot be opened leaves the record as it was, unlike a readable file with the
    // wrong signature, which clears it.
    EXPECT_EQ(ReadExifInfo(folder + "missing.jpg", &r), 0);
    EXPECT_EQ(r.width, 640); // untouched
    // Neither a folder nor a FIFO (which would block a plain open) is read.
    EXPECT_EQ(ReadExifInfo(folder, &r), 0);
    ASSERT_EQ(mkfifo((folder + "fifo.jpg").c_str(), 0600), 0);
    EXPECT_EQ(ReadExifInfo(folder + "fifo.jpg", &r), 0);
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(ReadExifInfo(folder + "missing.jpg", nullptr), 0);
}

TEST_F(ExifCrafted, TagValues)
{
    struct Case {
        const char* name;
        // Receives the Tiff instead of ready bytes, so each case can be encoded in both byte
        // orders.
        std::function<void(Tiff&, int)> build; // fills the first directory
        std::function<void(const ExifInfoRecord&)> check;
    };
    // Orientation 9 lies outside 1 to 8 and reads as 0, while a distance of -1 is passed on
    // unchanged as the sign for infinity.
    const Case cases[] = {
        {"orientation 6", [](Tiff& t, int d) { t.Add(d, 0x0112, 3, 1, t.U16(6)); },
         [](const ExifInfoRecord& r) { EXPECT_EQ(r.orientation, 6); }},
        {"orientation 9", [](Tiff& t, int d) { t.Add(d, 0x0112, 3, 1, t.U16(9)); },
         [](const ExifInfoRecord& r) { EXPECT_EQ(r.orientation, 0); }},
        {"iso 40", [](Tiff& t, int d) { t.Add(d, 0x8827, 3, 1, t.U16(40)); },
         [](const ExifInfoRecord& r) { EXPECT_EQ(r.iso_equiv, 8000); }},
        {"infinite distance", [](Tiff& t, int d) { t.Add(d, 0x9206, 5, 1, t.Rational(-1, 1)); },
         [](const ExifInfoRecord& r) { EXPECT_EQ(r.focus_distance, -1.0f); }},
        {"f-number before aperture value",
         [](Tiff& t, int d) {
             // 28/10 is 2.8, whereas aperture value 3 would give 2^(3/2) = 2.83, so the check
             // tells which of the two was kept.
             t.Add(d, 0x829D, 5, 1, t.Rational(28, 10));
             t.Add(d, 0x9202, 5, 1, t.Rational(3, 1));
         },
         [](const ExifInfoRecord& r) { EXPECT_FLOAT_EQ(r.aperture, 2.8f); }},
        {"zero exposure time, shutter speed 6",
         [](Tiff& t, int d) {
             // A zero time counts as not given, so the shutter speed that follows is used: 2^-6 =
             // 1/64 second.
             t.Add(d, 0x829A, 5, 1, t.Rational(0, 1));
             t.Add(d, 0x9201, 10, 1, t.Rational(6, 1));
         },
         [](const ExifInfoRecord& r) { EXPECT_FLOAT_EQ(r.exposure_time, 1.0f / 64); }},
        {"zero denominator", [](Tiff& t, int d) { t.Add(d, 0x920A, 5, 1, t.Rational(5, 0)); },
         [](const ExifInfoRecord& r) { EXPECT_EQ(r.focal_length, 0.0f); }},
        {"float and double",
         [](Tiff& t, int d) {
             t.Add(d, 0x920A, 11, 1, t.Float(35.5f));
             t.Add(d, 0x9203, 12, 1, t.Double(-1.25));
         },
         [](const ExifInfoRecord& r) {
             // Both numbers are exact in binary, so they can be compared without a tolerance.
             EXPECT_EQ(r.focal_length, 35.5f);
             EXPECT_EQ(r.brightness, -1.25f);
         }},
        {"huge double does not overflow the float", [](Tiff& t, int d) { t.Add(d, 0x9204, 12, 1, t.Double(1e300)); },
         [](const ExifInfoRecord& r) { EXPECT_TRUE(std::isinf(r.exposure_bias)); }},
        {"ccd width in centimetres",
         [](Tiff& t, int d) {
             // 1000 pixels per centimetre and a longer side of 500 give 0.5 cm, or 5 mm. The two
             // sides use different integer formats, and both must be understood.
             t.Add(d, 0xA20E, 5, 1, t.Rational(1000, 1));
             t.Add(d, 0xA210, 3, 1, t.U16(3));
             t.Add(d, 0xA002, 4, 1, t.U32(500));
             t.Add(d, 0xA003, 3, 1, t.U16(300));
         },
         [](const ExifInfoRecord& r) { EXPECT_NEAR(r.ccd_width, 5.0, 1e-5); }},
        {"no focal plane resolution, no ccd width", [](Tiff& t, int d) { t.Add(d, 0xA002, 4, 1, t.U32(500)); },
         [](const ExifInfoRecord& r) { EXPECT_EQ(r.ccd_width, 0.0f); }},
        {"texts are cut and read as Latin-1 when not UTF-8",
         [](Tiff& t, int d) {
             // 40 letters and the closing zero. The maker is cut to 31 characters, which ends it
             // at "01234".
             t.Add(d, 0x010F, 2, 41, Ascii("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"));
             // 0xFC cannot occur in UTF-8, so the whole text is read as Latin-1 and the letter
             // comes back as the two bytes C3 BC.
             t.Add(d, 0x0110, 2, 7, Bytes{'M', 0xFC, 'l', 'l', 'e', 'r', 0});
             // These four bytes fill the value field and have no closing zero, so the count alone
             // must end the text.
             t.Add(d, 0x9000, 7, 4, Bytes{'0', '2', '3', '1'});
             // A count shorter than the text: never read past the value.
             t.Add(d, 0x9003, 2, 6, Ascii("2001:02:03"));
         },
         [](const ExifInfoRecord& r) {
             EXPECT_EQ(r.camera_maker, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
             EXPECT_EQ(r.camera_model, "M\xC3\xBCller");
             EXPECT_EQ(r.exif_version, "0231");
             EXPECT_EQ(r.date_time, "2001:0");
         }},
        {"utf-8 texts count characters",
         [](Tiff& t, int d) {
             // 38 letters, two accented ones of two bytes each, "bc" and the zero make 45 bytes.
             // The model keeps 39 characters, which are 40 bytes here; a limit of 39 bytes would
             // split the first accented letter.
             t.Add(d, 0x0110, 2, 45,
                   Ascii(std::string(38, 'a') + "\xC3\xA9\xC3\xA9"
                                                "bc"));
         },
         [](const ExifInfoRecord& r) { EXPECT_EQ(r.camera_model, std::string(38, 'a') + "\xC3\xA9"); }},
    };
    for (bool motorola : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (motorola ? " MM" : " II"));
            Tiff tiff(motorola);
            // A new Tiff for each case keeps entries from leaking into the next one.
            c.build(tiff, tiff.AddDirectory());
            ExifInfoRecord r;
            ASSERT_EQ(ReadExif(tiff.Block(), r), 1);
            EXPECT_TRUE(r.is_exif);
            c.check(r);
        }
    }
}

TEST_F(ExifCrafted, BrokenDirectoriesAndLinks)
{
    struct Case {
        const char* name;
        std::function<Bytes()> block;
        // False once the header or the first directory is at fault, though values stored before
        // that stay. Loops and faults inside a sub-directory leave it true.
        bool isExif;
        float focalLength; // stored before the fault, or after a harmless one
    };
    const Case cases[] = {
        {"first directory at 18",
         [] {
             Tiff t(false);
             t.Add(t.AddDirectory(), 0x920A, 5, 1, t.Rational(7, 1));
             // The directory really is at 18 and well formed, so the offset is the only reason to
             // turn it down.
             return t.Block(18);
         },
         false, 0},
        {"format 0",
         [] {
             Tiff t(true);
             int d = t.AddDirectory();
             // Stands ahead of the faulty entry, so the 7 shows that values already read are kept.
             t.Add(d, 0x920A, 5, 1, t.Rational(7, 1));
             t.Add(d, 0x0112, 0, 1, t.U16(6));
             return t.Block();
         },
         false, 7},
        {"format 13",
         [] {
             Tiff t(false);
             int d = t.AddDirectory();
             t.Add(d, 0x920A, 5, 1, t.Rational(7, 1));
             // 13 is one above the highest TIFF format, 12 (double), as 0 in the case before is
             // one below the lowest.
             t.Add(d, 0x0112, 13, 1, t.U16(6));
             return t.Block();
         },
         false, 7},
        {"value past the data",
         [] {
             Tiff t(false);
             int d = t.AddDirectory();
             t.AddRaw(d, 0x920A, 5, 1, 4000);
             return t.Block();
         },
         false, 0},
        {"count that wraps 32 bits",
         [] {
             Tiff t(false);
             int d = t.AddDirectory();
             // 0x20000001 times 8 bytes is 0x100000008, which is 8 in 32 bits. A wrapped size
             // would look like one ordinary value inside the data.
             t.AddRaw(d, 0x920A, 5, 0x20000001u, 8);
             return t.Block();
         },
         false, 0},
        {"offset that wraps 32 bits",
         [] {
             Tiff t(true);
             int d = t.AddDirectory();
             // 0xFFFFFFFC plus 8 wraps to 4, so an end computed in 32 bits would seem to lie
             // inside the data.
             t.AddRaw(d, 0x920A, 5, 1, 0xFFFFFFFCu);
             return t.Block();
         },
         false, 0},
        {"directory linked to itself",
         [] {
             Tiff t(false);
             int d = t.AddDirectory();
             t.Add(d, 0x920A, 5, 1, t.Rational(7, 1));
             // The reader has to end by itself here, and the values from the first pass still
             // count.
             t.Next(d, d);
             return t.Block();
         },
         true, 7},
        {"sub-directories linked in a ring",
         [] {
             Tiff t(true);
             // The first directory leads to a, a to b, and b back to a as well as on to the first.
             // The focal length sits in b behind the link back, so it is found only if the ring is
             // left and the rest of b is still read.
             int d = t.AddDirectory(), a = t.AddDirectory(), b = t.AddDirectory();
             t.Link(d, 0x8769, a);
             t.Link(a, 0xA005, b);
             t.Link(b, 0x8769, a);
             t.Next(b, d);
             t.Add(b, 0x920A, 5, 1, t.Rational(7, 1));
             return t.Block();
         },
         true, 7},
        {"a broken sub-directory spares its parent",
         [] {
             Tiff t(false);
             int d = t.AddDirectory(), sub = t.AddDirectory();
             t.Link(d, 0x8769, sub);
             // Added after the link, so the 7 shows that the parent is read on once its
             // sub-directory has failed.
             t.Add(d, 0x920A, 5, 1, t.Rational(7, 1));
             t.Add(sub, 0x0112, 13, 1, t.U16(6));
             return t.Block();
         },
         true, 7},
        {"sub-directory outside the data",
         [] {
             Tiff t(false);
             int d = t.AddDirectory();
             t.Add(d, 0x920A, 5, 1, t.Rational(7, 1));
             // Here the pointer itself, an entry of the first directory, is at fault, so is_exif
             // is lost, unlike in the case above.
             t.AddRaw(d, 0x8769, 4, 1, 60000);
             return t.Block();
         },
         false, 7},
        {"empty first directory",
         [] {
             Tiff t(false);
             t.AddDirectory();
             return t.Block();
         },
         false, 0},
        {"too short for the TIFF header", [] { return Bytes{'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0}; }, false, 0},
        {"no byte order",
         [] {
             Tiff t(false);
             t.Add(t.AddDirectory(), 0x920A, 5, 1, t.Rational(7, 1));
             Bytes b = t.Block();
             // Bytes 6 and 7 are the byte order mark, right behind the six-byte "Exif" prefix.
             b[6] = b[7] = 'X';
             return b;
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExifInfoRecord r;
        // Broken EXIF data does not make the file unreadable: the result stays 1 and the frame's
        // width is still taken.
        ASSERT_EQ(ReadExif(c.block(), r), 1);
        EXPECT_EQ(r.is_exif, c.isExif);
        EXPECT_EQ(r.focal_length, c.focalLength);
        EXPECT_EQ(r.width, 64);
    }
}

TEST_F(ExifCrafted, ByteOrdersGiveTheSameRecord)
{
    auto build = [](bool motorola) {
        Tiff t(motorola);
        // The first call must be for ifd0, since the header points to directory 0. The exif
        // directory hangs on a tag, ifd1 on the next link.
        int ifd0 = t.AddDirectory(), exif = t.AddDirectory(), ifd1 = t.AddDirectory();
        t.Add(ifd0, 0x010F, 2, 8, Ascii("Testcam"));
        t.Add(ifd0, 0x0128, 3, 1, t.U16(3));
        t.Link(ifd0, 0x8769, exif);
        t.Next(ifd0, ifd1);
        t.Add(exif, 0x920A, 11, 1, t.Float(4.25f));
        t.Add(exif, 0x9204, 10, 1, t.Rational(-2, 3));
        // Format 8 is a signed 16-bit number. -4 is stored as 0xFFFC and must not come back as
        // 65532.
        t.Add(exif, 0x8822, 8, 1, t.U16(std::uint16_t(-4)));
        t.Add(exif, 0x9209, 3, 1, t.U16(1));
        // The resolution exists only in the linked directory, so 72.5 proves that the next link
        // was followed.
        t.Add(ifd1, 0x011A, 12, 1, t.Double(72.5));
        return t.Block();
    };
    ExifInfoRecord intel, motorola;
    ASSERT_EQ(ReadExif(build(false), intel), 1);
    ASSERT_EQ(ReadExif(build(true), motorola), 1);
    // Compares whole records, so a field that depends on byte order shows up even without a check
    // of its own below.
    EXPECT_EQ(intel, motorola);
    EXPECT_EQ(intel.camera_maker, "Testcam");
    EXPECT_FLOAT_EQ(intel.resolution_unit, 1 / 2.54f);
    EXPECT_EQ(intel.focal_length, 4.25f);
    EXPECT_FLOAT_EQ(intel.exposure_bias, -2.0f / 3);
    EXPECT_EQ(intel.exposure_program, -4);
    EXPECT_EQ(intel.flash_used, 1);
    EXPECT_EQ(intel.x_resolution, 72.5f);
}
