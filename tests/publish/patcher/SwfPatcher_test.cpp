/*
 * Builds tiny SWF files byte by byte, runs the patcher on them and compares the results with files
 * built the same way. The patch sets the network bit in the FileAttributes tag, or inserts that
 * tag as the first one when it is missing. Fws and Cws make the plain and the zlib-compressed
 * form, and Inflated turns a compressed result back so that both are compared as plain files.
 * Input that cannot be patched, or needs no patch, must stay byte for byte as it was.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <zlib.h>

#include "publish/patcher/SwfPatcher.h"
#include "support/TestPaths.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// "FWS" version 6, the length field filled in, a 1 x 1 pixel frame, 25 fps, one frame.
Bytes Fws(const Bytes& tags, std::uint8_t version = 6)
{
    // 0x30 starts the frame rectangle: its first five bits give a field width of 6, and the four
    // fields read 0, 20, 0, 20 twips, 20 to a pixel. The rate 0x00 0x19 is 25.0 in 8.8 fixed
    // point, and 0x01 0x00 is one frame. The header is 16 bytes in all.
    Bytes file = Cat({{'F', 'W', 'S', version, 0, 0, 0, 0, 0x30, 0x0A, 0x00, 0xA0, 0x00, 0x19, 0x01, 0x00}, tags});
    const auto size = static_cast<std::uint32_t>(file.size());
    // Low byte first over the whole file: with kBackground and kShowEnd it is 16 + 5 + 4 = 25,
    // stored as 25, 0, 0, 0.
    for (int i = 0; i < 4; ++i)
        file[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return file;
}

// The first 8 bytes stay uncompressed in a CWS file, and the length field goes on naming the
// uncompressed size. compress takes the room available in size and leaves the bytes used there,
// hence the second resize.
Bytes Cws(const Bytes& fws)
{
    uLongf size = compressBound(static_cast<uLong>(fws.size()));
    Bytes file(8 + size);
    std::copy(fws.begin(), fws.begin() + 8, file.begin());
    file[0] = 'C';
    EXPECT_EQ(compress(file.data() + 8, &size, fws.data() + 8, fws.size() - 8), Z_OK);
    file.resize(8 + size);
    return file;
}

// A CWS file back to its FWS form, checked by zlib itself.
Bytes Inflated(const Bytes& cws)
{
    const std::uint32_t total = cws[4] | (cws[5] << 8) | (cws[6] << 16) | (std::uint32_t(cws[7]) << 24);
    Bytes fws(total);
    std::copy(cws.begin(), cws.begin() + 8, fws.begin());
    fws[0] = 'F';
    // The room comes from the file's own length field, so a patcher that leaves a wrong length
    // there fails one of the two checks below.
    uLongf size = total - 8;
    EXPECT_EQ(uncompress(fws.data() + 8, &size, cws.data() + 8, cws.size() - 8), Z_OK);
    EXPECT_EQ(size, total - 8);
    return fws;
}

const Bytes kBackground = {0x43, 0x02, 0x00, 0x00, 0x00};
const Bytes kShowEnd = {0x40, 0x00, 0x00, 0x00};
const Bytes kNetworkTag = {0x44, 0x11, 0x01, 0x00, 0x00, 0x00};

Bytes FileAttributes(std::uint8_t flags)
{
    return {0x44, 0x11, flags, 0x00, 0x00, 0x00};
}

// A file that cannot be opened gives an empty result, not an error.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream closes on return, so the patcher then finds the whole
// file on disk.
void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One input and what must come of it: expected counts only when rewritten is true, and message
// only when it is false, as a part of the printed text.
struct PatchCase {
    const char* name;
    Bytes input;
    bool rewritten;
    Bytes expected;      // FWS form of the result when rewritten
    std::string message; // printed to standard output or error
};
} // namespace

TEST(SwfPatcher, TableOfFiles)
{
    // The length field becomes 0xFFFFFFF0, close to 4 GiB, while the data behind it stays a few
    // bytes.
    Bytes crafted = Cws(Fws(Cat({kBackground, kShowEnd})));
    crafted[4] = 0xF0;
    crafted[5] = crafted[6] = crafted[7] = 0xFF;
    Bytes damagedZlib = Cws(Fws(Cat({kBackground, kShowEnd})));
    // Bytes 8 and 9 are the zlib header, so the flipped ones lie in the compressed data behind it.
    damagedZlib[12] ^= 0xFF;
    damagedZlib[13] ^= 0xFF;
    // 0x057F is code 21 with length 63, the mark that a 32-bit length follows, here 4.
    const Bytes longJpeg = {0x7F, 0x05, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0xFF, 0xD8};

    // Flags 0x08 become 0x09, so the other bits must survive, while 0x19 already has the lowest
    // bit. In the broken inputs the headers promise more than follows: 0x024A announces 10 bytes
    // and only one is there.
    const std::vector<PatchCase> cases = {
        {"FWS without FileAttributes gets the tag inserted", Fws(Cat({kBackground, kShowEnd})), true,
         Fws(Cat({kNetworkTag, kBackground, kShowEnd})), ""},
        {"FWS version 8 keeps its version", Fws(Cat({kBackground, kShowEnd}), 8), true,
         Fws(Cat({kNetworkTag, kBackground, kShowEnd}), 8), ""},
        {"FileAttributes without the network bit gets it", Fws(Cat({FileAttributes(0x08), kShowEnd})), true,
         Fws(Cat({FileAttributes(0x09), kShowEnd})), ""},
        {"FileAttributes with the network bit is not rewritten",
         Fws(Cat({FileAttributes(0x19), kShowEnd})),
         false,
         {},
         "already has network privileges"},
        {"FileAttributes shorter than 4 bytes is left alone",
         Fws(Cat({{0x42, 0x11, 0x08, 0x00}, kShowEnd})),
         false,
         {},
         "FileAttributes"},
        {"FileAttributes with a long header",
         Fws(Cat({{0x7F, 0x11, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, kShowEnd})), true,
         Fws(Cat({{0x7F, 0x11, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}, kShowEnd})), ""},
        {"first tag with a long header", Fws(Cat({longJpeg, kShowEnd})), true,
         Fws(Cat({kNetworkTag, longJpeg, kShowEnd})), ""},
        {"CWS without FileAttributes", Cws(Fws(Cat({kBackground, kShowEnd}))), true,
         Fws(Cat({kNetworkTag, kBackground, kShowEnd})), ""},
        {"CWS with FileAttributes", Cws(Fws(Cat({FileAttributes(0x08), kShowEnd}))), true,
         Fws(Cat({FileAttributes(0x09), kShowEnd})), ""},
        {"shorter than a header", {'F', 'W', 'S', 6, 8, 0, 0}, false, {}, "bad file: too short"},
        {"header of 8 bytes only", {'F', 'W', 'S', 6, 8, 0, 0, 0}, false, {}, "bad file: too short"},
        {"bad signature",
         {'G', 'W', 'S', 6, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false,
         {},
         "bad file: bad signature"},
        {"header without tags", Fws({}), false, {}, "bad file: too short"},
        {"tag running past the end", Fws({0x4A, 0x02, 0x00}), false, {}, "unexpected eof"},
        {"long tag header cut off", Fws({0x7F, 0x05, 0x04}), false, {}, "unexpected eof"},
        {"one byte of tag header", Fws({0x43}), false, {}, "unexpected eof"},
        {"CWS whose length field promises 4 GiB", crafted, false, {}, "bad compression"},
        {"CWS with damaged zlib data", damagedZlib, false, {}, "bad compression"},
        {"CWS length below the header",
         Cat({{'C', 'W', 'S', 6, 4, 0, 0, 0}, {0x78, 0x9C, 0x03, 0x00}}),
         false,
         {},
         "bad compression"},
    };

    const std::string folder = MakeScratchFolder("swf_patcher");
    for (const PatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same path, so each must write its input first.
        const std::string path = folder + "movie.swf";
        WriteFile(path, c.input);
        // Capturing starts just before the call and ends right after it, so a case is judged only
        // by its own messages.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool rewritten = CSwfPatcher::PatchFile(path);
        const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(rewritten, c.rewritten);
        const Bytes after = ReadFile(path);
        if (!c.rewritten) {
            EXPECT_EQ(after, c.input) << "the file must be left as it was";
            EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
            continue;
        }
        // Stops here on a short result, because the checks below and Inflated index into the first
        // 8 bytes.
        ASSERT_GE(after.size(), 8u);
        EXPECT_EQ(after[0], c.input[0]) << "same compression as before";
        EXPECT_EQ(after[3], c.input[3]) << "same version";
        // Compared in plain form, so the case does not depend on the exact bytes the compressor
        // chose.
        EXPECT_EQ(after[0] == 'C' ? Inflated(after) : after, c.expected);
    }
}

// The folder exists but the file does not, so a patcher that opened the path for writing would
// leave one behind.
TEST(SwfPatcher, MissingFileIsNotCreated)
{
    const std::string path = MakeScratchFolder("swf_patcher_missing") + "none.swf";
    EXPECT_FALSE(CSwfPatcher::PatchFile(path));
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST(SwfPatcher, StepsReportWhatTheyDo)
{
    CSwfPatcher patcher;
    patcher.LoadBytes(Fws(Cat({kBackground, kShowEnd})), "m.swf");
    ASSERT_TRUE(patcher.ReadHeader());
    EXPECT_FALSE(patcher.IsCompressed());
    std::uint16_t code = 0;
    std::uint32_t length = 0;
    // The first tag is read through a copy, so that the patcher goes on from the state ReadHeader
    // left.
    CSwfPatcher reader = patcher;
    ASSERT_TRUE(reader.ReadTagHeader(code, length));
    EXPECT_EQ(code, 9);
    EXPECT_EQ(length, 3u);
    ASSERT_TRUE(patcher.SetNetworkFlag());
    EXPECT_TRUE(patcher.IsModified());
    Bytes out;
    ASSERT_TRUE(patcher.BuildOutput(out));
    // The inserted tag takes 6 bytes: a 2-byte header and 4 bytes of flags.
    EXPECT_EQ(out.size(), Fws(Cat({kBackground, kShowEnd})).size() + 6);
    // The lowest length byte is enough here, as the file has only 25 + 6 = 31 bytes.
    EXPECT_EQ(out[4], out.size());
}
