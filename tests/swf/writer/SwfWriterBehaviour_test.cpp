// Writer behaviour beyond single tags: depths, refused media, save failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "SampleMovie.h"
#include "SwfTestReader.h"
#include "support/TestPaths.h"
#include "swf/writer/SWFAction.h"
#include "swf/writer/SWFBitmap.h"
#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFMovieClip.h"
#include "swf/writer/SWFSoundStream.h"
#include "swf/writer/SWFWriteContext.h"

using Bytes = std::vector<std::uint8_t>;

TEST(SwfWriterBehaviour, AutomaticDepthsAvoidReservedAndTakenDepths)
{
    SWFMovie movie;
    movie.ReserveDepths(220, 220);
    movie.ReserveDepths(4000, 4099);
    movie.ReserveDepths(5010, 5010);
    movie.ReserveDepths(5090, 5090);
    auto clip = std::make_shared<SWFMovieClip>();
    SWFDisplayItem first = movie.Add(clip);
    EXPECT_EQ(first.GetDepth(), 1);
    first.SetDepth(3);
    // Depth 1 is free again after the move to 3, yet 2 comes next: automatic numbering goes on
    // from where it was.
    EXPECT_EQ(movie.Add(clip).GetDepth(), 2);
    EXPECT_EQ(movie.Add(clip).GetDepth(), 4) << "3 is taken";
    std::vector<int> depths;
    // Numbering resumes at 5, so depths[214] is 5 + 214 = 219 and the next one has to jump over
    // 220. 5200 items are enough to cross the last reserved depth, 5090.
    for (int i = 0; i < 5200; ++i)
        depths.push_back(movie.Add(clip).GetDepth());
    for (int depth : depths)
        EXPECT_TRUE(depth != 220 && (depth < 4000 || depth > 4099) && depth != 5010 && depth != 5090) << depth;
    EXPECT_EQ(depths[214], 219);
    EXPECT_EQ(depths[215], 221);
    EXPECT_EQ(std::count(depths.begin(), depths.end(), 4100), 1) << "automatic depths go on after a reserved range";

    // Only the timeline that reserved a depth keeps it free.
    SWFMovieClip other;
    std::vector<int> otherDepths;
    for (int i = 0; i < 230; ++i)
        otherDepths.push_back(other.Add(clip).GetDepth());
    // A fresh clip starts at 1, so index 219 is depth 220, which movie had reserved.
    EXPECT_EQ(otherDepths[219], 220);
    SWFDisplayItem nothing = movie.Add(std::shared_ptr<SWFMovieClip>());
    EXPECT_FALSE(nothing.IsValid());
    nothing.MoveTo(1, 1); // harmless on an invalid handle
}

TEST(SwfWriterBehaviour, SoundStreamsRefuseWhatSwfCannotStream)
{
    const std::string folder = SwfFixtureFolder();
    std::string error;
    auto tone = SWFSoundStream::FromInput(SWFInput(ReadBinaryFile(folder + "tone44.mp3")), error);
    ASSERT_TRUE(tone) << error;
    EXPECT_EQ(tone->GetSampleRate(), 44100);
    EXPECT_TRUE(tone->IsStereo());
    EXPECT_NEAR(tone->GetDuration(), 3.0, 0.1) << "the ID3 tag in front is skipped";

    Bytes cut = ReadBinaryFile(folder + "tone44.mp3");
    // The missing 100 bytes must cost the last MP3 frame and no other.
    cut.resize(cut.size() - 100);
    auto shorter = SWFSoundStream::FromInput(SWFInput(cut), error);
    ASSERT_TRUE(shorter) << error;
    EXPECT_EQ(shorter->GetMp3FrameCount(), tone->GetMp3FrameCount() - 1) << "a cut-off last frame is dropped";

    // error is a fragment looked for in the message. The ID3 header claims 0x0FFFFFFF bytes (four
    // groups of seven bits), so the 0xFF 0xFB after it, which looks like a frame start, belongs to
    // the tag. In the last case 0xFD has the layer bits 10, Layer II, where Layer III has 01.
    const struct {
        const char* name;
        Bytes data;
        const char* error;
    } cases[] = {
        {"48 kHz", ReadBinaryFile(folder + "tone48.mp3"), "48000 Hz"},
        {"no audio", Bytes(5000, 0x55), "no MPEG Layer III"},
        {"empty", {}, "no MPEG Layer III"},
        {"ID3 tag larger than the file", {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F, 0xFF, 0xFB}, "no MPEG"},
        {"layer II frames", Bytes{0xFF, 0xFD, 0x90, 0x44}, "no MPEG Layer III"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new string for each case, so text from an earlier refusal cannot satisfy the search.
        std::string message;
        EXPECT_FALSE(SWFSoundStream::FromInput(SWFInput(c.data), message));
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
    }
}

TEST(SwfWriterBehaviour, BitmapsRefuseWhatIsNotABaselineJpeg)
{
    const std::string folder = SwfFixtureFolder();
    const Bytes photo = ReadBinaryFile(folder + "photo.jpg");
    std::string error;
    auto bitmap = SWFBitmap::FromInput(SWFInput(photo), error);
    ASSERT_TRUE(bitmap) << error;
    EXPECT_EQ(bitmap->GetWidth(), 160);
    EXPECT_EQ(bitmap->GetHeight(), 120);
    EXPECT_LT(bitmap->GetJpegData().size(), photo.size()) << "JFIF and EXIF segments left out";

    // A segment length of 1 cannot even cover its own two bytes. The zero-width frame header
    // reads: length 11, precision 8, height 2, width 0. Dropping the photo's last 40 bytes takes
    // the end marker with it.
    const struct {
        const char* name;
        Bytes data;
        const char* error;
    } cases[] = {
        {"progressive", ReadBinaryFile(folder + "progressive.jpg"), "baseline"},
        {"PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "not a JPEG"},
        {"cut in the image data", Bytes(photo.begin(), photo.end() - 40), "cut off"},
        {"cut in a segment", Bytes(photo.begin(), photo.begin() + 30), "JPEG"},
        {"no image data", {0xFF, 0xD8, 0xFF, 0xD9}, "no image data"},
        {"segment length below 2", {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x01, 0xFF, 0xD9}, "segment length"},
        {"zero width",
         {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x02, 0x00, 0x00, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9},
         "without a size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        EXPECT_FALSE(SWFBitmap::FromInput(SWFInput(c.data), message));
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
    }
}

// The hand-made JPEG is 0x0FA0 = 4000 px wide and 1 px high. An edge stores a signed delta of at
// most 17 bits, hence the limit of 65535 twips; the remaining 80000 - 65535 = 14465 are left for a
// further edge.
TEST(SwfWriterBehaviour, WideBitmapEdgesAreSplit)
{
    // 4000 px is 80000 twips, more than one straight edge can hold.
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x01, 0x0F, 0xA0, 0x01, 0x01, 0x11,
                        0x00, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x00, 0xFF, 0xD9};
    std::string error;
    auto bitmap = SWFBitmap::FromInput(SWFInput(jpeg), error);
    ASSERT_TRUE(bitmap) << error;
    SWFMovie movie;
    movie.Add(bitmap);
    Bytes bytes;
    ASSERT_TRUE(movie.SaveToBuffer(bytes, error)) << error;
    const SwfTestFile file = ReadSwfForTest(bytes);
    const auto shape =
        std::find_if(file.tags.begin(), file.tags.end(), [](const SwfTestTag& t) { return t.code == 2; });
    ASSERT_NE(shape, file.tags.end());
    // Records after the 1-byte line style count and the bit counts: style change (7 bits),
    // then edges. The first edge is horizontal with the largest delta, 65535 twips.
    const std::size_t rectBytes = (5 + 4 * (shape->body.at(2) >> 3) + 7) / 8;
    // After the id and bounds: 4 bytes for fill count, fill type and bitmap id, 7 for the fill's
    // matrix, 1 for the line style count, 1 for the two index widths.
    const std::size_t start = 2 + rectBytes + 4 + 7 + 1 + 1;
    std::uint32_t bits = 0;
    // Gathers 32 bits, exactly the 7 + 8 + 17 that the two checks need.
    for (int i = 0; i < 4; ++i)
        bits = (bits << 8) | shape->body.at(start + i);
    // 7 style-change bits, then edge: 1, 1, numbits-2 (4 bits), 0, 0, delta (17 bits).
    EXPECT_EQ((bits >> (32 - 7 - 6)) & 0x3F, 0b110000u | 0b1111u) << "17-bit straight edge";
    // The shift works out at 0, as the delta ends on the word's last bit. In the check above, the
    // width field 1111 means 15 + 2 = 17 bits.
    EXPECT_EQ((bits >> (32 - 7 - 8 - 17)) & 0x1FFFF, 65535u);
}

TEST(SwfWriterBehaviour, SaveFailuresAreReported)
{
    // A character whose definition needs itself, as a clip placed inside itself would.
    struct SelfContaining : SWFCharacter {
        // Define is called again for the character while its definition is still being written.
        // The save must notice this and fail, as following the calls would recurse without end.
        void WriteDefinition(SWFWriteContext& context, std::uint16_t) const override { context.Define(*this); }
    };
    SWFMovie looping;
    looping.Add(std::make_shared<SelfContaining>());
    Bytes bytes;
    std::string error;
    EXPECT_FALSE(looping.SaveToBuffer(bytes, error));
    EXPECT_NE(error.find("contains itself"), std::string::npos) << error;

    auto longClip = std::make_shared<SWFMovieClip>();
    // The frame count of a sprite is a 16-bit field, so 65535 is the limit and this goes past it.
    for (int i = 0; i < 65536; ++i)
        longClip->NextFrame();
    SWFMovie tooLong;
    tooLong.Add(longClip);
    EXPECT_FALSE(tooLong.SaveToBuffer(bytes, error));
    EXPECT_NE(error.find("65535 frames"), std::string::npos) << error;

    const std::string folder = MakeScratchFolder("swf_save");
    SWFMovie movie;
    // Save does not create the missing folder; had it done so, the count of entries below would be
    // 2.
    EXPECT_FALSE(movie.Save(folder + "missing/movie.swf", error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(movie.Save(folder + "movie.swf", error)) << error;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file left behind";
}

TEST(SwfWriterBehaviour, InputsFromFiles)
{
    const std::string folder = MakeScratchFolder("swf_input");
    WriteBinaryFile(folder + "data.bin", {1, 2, 3});
    // The same object goes through the three reads, so its bytes at the end show that neither
    // failure touched it.
    SWFInput input;
    std::string error;
    ASSERT_TRUE(SWFInput::FromFile(folder + "data.bin", input, error)) << error;
    EXPECT_EQ(input.Bytes(), (Bytes{1, 2, 3}));
    EXPECT_FALSE(SWFInput::FromFile(folder + "missing.bin", input, error));
    EXPECT_NE(error.find("missing.bin"), std::string::npos) << error;
    EXPECT_FALSE(SWFInput::FromFile(folder, input, error)) << "a folder is not a file";
    EXPECT_EQ(input.Bytes(), (Bytes{1, 2, 3})) << "a failed read leaves the input as it was";
}

TEST(SwfWriterBehaviour, ActionsCompileFromTextOrReportWhere)
{
    // 0x07 is the stop action. GetBytes adds the closing 0x00, which is why one byte goes in and
    // two are expected.
    SWFAction action({0x07});
    std::string error;
    // The second var has no name, and the error has to give its line in the text, counted from 1.
    EXPECT_FALSE(SWFAction::Compile("var a = 1;\nvar = 2;", action, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(action.GetBytes(), (Bytes{0x07, 0x00})) << "a failed compile leaves the action as it was";
    ASSERT_TRUE(SWFAction::Compile("stop();", action, error)) << error;
    EXPECT_EQ(action.GetBytes(), (Bytes{0x07, 0x00}));
}
