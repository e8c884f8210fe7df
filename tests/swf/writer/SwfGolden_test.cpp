// Every tag the writer emits, checked against bytes worked out by hand from the SWF format.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SwfTestReader.h"
#include "swf/writer/SWFAction.h"
#include "swf/writer/SWFBitmap.h"
#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFMovieClip.h"
#include "swf/writer/SWFSoundStream.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Zeros(std::size_t count)
{
    return Bytes(count, 0);
}

// Tests compare this text rather than the vectors, so that a mismatch prints as readable hex. The
// byte 0x4F becomes "4F ".
std::string Hex(const Bytes& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
        text += ' ';
    }
    return text;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// save the test goes on with whatever bytes there are.
Bytes Save(const SWFMovie& movie)
{
    Bytes bytes;
    std::string error;
    EXPECT_TRUE(movie.SaveToBuffer(bytes, error)) << error;
    return bytes;
}

// One MPEG-2.5 Layer III frame: 11025 Hz, 8 kbit/s, mono, 52 bytes, 576 samples.
Bytes Mp3Frame()
{
    // The length follows from the header: 72 * 8000 / 11025 is 52.2, cut to 52, so 4 header bytes
    // and 48 of data.
    return Cat({{0xFF, 0xE3, 0x10, 0xC0}, Zeros(48)});
}

// Not decodable, but structurally a baseline JPEG: APP0, DQT, SOF0 (3 x 2), SOS, data, EOI.
const Bytes kJpegIn = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0xAA, 0xBB, 0xFF, 0xDB, 0x00, 0x03, 0x07, 0xFF, 0xC0, 0x00,
                       0x0B, 0x08, 0x00, 0x02, 0x00, 0x03, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xE1, 0x00, 0x02, 0xFF, 0xDA,
                       0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD9};
// The input less its APP0 segment (6 bytes) and its APP1 segment (4 bytes), so 46 bytes become 36.
// The FF 00 in the scan data is a stuffed byte, not a marker, and must survive.
const Bytes kJpegOut = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x07, 0xFF, 0xC0, 0x00, 0x0B, 0x08,
                        0x00, 0x02, 0x00, 0x03, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xDA, 0x00, 0x08,
                        0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD9};

// A short tag header is a little-endian 16-bit value, code * 64 + length. ShowFrame is code 1 with
// no body, giving 0x0040.
const Bytes kShowFrame = {0x40, 0x00};
const Bytes kEnd = {0x00, 0x00};
// DefineSprite is code 39 and the body has 6 bytes, giving 0x09C6. The body is id 1, a frame count
// of 0 and an End tag.
const Bytes kEmptySprite1 = {0xC6, 0x09, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};

// One row of the table: build fills a movie whose size and rate are already set, and tags is what
// saving it must yield.
struct GoldenCase {
    const char* name;
    std::function<void(SWFMovie&)> build;
    Bytes tags; // everything after the movie header
};

const std::vector<GoldenCase>& GoldenCases()
{
    static const std::vector<GoldenCase> cases = {
        {"SetBackgroundColor, and one frame for an empty movie", [](SWFMovie& m) { m.SetBackground(0xFF, 0x00, 0x80); },
         Cat({{0x43, 0x02, 0xFF, 0x00, 0x80}, kShowFrame, kEnd})},
        {"DoAction gets its ActionEnd",
         [](SWFMovie& m) {
             // The action has no closing zero, so the writer adds one and the tag length becomes
             // 2.
             m.Add(SWFAction({0x07}));
             m.NextFrame();
         },
         Cat({{0x02, 0x03, 0x07, 0x00}, kShowFrame, kEnd})},
        {"open frame written as the last frame",
         [](SWFMovie& m) {
             m.NextFrame();
             // This action already ends in zero and gets no second one. The frame is still open
             // when the movie is saved, so it receives its own ShowFrame.
             m.Add(SWFAction({0x06, 0x00}));
         },
         Cat({kShowFrame, {0x02, 0x03, 0x06, 0x00}, kShowFrame, kEnd})},
        {"empty DefineSprite and PlaceObject2 with translation",
         [](SWFMovie& m) {
             // Positions are stored in twips, 20 to a pixel, so (10, 20) becomes (200, 400). 400
             // needs 9 bits plus a sign bit, so both numbers take 10 bits.
             m.Add(std::make_shared<SWFMovieClip>()).MoveTo(10, 20);
             m.NextFrame();
         },
         Cat({kEmptySprite1, {0x89, 0x06, 0x06, 0x01, 0x00, 0x01, 0x00, 0x14, 0x64, 0x32, 0x00}, kShowFrame, kEnd})},
        {"PlaceObject2 with a name",
         [](SWFMovie& m) {
             // The name adds 0x20 to the flags 0x06 (matrix and character), and its text follows
             // the matrix with a closing zero.
             m.Add(std::make_shared<SWFMovieClip>()).SetName("mc_0");
             m.NextFrame();
         },
         Cat({kEmptySprite1,
              {0x8B, 0x06, 0x26, 0x01, 0x00, 0x01, 0x00, 0x00, 0x6D, 0x63, 0x5F, 0x30, 0x00},
              kShowFrame,
              kEnd})},
        {"PlaceObject2 with a multiply-only colour transform",
         [](SWFMovie& m) {
             // Factors are stored in 256ths: 1.0 is 256 and 0.5 is 128. 256 needs 9 bits plus a
             // sign, so each term takes 10 bits.
             m.Add(std::make_shared<SWFMovieClip>()).MultColor(1.0, 1.0, 1.0, 0.5);
             m.NextFrame();
         },
         Cat({kEmptySprite1,
              {0x8C, 0x06, 0x0E, 0x01, 0x00, 0x01, 0x00, 0x00, 0x69, 0x00, 0x40, 0x10, 0x02, 0x00},
              kShowFrame,
              kEnd})},
        {"colour transform with large values is held to 15-bit terms",
         [](SWFMovie& m) {
             // The bit width is a 4-bit field, so no term can exceed 15 bits. 100.0 would be 25600
             // and 64.0 would be 16384, both held to 16383, while -100.0 is held to -16384.
             m.Add(std::make_shared<SWFMovieClip>()).MultColor(100.0, 0.0, -100.0, 64.0);
             m.NextFrame();
         },
         Cat({kEmptySprite1,
              {0x8F, 0x06, 0x0E, 0x01, 0x00, 0x01, 0x00, 0x00, 0x7D, 0xFF, 0xF8, 0x00, 0x08, 0x00, 0x0F, 0xFF, 0xC0},
              kShowFrame,
              kEnd})},
        {"fixed depth",
         [](SWFMovie& m) {
             // 5010 is 0x1392, written low byte first as 92 13.
             m.Add(std::make_shared<SWFMovieClip>()).SetDepth(5010);
             m.NextFrame();
         },
         Cat({kEmptySprite1, {0x86, 0x06, 0x06, 0x92, 0x13, 0x01, 0x00, 0x00}, kShowFrame, kEnd})},
        {"move in a later frame writes only what changed",
         [](SWFMovie& m) {
             SWFDisplayItem item = m.Add(std::make_shared<SWFMovieClip>());
             m.NextFrame();
             // The item is already on the display list, so the tag has flags 0x05 (move and
             // matrix) and no character id. One pixel is 20 twips, which fits in 6 bits with its
             // sign.
             item.MoveTo(1, 0);
             m.NextFrame();
         },
         Cat({kEmptySprite1,
              {0x86, 0x06, 0x06, 0x01, 0x00, 0x01, 0x00, 0x00},
              kShowFrame,
              {0x86, 0x06, 0x05, 0x01, 0x00, 0x0C, 0xA0, 0x00},
              kShowFrame,
              kEnd})},
        {"changes after a clip's last frame go into that frame",
         [](SWFMovie& m) {
             auto clip = std::make_shared<SWFMovieClip>();
             SWFDisplayItem inner = clip->Add(std::make_shared<SWFMovieClip>());
             clip->NextFrame();
             // The inner placement is followed by a second PlaceObject2 with flags 0x09 (move and
             // colour), both ahead of the clip's single ShowFrame. The frame count stays 1.
             inner.MultColor(1.0, 1.0, 1.0, 0.5);
             m.Add(clip);
         },
         // The inner clip is defined first (id 2), then the outer one (id 1) with one frame.
         Cat({{0xC6, 0x09, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00},
              {0xDB, 0x09, 0x01, 0x00, 0x01, 0x00, 0x86, 0x06, 0x06, 0x01, 0x00, 0x02, 0x00, 0x00, 0x89,
               0x06, 0x09, 0x01, 0x00, 0x69, 0x00, 0x40, 0x10, 0x02, 0x00, 0x40, 0x00, 0x00, 0x00},
              {0x86, 0x06, 0x06, 0x01, 0x00, 0x01, 0x00, 0x00},
              kShowFrame,
              kEnd})},
        {"depth change in a later frame: RemoveObject2 and a new placement",
         [](SWFMovie& m) {
             SWFDisplayItem item = m.Add(std::make_shared<SWFMovieClip>());
             m.NextFrame();
             // PlaceObject2 finds an object by its depth and cannot move it to another one, so the
             // old depth 1 is cleared and the clip is placed anew at 7.
             item.SetDepth(7);
             m.NextFrame();
         },
         Cat({kEmptySprite1,
              {0x86, 0x06, 0x06, 0x01, 0x00, 0x01, 0x00, 0x00},
              kShowFrame,
              {0x02, 0x07, 0x01, 0x00},
              {0x86, 0x06, 0x06, 0x07, 0x00, 0x01, 0x00, 0x00},
              kShowFrame,
              kEnd})},
        {"DefineSprite with frames, defined once when placed twice",
         [](SWFMovie& m) {
             auto clip = std::make_shared<SWFMovieClip>();
             clip->Add(SWFAction({0x07}));
             clip->NextFrame();
             m.Add(clip);
             // The second placement reuses id 1 but takes the next free depth, 2.
             m.Add(clip);
             m.NextFrame();
         },
         Cat({{0xCC, 0x09, 0x01, 0x00, 0x01, 0x00, 0x02, 0x03, 0x07, 0x00, 0x40, 0x00, 0x00, 0x00},
              {0x86, 0x06, 0x06, 0x01, 0x00, 0x01, 0x00, 0x00},
              {0x86, 0x06, 0x06, 0x02, 0x00, 0x01, 0x00, 0x00},
              kShowFrame,
              kEnd})},
        {"DefineBitsJPEG2 without APPn segments and its DefineShape",
         [](SWFMovie& m) {
             std::string error;
             auto bitmap = SWFBitmap::FromInput(SWFInput(kJpegIn), error);
             // ASSERT leaves only this lambda; the calling test still saves the movie and compares
             // it.
             ASSERT_TRUE(bitmap) << error;
             // A bitmap cannot be placed by itself, so it takes two ids: 1 for the shape that is
             // placed and 2 for the JPEG used as its fill. The JPEG is written first because the
             // shape refers to it.
             m.Add(bitmap);
             m.NextFrame();
         },
         Cat({{0x7F, 0x05, 0x26, 0x00, 0x00, 0x00, 0x02, 0x00},
              kJpegOut,
              {0x9E, 0x00, 0x01, 0x00, 0x38, 0x07, 0x80, 0x14, 0x00, 0x01, 0x41, 0x02, 0x00, 0xD9, 0x40, 0x00,
               0x05, 0x00, 0x00, 0x00, 0x00, 0x10, 0x13, 0xA8, 0xF3, 0x55, 0x46, 0xA4, 0x4D, 0x5B, 0x00, 0x00},
              {0x86, 0x06, 0x06, 0x01, 0x00, 0x01, 0x00, 0x00},
              kShowFrame,
              kEnd})},
        {"SoundStreamHead2 and SoundStreamBlocks split across frames",
         [](SWFMovie& m) {
             Bytes mp3;
             for (int i = 0; i < 6; ++i)
                 mp3 = Cat({mp3, Mp3Frame()});
             std::string error;
             auto stream = SWFSoundStream::FromInput(SWFInput(mp3), error);
             ASSERT_TRUE(stream) << error;
             m.SetSoundStream(stream);
             // Six SWF frames play 6 * 441 = 2646 samples, which five MP3 frames (2880 samples)
             // cover, so the sixth MP3 frame is not written. The last two bytes of each block
             // header say how far its data starts ahead of the SWF frame: 576 - 441 = 135, or
             // 0x87, in the second.
             for (int i = 0; i < 6; ++i)
                 m.NextFrame();
         },
         // 441 samples per SWF frame, 576 per MP3 frame: SWF frame 4 needs no new MP3 frame.
         Cat({{0x46, 0x0B, 0x06, 0x26, 0xB9, 0x01, 0x00, 0x00},
              {0xF8, 0x04, 0x40, 0x02, 0x00, 0x00},
              Mp3Frame(),
              kShowFrame,
              {0xF8, 0x04, 0x40, 0x02, 0x87, 0x00},
              Mp3Frame(),
              kShowFrame,
              {0xF8, 0x04, 0x40, 0x02, 0x0E, 0x01},
              Mp3Frame(),
              kShowFrame,
              {0xF8, 0x04, 0x40, 0x02, 0x95, 0x01},
              Mp3Frame(),
              kShowFrame,
              kShowFrame,
              {0xF8, 0x04, 0x40, 0x02, 0x63, 0x00},
              Mp3Frame(),
              kShowFrame,
              kEnd})},
    };
    return cases;
}
} // namespace

TEST(SwfGolden, EveryTagMatchesHandWorkedBytes)
{
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        SWFMovie movie;
        // Size and rate are fixed before build runs. The sound case relies on the rate, as 11025 /
        // 25 gives its 441 samples a frame.
        movie.SetDimension(1, 1);
        movie.SetRate(25);
        c.build(movie);
        const SwfTestFile file = ReadSwfForTest(Save(movie));
        EXPECT_EQ(Hex(TagBytesForTest(file)), Hex(c.tags));
    }
}

TEST(SwfGolden, HeaderOfSmallestMovie)
{
    SWFMovie movie;
    movie.SetDimension(1, 1);
    movie.SetRate(25);
    movie.SetBackground(0xFF, 0, 0);
    // The length field is 0x19, matching the 25 bytes of the file. The rectangle holds 20 twips
    // each way in 6-bit numbers and takes 4 bytes, and the rate and a frame count of 1 follow it.
    const Bytes expected = {'F',  'W',  'S',  0x06, 0x19, 0x00, 0x00, 0x00, 0x30, 0x0A, 0x00, 0xA0, 0x00,
                            0x19, 0x01, 0x00, 0x43, 0x02, 0xFF, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00};
    EXPECT_EQ(Hex(Save(movie)), Hex(expected));
}

TEST(SwfGolden, FractionalRateInEightDotEight)
{
    SWFMovie movie;
    movie.SetDimension(1, 1);
    movie.SetRate(29.97);
    const Bytes bytes = Save(movie);
    ASSERT_GE(bytes.size(), 14u);
    // The rate follows 8 header bytes and the 4-byte rectangle of a 1 x 1 movie, hence offset 12.
    // 29.97 * 256 is 7672.3, stored as 7672, or 0x1DF8.
    EXPECT_EQ(bytes[12], 0xF8);
    EXPECT_EQ(bytes[13], 0x1D);
}

TEST(SwfGolden, CompressedMovieHoldsTheSameBody)
{
    // One builder fills both movies, so compression is the only setting in which they differ.
    auto build = [](SWFMovie& movie) {
        movie.SetDimension(320, 240);
        movie.SetRate(12);
        movie.SetBackground(1, 2, 3);
        movie.Add(SWFAction({0x07}));
        movie.Add(std::make_shared<SWFMovieClip>()).SetName("x");
        movie.NextFrame();
    };
    SWFMovie plain;
    build(plain);
    SWFMovie packed;
    build(packed);
    packed.SetCompression(9);
    const Bytes plainBytes = Save(plain);
    const Bytes packedBytes = Save(packed);
    const SwfTestFile file = ReadSwfForTest(packedBytes);
    EXPECT_EQ(file.signature, "CWS");
    EXPECT_EQ(file.version, 6);
    // The length field of a compressed file gives the unpacked size, header included.
    EXPECT_EQ(file.declaredLength, plainBytes.size());
    // The first three bytes are the signature, which rightly differs; everything after it must
    // match.
    EXPECT_EQ(Hex(Bytes(file.uncompressed.begin() + 3, file.uncompressed.end())),
              Hex(Bytes(plainBytes.begin() + 3, plainBytes.end())));
}
