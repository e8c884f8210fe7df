// The publish-like sample movie read back with the test's own reader and outside tools.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "SampleMovie.h"
#include "SwfTestReader.h"
#include "publish/patcher/SwfPatcher.h"
#include "support/TestPaths.h"
#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFSoundStream.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// Holds what ReadPlacement takes from one tag. character stays -1 when the tag names none, which
// keeps that case apart from id 0.
struct Placement {
    std::uint16_t depth = 0;
    int character = -1;
    std::string name;
};

// Reads bit fields with the most significant bit first, the order SWF uses for packed values. It
// keeps a reference, so the bytes must outlive it, and at() throws once a read runs past them.
struct Bits {
    const Bytes& data;
    std::size_t bit = 0;
    std::uint32_t Read(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++bit)
            value = (value << 1) | ((data.at(bit / 8) >> (7 - bit % 8)) & 1u);
        return value;
    }
    // Rounds up to the next byte boundary: bit 17 gives byte 3, while bit 16 is already aligned
    // and gives 2.
    std::size_t AlignedByte() const { return (bit + 7) / 8; }
};

// Parses a PlaceObject2 body. The optional fields have no offsets of their own, so each one
// flagged as present must be stepped over at its exact size, in the order id, matrix, colour
// transform, ratio, before the name can be found.
Placement ReadPlacement(const SwfTestTag& tag)
{
    Placement p;
    const std::uint8_t flags = tag.body.at(0);
    p.depth = static_cast<std::uint16_t>(tag.body.at(1) | (tag.body.at(2) << 8));
    std::size_t pos = 3;
    if (flags & 0x02) {
        p.character = tag.body.at(3) | (tag.body.at(4) << 8);
        pos = 5;
    }
    Bits bits{tag.body, pos * 8};
    if (flags & 0x04) {
        // Scale and rotation each start with a presence bit, then a 5-bit width and two values of
        // that width; the translation after them has no presence bit. The values are dropped, as
        // the reads serve to move the position.
        for (int part = 0; part < 2; ++part)
            if (bits.Read(1)) {
                const int n = static_cast<int>(bits.Read(5));
                bits.Read(n);
                bits.Read(n);
            }
        const int n = static_cast<int>(bits.Read(5));
        bits.Read(n);
        bits.Read(n);
        bits.bit = bits.AlignedByte() * 8;
    }
    if (flags & 0x08) {
        const bool add = bits.Read(1) != 0;
        const bool mult = bits.Read(1) != 0;
        const int n = static_cast<int>(bits.Read(4));
        // Four channels for each of the add and multiply sets: with both present and n = 9 this
        // skips 72 bits. Read keeps the last 32 in its result, which is not used here.
        bits.Read(n * 4 * (int(add) + int(mult)));
        bits.bit = bits.AlignedByte() * 8;
    }
    pos = bits.AlignedByte();
    if (flags & 0x10)
        pos += 2;
    if (flags & 0x20)
        while (tag.body.at(pos) != 0)
            p.name += static_cast<char>(tag.body[pos++]);
    return p;
}

std::uint16_t DefinedId(const SwfTestTag& tag)
{
    return static_cast<std::uint16_t>(tag.body.at(0) | (tag.body.at(1) << 8));
}

// Collected by Inspect. named covers placements on the main timeline and inside sprites, a later
// one replacing an earlier one of the same name; the three counters look at top-level tags alone.
struct MovieFacts {
    std::map<std::string, Placement> named;
    std::map<std::uint16_t, SwfTestTag> sprites;
    std::vector<Bytes> jpegs;
    int showFrames = 0;
    int fileAttributes = 0;
    int topLevelStreamHeads = 0;
};

// Walks the movie, checking on the way that every placed character was defined before.
MovieFacts Inspect(const SwfTestFile& file)
{
    MovieFacts facts;
    // Filled in file order, so a lookup answers whether the id was defined earlier, not whether it
    // exists somewhere in the file.
    std::set<std::uint16_t> defined;
    auto checkPlacements = [&](const std::vector<SwfTestTag>& tags) {
        for (const SwfTestTag& tag : tags) {
            if (tag.code != 26)
                continue;
            const Placement p = ReadPlacement(tag);
            // A placement without an id changes what already sits at its depth, so there is
            // nothing to look up.
            if (p.character >= 0) {
                EXPECT_TRUE(defined.count(static_cast<std::uint16_t>(p.character))) << "id " << p.character;
            }
            if (!p.name.empty())
                facts.named[p.name] = p;
        }
    };
    for (const SwfTestTag& tag : file.tags) {
        switch (tag.code) {
        case 1: ++facts.showFrames; break;
        case 69: ++facts.fileAttributes; break;
        case 45: ++facts.topLevelStreamHeads; break;
        case 2: {
            // The shape's only fill must be a bitmap defined before it.
            const std::size_t rectBytes = (5 + 4 * (tag.body.at(2) >> 3) + 7) / 8;
            // The fill style array follows the 2-byte id and the bounds rectangle: count, type,
            // bitmap id. With 13-bit rectangle fields the bounds take (5 + 52 + 7) / 8 = 8 bytes,
            // so the count sits at offset 10. Type 0x41 is a clipped bitmap fill.
            const std::size_t fill = 2 + rectBytes;
            EXPECT_EQ(tag.body.at(fill), 1);
            EXPECT_EQ(tag.body.at(fill + 1), 0x41);
            EXPECT_TRUE(
                defined.count(static_cast<std::uint16_t>(tag.body.at(fill + 2) | (tag.body.at(fill + 3) << 8))));
            defined.insert(DefinedId(tag));
            break;
        }
        case 21:
            defined.insert(DefinedId(tag));
            facts.jpegs.emplace_back(tag.body.begin() + 2, tag.body.end());
            break;
        case 39:
            // Checked before the sprite's own id goes in, so a sprite that places itself fails.
            checkPlacements(SpriteTagsForTest(tag));
            defined.insert(DefinedId(tag));
            facts.sprites[DefinedId(tag)] = tag;
            break;
        default: break;
        }
        checkPlacements({tag});
    }
    return facts;
}
} // namespace

TEST(SwfSampleMovie, StructureOfAPublishLikeMovie)
{
    std::string error;
    const Bytes bytes = BuildSampleMovie(SampleFrameClip(), error);
    ASSERT_FALSE(bytes.empty()) << error;
    const SwfTestFile file = ReadSwfForTest(bytes);
    EXPECT_EQ(file.signature, "FWS");
    EXPECT_EQ(file.version, 6);
    EXPECT_EQ(file.frameRate, 25.0);

    const MovieFacts facts = Inspect(file);
    EXPECT_EQ(file.frameCount, 5);
    EXPECT_EQ(facts.showFrames, 5);
    EXPECT_EQ(facts.fileAttributes, 0) << "the patcher adds FileAttributes, the writer never does";
    EXPECT_EQ(facts.topLevelStreamHeads, 1);

    ASSERT_EQ(facts.named.count("ctrl_mc"), 1u);
    EXPECT_EQ(facts.named.at("ctrl_mc").depth, 220);
    ASSERT_EQ(facts.named.count("decoration_mc"), 1u);
    EXPECT_EQ(facts.named.at("decoration_mc").depth, 5090);
    ASSERT_EQ(facts.named.count("mc_0"), 1u);
    ASSERT_EQ(facts.named.count("music_mc"), 1u);
    for (const char* name : {"mc_0", "music_mc"})
        EXPECT_LT(facts.named.at(name).depth, 220) << name;

    // The soundtrack lives in music_mc: 75 frames, a stream head and blocks that hold all the
    // MP3 frames; ffprobe must read them back as the 3-second tone.
    const auto music = facts.sprites.find(static_cast<std::uint16_t>(facts.named.at("music_mc").character));
    ASSERT_NE(music, facts.sprites.end());
    // The frame count follows the sprite id; 75 frames at 25 per second last 3 seconds.
    EXPECT_EQ(music->second.body.at(2) | (music->second.body.at(3) << 8), 75);
    Bytes mp3;
    int heads = 0;
    long samples = 0;
    for (const SwfTestTag& tag : SpriteTagsForTest(music->second)) {
        if (tag.code == 45) {
            ++heads;
            // In 0x2F the high nibble 2 is the MP3 format; the low bits 11, 1, 1 are the 44 kHz
            // rate, the 16-bit size and stereo.
            EXPECT_EQ(tag.body.at(1), 0x2F) << "MP3, 44 kHz, 16-bit, stereo";
            // Samples per movie frame: 44100 / 25 = 1764.
            EXPECT_EQ(tag.body.at(2) | (tag.body.at(3) << 8), 1764);
        } else if (tag.code == 19) {
            // An MP3 stream block opens with a sample count and a seek offset, two bytes each, so
            // the audio starts at byte 4. Joined in tag order, the pieces form a plain MP3 file.
            samples += tag.body.at(0) | (tag.body.at(1) << 8);
            mp3.insert(mp3.end(), tag.body.begin() + 4, tag.body.end());
        }
    }
    EXPECT_EQ(heads, 1);
    EXPECT_NEAR(samples / 44100.0, 3.0, 0.1);
    const std::string mp3Path = MakeScratchFolder("swf_sample_mp3") + "stream.mp3";
    WriteBinaryFile(mp3Path, mp3);
    const std::string probe = RunCommand("ffprobe -v error -select_streams a:0 -show_entries "
                                         "stream=codec_name,sample_rate,channels:format=duration -of flat '" +
                                         mp3Path + "'");
    EXPECT_NE(probe.find("codec_name=\"mp3\""), std::string::npos) << probe;
    EXPECT_NE(probe.find("sample_rate=\"44100\""), std::string::npos) << probe;
    EXPECT_NE(probe.find("channels=2"), std::string::npos) << probe;
    const auto durationAt = probe.find("format.duration=\"");
    ASSERT_NE(durationAt, std::string::npos) << probe;
    // 17 is the length of the text searched for, and stod stops at the closing quote.
    EXPECT_NEAR(std::stod(probe.substr(durationAt + 17)), 3.0, 0.15);

    // Every bitmap is a JPEG without APPn segments that a real decoder reads at full size.
    ASSERT_FALSE(facts.jpegs.empty());
    for (const Bytes& jpeg : facts.jpegs) {
        // Steps from marker to marker and stops at start of scan (0xFFDA), since the coded data
        // after it is not made of segments.
        for (std::size_t i = 0; i + 1 < jpeg.size() && !(jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA);) {
            ASSERT_EQ(jpeg[i], 0xFF);
            EXPECT_FALSE(jpeg[i + 1] >= 0xE0 && jpeg[i + 1] <= 0xEF) << "APP" << (jpeg[i + 1] - 0xE0);
            // Start of image has no length field. For other segments the length counts its own two
            // bytes but not the marker: a length of 16 moves on 18 bytes.
            i += jpeg[i + 1] == 0xD8 ? 2 : 2 + ((jpeg[i + 2] << 8) | jpeg[i + 3]);
        }
    }
    const std::string jpegPath = MakeScratchFolder("swf_sample_jpeg") + "bitmap.jpg";
    WriteBinaryFile(jpegPath, facts.jpegs.front());
    EXPECT_EQ(RunCommand("vipsheader -f width '" + jpegPath + "'"), "160\n");
    EXPECT_EQ(RunCommand("vipsheader -f height '" + jpegPath + "'"), "120\n");
}

TEST(SwfSampleMovie, FfprobeReadsAMainTimelineStream)
{
    std::string error;
    auto stream = SWFSoundStream::FromInput(SWFInput(ReadBinaryFile(SwfFixtureFolder() + "tone22.mp3")), error);
    ASSERT_TRUE(stream) << error;
    EXPECT_EQ(stream->GetSampleRate(), 22050);
    EXPECT_FALSE(stream->IsStereo());
    SWFMovie movie;
    movie.SetDimension(100, 100);
    movie.SetRate(12);
    movie.SetSoundStream(stream);
    for (int i = 0; i < 12 * 2 + 2; ++i)
        movie.NextFrame();
    const std::string path = MakeScratchFolder("swf_stream") + "stream.swf";
    ASSERT_TRUE(movie.Save(path, error)) << error;
    // ffprobe gets the SWF itself here, so an independent demuxer has to find the stream head and
    // blocks.
    const std::string probe = RunCommand("ffprobe -v error -show_entries stream=codec_name,sample_rate,channels "
                                         "-of flat '" +
                                         path + "'");
    EXPECT_NE(probe.find("codec_name=\"mp3\""), std::string::npos) << probe;
    EXPECT_NE(probe.find("sample_rate=\"22050\""), std::string::npos) << probe;
    EXPECT_NE(probe.find("channels=1"), std::string::npos) << probe;
}

TEST(SwfSampleMovie, PatcherPutsFileAttributesFirst)
{
    std::string error;
    const Bytes bytes = BuildSampleMovie(SampleFrameClip(), error);
    ASSERT_FALSE(bytes.empty()) << error;
    const std::string path = MakeScratchFolder("swf_sample_patch") + "movie.swf";
    WriteBinaryFile(path, bytes);
    ASSERT_TRUE(CSwfPatcher::PatchFile(path));
    const SwfTestFile before = ReadSwfForTest(bytes);
    const SwfTestFile after = ReadSwfForTest(ReadBinaryFile(path));
    ASSERT_EQ(after.tags.size(), before.tags.size() + 1);
    EXPECT_EQ(after.tags[0].code, 69);
    EXPECT_EQ(after.tags[0].body, (Bytes{1, 0, 0, 0}));
    // A 2-byte short tag header plus the 4-byte body.
    EXPECT_EQ(after.declaredLength, before.declaredLength + 6);
    for (std::size_t i = 0; i < before.tags.size(); ++i)
        EXPECT_EQ(after.tags[i + 1].body, before.tags[i].body) << "tag " << i;
}
