/*
 * Checks the small rules behind the theme step: which music files are accepted, how a preview
 * movie fits its frame, and how durations, colours, file values and passwords are converted. The
 * functions are called directly with fixed values. Only the music and background image checks need
 * real files, which the tests write into scratch folders.
 */
#include "support/TestPaths.h"
#include "theme/step/ThemeStepRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace {

// A 16-bit mono 44.1 kHz WAV file whose whole size is fileSize bytes (header included).
std::string WriteWav(const std::string& folder, const std::string& name, std::uint32_t fileSize)
{
    const std::string path = folder + "/" + name;
    std::ofstream out(path, std::ios::binary);
    // Copies the number's bytes in memory order. WAV fields are little-endian, so the helper
    // relies on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The header takes 12 + 24 + 8 = 44 bytes. fileSize must be at least that, or the unsigned
    // subtraction wraps to a huge length.
    const std::uint32_t dataSize = fileSize - 44;
    out.write("RIFF", 4);
    // The RIFF length leaves out its own tag and length field, 8 bytes together.
    u32(fileSize - 8);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    // Bytes per second: 44100 samples of 2 bytes. The duration cases below build on this number.
    u32(88200);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    for (std::uint32_t i = 0; i < dataSize; ++i)
        out.put(static_cast<char>((i * 37) & 0x3F));
    return path;
}

} // namespace

// A file has to exist, then be large enough, then be long enough, and the first failing check
// decides the result. A folder counts as missing.
TEST(MusicFileCheckTest, SizeAndDurationLimits)
{
    const std::string folder = MakeScratchFolder("theme_step_music");
    int duration = -1;
    EXPECT_EQ(CheckMusicFile(folder + "/missing.mp3", duration), MusicFileCheck::Missing);
    EXPECT_EQ(CheckMusicFile(folder, duration), MusicFileCheck::Missing);

    // Exactly the limit is refused; one byte more passes the size check (and is then too short).
    EXPECT_EQ(CheckMusicFile(WriteWav(folder, "limit.wav", 307200), duration), MusicFileCheck::TooSmall);
    // 307201 bytes hold 307157 bytes of sound, about 3.5 seconds, so the length is what fails
    // here.
    EXPECT_EQ(CheckMusicFile(WriteWav(folder, "limit1.WAV", 307201), duration), MusicFileCheck::TooShort);

    // Five seconds is too short, six is enough.
    EXPECT_EQ(CheckMusicFile(WriteWav(folder, "five.wav", 44 + 5 * 88200), duration), MusicFileCheck::TooShort);
    EXPECT_EQ(CheckMusicFile(WriteWav(folder, "six.wav", 44 + 6 * 88200), duration), MusicFileCheck::Ok);
    EXPECT_EQ(duration, 6);

    // A file that is not WAV only needs 30720 bytes before its length is asked.
    std::ofstream(folder + "/small.mp3", std::ios::binary) << std::string(30720, 'x');
    EXPECT_EQ(CheckMusicFile(folder + "/small.mp3", duration), MusicFileCheck::TooSmall);
    std::ofstream(folder + "/junk.mp3", std::ios::binary) << std::string(30721, 'x');
    // Large enough by one byte, but the filler is no real music, so it is reported as too short.
    EXPECT_EQ(CheckMusicFile(folder + "/junk.mp3", duration), MusicFileCheck::TooShort);
}

// Hours appear only once they are needed: 3700 seconds is 1 hour, 1 minute and 40 seconds. Lists
// are the same only with equal length and equal order, so a repeated entry makes a difference.
TEST(MusicListTextTest, LengthFolderAndListCompare)
{
    EXPECT_EQ(FormatMusicLength(0), "00:00");
    EXPECT_EQ(FormatMusicLength(3599), "59:59");
    EXPECT_EQ(FormatMusicLength(3700), "01:01:40");
    EXPECT_EQ(MusicFolderOf("/home/a/song.mp3"), "/home/a/");
    EXPECT_EQ(MusicFolderOf("song.mp3"), "");

    EXPECT_TRUE(IsSameMusicList({}, {}));
    EXPECT_TRUE(IsSameMusicList({"/a.mp3", "/b.mp3"}, {"/a.mp3", "/b.mp3"}));
    EXPECT_FALSE(IsSameMusicList({"/a.mp3", "/b.mp3"}, {"/b.mp3", "/a.mp3"}));
    EXPECT_FALSE(IsSameMusicList({"/a.mp3"}, {"/a.mp3", "/a.mp3"}));
}

TEST(PreviewFitTest, MovieInFrame)
{
    struct Case {
        PreviewRect frame;
        int width, height;
        bool webAlbum;
        PreviewRect expected;
    };
    // A movie too large is scaled by the tighter side and centred: 640 by 480 in a 400 square
    // becomes 400 by 300, leaving (400 - 300) / 2 = 50 above. The frame's own offset is added, so
    // the tall movie starts at 10 + 50 = 60. Smaller movies are centred but never enlarged.
    const Case cases[] = {
        {{0, 0, 400, 400}, 640, 480, false, {0, 50, 400, 300}},    // wider than the frame
        {{10, 20, 400, 400}, 480, 640, false, {60, 20, 300, 400}}, // taller than the frame
        {{0, 0, 400, 400}, 200, 100, false, {100, 150, 200, 100}}, // smaller keeps its size
        {{5, 5, 400, 300}, 800, 600, true, {5, 5, 400, 300}},      // a web album fills the frame
        {{0, 0, 400, 300}, 0, 0, false, {0, 0, 400, 300}},         // no size: the frame
    };
    for (const Case& c : cases) {
        const PreviewRect r = FitPreviewMovie(c.frame, c.width, c.height, c.webAlbum);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

// Durations count from 1 and indexes from 0. Values outside 1 to the second argument give -1.
TEST(ThemeOptionTest, DurationComboIndex)
{
    EXPECT_EQ(DurationToComboIndex(1, 10), 0);
    EXPECT_EQ(DurationToComboIndex(10, 10), 9);
    EXPECT_EQ(DurationToComboIndex(11, 10), -1);
    EXPECT_EQ(DurationToComboIndex(0, 15), -1);
}

// A value naming an existing file is an image; anything else is read as a colour. Reading stops at
// the first character that is no hex digit, so "abcx.png" gives abc, padded to 000abc, and a
// leading slash gives 0.
TEST(PropertyValueTest, BackgroundAndColourForms)
{
    BackgroundValue red = ParseBackgroundValue("ff0000");
    EXPECT_FALSE(red.imageMode);
    EXPECT_EQ(red.colour, 0xFF0000u);
    EXPECT_EQ(red.text, "ff0000");
    EXPECT_EQ(FormatHex8(red.colour), "00ff0000");

    // A missing image is a colour made of its leading hex digits.
    BackgroundValue missing = ParseBackgroundValue("/no/such/picture.png");
    EXPECT_FALSE(missing.imageMode);
    EXPECT_EQ(missing.text, "000000");
    EXPECT_EQ(ParseBackgroundValue("abcx.png").text, "000abc");

    const std::string folder = MakeScratchFolder("theme_step_bg");
    std::ofstream(folder + "/back.png") << "png";
    BackgroundValue image = ParseBackgroundValue(folder + "/back.png");
    EXPECT_TRUE(image.imageMode);
    EXPECT_EQ(image.text, folder + "/back.png");

    EXPECT_EQ(ParseHexColour("0x00ff00"), 0x00FF00u);
    EXPECT_EQ(ParseHexColour("#00ff00"), 0x00FF00u);
    EXPECT_EQ(ParseHexColour("0000ff00"), 0x00FF00u);
    // A prefix without digits is colour 0, not an error.
    EXPECT_EQ(ParseHexColour("0x"), 0u);
}

// The byte order is reversed between the two forms: 0x00123456 has red 56 in its low byte, then
// green 34 and blue 12, and is shown as #563412. Each case is also parsed back, so the two
// functions have to undo each other.
TEST(PropertyValueTest, ColoursAreShownRedFirst)
{
    // Yellow is kept as 0x0000FFFF (red in the low byte) and shown as #FFFF00.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0x0000FFFFu, "#FFFF00"}, {0x000000FFu, "#FF0000"}, {0x00FF0000u, "#0000FF"}, {0x00123456u, "#563412"}};
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(FormatHtmlColour(stored), shown);
        std::uint32_t back = 0;
        ASSERT_TRUE(ParseHtmlColour(shown, back)) << shown;
        EXPECT_EQ(back, stored) << shown;
    }
    std::uint32_t colour = 7;
    EXPECT_TRUE(ParseHtmlColour("#ffff00", colour));
    EXPECT_EQ(colour, 0x0000FFFFu);
    // Only a # followed by exactly six hex digits is accepted. The forms with 0x or without a
    // prefix belong to ParseHexColour.
    for (const char* other : {"ffff00", "#ffff0", "#ffff000", "#gg0000", "0x00ffff", ""})
        EXPECT_FALSE(ParseHtmlColour(other, colour)) << other;
}

TEST(PropertyValueTest, FileValuesAndRanges)
{
    EXPECT_TRUE(IsRelativeFileValue("pic.jpg"));
    EXPECT_TRUE(IsRelativeFileValue("sub/pic.jpg"));
    EXPECT_FALSE(IsRelativeFileValue("/home/pic.jpg"));
    EXPECT_FALSE(IsRelativeFileValue("http://host/pic.jpg"));
    EXPECT_FALSE(IsRelativeFileValue(""));

    // Only a file directly in the folder is shortened to its name, with or without a slash at the
    // folder's end. Files in subfolders keep their full path, and resX must not pass for res just
    // because the text begins alike.
    EXPECT_EQ(MakeRelativeFileValue("/data/template/res/pic.jpg", "/data/template/res"), "pic.jpg");
    EXPECT_EQ(MakeRelativeFileValue("/data/template/res/pic.jpg", "/data/template/res/"), "pic.jpg");
    EXPECT_EQ(MakeRelativeFileValue("/data/template/res/sub/pic.jpg", "/data/template/res"),
              "/data/template/res/sub/pic.jpg");
    EXPECT_EQ(MakeRelativeFileValue("/data/template/resX/pic.jpg", "/data/template/res"),
              "/data/template/resX/pic.jpg");

    int low = 50, high = 10;
    OrderRange(low, high);
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 50);

    EXPECT_EQ(MaskPassword("secret"), "******");
    // Stars count characters, not bytes: the two-byte letter gets one, so five bytes give four
    // stars.
    EXPECT_EQ(MaskPassword("p\xC3\xA4ss"), "****");
}
