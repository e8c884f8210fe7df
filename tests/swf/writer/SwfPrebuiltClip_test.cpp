// Whole SWF files turned into clips: definitions renumbered into the host movie, and damaged
// or unsupported files refused with an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <zlib.h>

#include "SwfTestReader.h"
#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFMovieClip.h"
#include "swf/writer/SWFPrebuiltClip.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Puts a 16-byte version 6 header for a 1 x 1 movie before the tags. The tags thus start at offset
// 16, which the damage test counts on.
Bytes Fws(const Bytes& tags)
{
    Bytes file = Cat({{'F', 'W', 'S', 6, 0, 0, 0, 0, 0x30, 0x0A, 0x00, 0xA0, 0x00, 0x19, 0x01, 0x00}, tags});
    const auto size = static_cast<std::uint32_t>(file.size());
    // The length is known only once the parts are joined, so its four zero bytes are filled in
    // afterwards, low byte first.
    for (int i = 0; i < 4; ++i)
        file[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return file;
}

// Only what follows the first 8 bytes is compressed. The length field is copied unchanged, since
// it gives the unpacked size in both forms.
Bytes Cws(const Bytes& fws)
{
    uLongf size = compressBound(static_cast<uLong>(fws.size()));
    Bytes file(8 + size);
    std::copy(fws.begin(), fws.begin() + 8, file.begin());
    file[0] = 'C';
    EXPECT_EQ(compress(file.data() + 8, &size, fws.data() + 8, fws.size() - 8), Z_OK);
    // The buffer was sized for the worst case, and compress has set size to the bytes really used.
    file.resize(8 + size);
    return file;
}

// Short tag: header then body.
Bytes T(std::uint16_t code, const Bytes& body)
{
    // The body must stay below 63 bytes, because a length of 63 marks the long form. For code 26
    // and 5 bytes the header is 0x0685, written 85 06.
    return Cat({{static_cast<std::uint8_t>(((code << 6) | body.size()) & 0xFF),
                 static_cast<std::uint8_t>(((code << 6) | body.size()) >> 8)},
                body});
}

const Bytes kJpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x02, 0x00, 0x03, 0x01, 0x01, 0x11, 0x00,
                     0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x12, 0x34, 0xFF, 0xD9};

Bytes Jpeg2(std::uint8_t id)
{
    // Written in the long form although 31 bytes would fit the short one, so T cannot build it.
    // The writer's output is expected in the long form too.
    return Cat({{0x7F, 0x05, static_cast<std::uint8_t>(kJpeg.size() + 2), 0, 0, 0, id, 0x00}, kJpeg});
}
Bytes Shape(std::uint8_t id, std::uint8_t bitmap)
{
    return T(2, {id,   0x00, 0x38, 0x07, 0x80, 0x14, 0x00, 0x01, 0x41, bitmap, 0x00, 0xD9, 0x40, 0x00, 0x05,
                 0x00, 0x00, 0x00, 0x00, 0x10, 0x13, 0xA8, 0xF3, 0x55, 0x46,   0xA4, 0x4D, 0x5B, 0x00, 0x00});
}
// DefineShape3 whose only fill comes in a style change record (new styles).
Bytes Shape3(std::uint8_t id, std::uint8_t bitmap)
{
    // The style tables at the start are empty, so the bitmap id can be found only by walking the
    // shape records. A reader that stopped at the first tables would leave the old id in place.
    return T(32, {id, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x01, 0x41, bitmap, 0x00, 0x00, 0x00, 0x10, 0x00});
}
Bytes Font2(std::uint8_t id)
{
    return T(48, {id, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
}
Bytes EditText(std::uint8_t id, std::uint8_t font)
{
    return T(37, {id, 0x00, 0x00, 0x01, 0x00, font, 0x00, 0x14, 0x00});
}
Bytes Export(std::uint8_t id)
{
    return T(56, {0x01, 0x00, id, 0x00, 's', 'y', 'm', 0x00});
}
Bytes Sprite(std::uint8_t id, std::uint8_t placed)
{
    // The placed id sits in a PlaceObject2 nested inside the sprite, so renumbering has to go into
    // the sprite's own tags as well.
    return T(39, {id, 0x00, 0x01, 0x00, 0x85, 0x06, 0x02, 0x01, 0x00, placed, 0x00, 0x40, 0x00, 0x00, 0x00});
}
Bytes InitAction(std::uint8_t sprite)
{
    return T(59, {sprite, 0x00, 0x07, 0x00});
}
// Two frames that place a shape, a text and a sprite, then remove the shape. Tag 5 names the
// character as well as the depth, so its id changes too. There is no End tag; callers add it.
Bytes Timeline(std::uint8_t shape, std::uint8_t text, std::uint8_t sprite)
{
    return Cat({T(4, {shape, 0x00, 0x02, 0x00, 0x00}), T(26, {0x02, 0x03, 0x00, text, 0x00}),
                T(26, {0x22, 0x04, 0x00, sprite, 0x00, 'a', 0x00}), T(1, {}), T(5, {shape, 0x00, 0x02, 0x00}),
                T(1, {})});
}

// A file with one of everything the reader renumbers, using ids 5 to 11.
Bytes RichSource()
{
    // Each definition comes before its first use, as the reader demands. Tags 69 and 9 describe a
    // whole movie and are expected to be gone from the finished clip.
    return Fws(Cat({T(69, {0x08, 0, 0, 0}), T(9, {1, 2, 3}), Jpeg2(5), Shape(7, 5), Shape3(8, 5), Font2(9),
                    EditText(10, 9), Export(7), Sprite(11, 7), InitAction(11), Timeline(7, 10, 11), T(0, {})}));
}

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
} // namespace

TEST(SwfPrebuiltClip, DefinitionsMoveIntoTheMovieRenumbered)
{
    // Both forms of the same source must give identical output.
    for (const Bytes& source : {RichSource(), Cws(RichSource())}) {
        SCOPED_TRACE(source[0] == 'C' ? "CWS" : "FWS");
        std::string error;
        auto clip = SWFPrebuiltClip::FromInput(SWFInput(source), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->GetFrameCount(), 2);

        SWFMovie movie;
        movie.SetDimension(1, 1);
        movie.SetRate(25);
        movie.Add(std::make_shared<SWFMovieClip>()); // takes id 1
        movie.Add(clip).SetName("clip");
        movie.NextFrame();
        Bytes bytes;
        // New ids follow the order of definition: 5, 7, 8, 9, 10, 11 become 3, 4, 5, 6, 7, 8, and
        // the unused 6 leaves no gap. The clip's own sprite has the lower id 2 but is written
        // after the definitions it places.
        ASSERT_TRUE(movie.SaveToBuffer(bytes, error)) << error;
        const SwfTestFile file = ReadSwfForTest(bytes);

        // Own clip 1; the prebuilt clip's sprite 2; its definitions 5..11 become 3..8.
        const Bytes expected =
            Cat({T(39, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}), T(26, {0x06, 0x01, 0x00, 0x01, 0x00, 0x00}), Jpeg2(3),
                 Shape(4, 3), Shape3(5, 3), Font2(6), EditText(7, 6), Export(4), Sprite(8, 4), InitAction(8),
                 T(39, Cat({{0x02, 0x00, 0x02, 0x00}, Timeline(4, 7, 8), T(0, {})})),
                 T(26, {0x26, 0x02, 0x00, 0x02, 0x00, 0x00, 'c', 'l', 'i', 'p', 0x00}), T(1, {}), T(0, {})});
        EXPECT_EQ(Hex(TagBytesForTest(file)), Hex(expected));
    }
}

TEST(SwfPrebuiltClip, PlacedTwiceIsDefinedOnce)
{
    std::string error;
    auto clip = SWFPrebuiltClip::FromInput(SWFInput(RichSource()), error);
    ASSERT_TRUE(clip) << error;
    auto holder = std::make_shared<SWFMovieClip>();
    holder->Add(clip);
    holder->NextFrame();
    SWFMovie movie;
    // The clip is reached twice, directly from the root and again through holder, so the ids must
    // be shared across nesting levels.
    movie.Add(clip);
    movie.Add(holder);
    movie.NextFrame();
    Bytes bytes;
    ASSERT_TRUE(movie.SaveToBuffer(bytes, error)) << error;
    int jpegs = 0;
    // Code 21 is DefineBitsJPEG2, and the source holds exactly one. Each match adds 1.
    for (const SwfTestTag& tag : ReadSwfForTest(bytes).tags)
        jpegs += tag.code == 21;
    EXPECT_EQ(jpegs, 1);
}

TEST(SwfPrebuiltClip, TrailingControlTagsGetAFrame)
{
    std::string error;
    // The source has an action but no ShowFrame, so the frame has to be supplied for the action to
    // run.
    auto clip = SWFPrebuiltClip::FromInput(SWFInput(Fws(Cat({T(12, {0x07, 0x00}), T(0, {})}))), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->GetFrameCount(), 1);
}

TEST(SwfPrebuiltClip, DamagedOrUnsupportedFilesAreRefused)
{
    Bytes lengthPastEnd = Fws(Cat({T(12, {0x07, 0x00}), T(0, {})}));
    // The low six bits of this byte are the length. The code stays 12, and 15 bytes are claimed
    // where only 4 remain after the header.
    lengthPastEnd[16] = 0x0F; // DoAction claims 15 bytes
    Bytes badZlib = Cws(RichSource());
    // Offset 20 lies beyond the 8 plain bytes and the 2-byte zlib header, so the compressed data
    // itself is hit.
    badZlib[20] ^= 0x55;
    Bytes hugeLength = Cws(RichSource());
    // This is the highest byte of the length, which now claims about 2 GB from a tiny file.
    hugeLength[7] = 0x7F;

    // Here error is a fragment that the message must contain. Several files also lack a ShowFrame
    // or End tag, yet the fault named in the row is the one that must be reported.
    const struct {
        const char* name;
        Bytes file;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a SWF"},
        {"LZMA compressed", {'Z', 'W', 'S', 13, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a SWF"},
        {"header only, cut in the rectangle", {'F', 'W', 'S', 6, 9, 0, 0, 0, 0xF8}, "ends too early"},
        {"tag longer than the file", lengthPastEnd, "past the end"},
        {"tag header cut off", Fws({0x3F}), "cut off"},
        {"long tag header cut off", Fws({0x3F, 0x03, 0x01}), "cut off"},
        {"damaged zlib data", badZlib, "compressed"},
        {"CWS length field beyond what the data can hold", hugeLength, "compressed"},
        {"placing an undefined character", Fws(T(26, {0x02, 0x01, 0x00, 0x09, 0x00})), "before it is defined"},
        {"bitmap fill of an undefined bitmap", Fws(Shape(7, 5)), "before it is defined"},
        {"export of an undefined character", Fws(Export(3)), "before it is defined"},
        {"character defined twice", Fws(Cat({Font2(9), Font2(9)})), "defined twice"},
        {"button", Fws(T(34, {0x01, 0x00, 0x00, 0x00, 0x00})), "cannot be used"},
        {"imported assets", Fws(T(57, {'u', 0x00, 0x00, 0x00})), "cannot be used"},
        {"unknown tag inside a sprite", Fws(T(39, {0x01, 0x00, 0x01, 0x00, 0x43, 0x02, 0x01, 0x02, 0x03})),
         "cannot be used"},
        {"shape with an unknown fill type", Fws(T(2, {0x01, 0x00, 0x00, 0x01, 0x33})), "fill style"},
        {"shape records cut off", Fws(T(2, {0x01, 0x00, 0x00, 0x00, 0x00, 0x11, 0xFF})), "ends too early"},
        {"PlaceObject2 cut off", Fws(T(26, {0x02, 0x01})), "ends too early"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(SWFPrebuiltClip::FromInput(SWFInput(c.file), error));
        // Checks the reason as well, so a file refused for some other fault still fails the test.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
