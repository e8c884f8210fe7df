/*
 * Renders photos to JPEG files and checks size, colours, metadata, failures and the reuse of kept
 * renders. The source is a picture with a different colour in each quadrant, so a few sampled
 * pixels reveal a turn, crop or shift. PhotoRender creates that source in a scratch folder and
 * sends records through CImageObj; RenderReuse adds a render cache on top and tells links from
 * copies by inode. Sizes and metadata are read back with command line tools, which therefore have
 * to be installed. The last test covers the condition under which libvips may use its vector code.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <iterator>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>

#include <vips/vips8>
#include <vips/vector.h>

#include "platform/imaging/ImageObj.h"
#include "platform/imaging/RenderCache.h"
#include "platform/imaging/VipsStartup.h"
#include "support/TestPaths.h"

using vips::VImage;

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
// This colour is absent from the source picture, so finding it in an output means background.
constexpr Rgb kMagenta{255, 0, 255};
constexpr std::uint32_t kMagentaRef = 0x00FF00FF; // COLORREF 0x00BBGGRR

// Returns what the command prints, without trailing newlines and blanks. The exit status is not
// passed on, so a command that prints nothing and one that could not be started both give an empty
// string.
std::string RunCommand(const std::string& command)
{
    std::string output;
    // The pipe is closed by pclose, which also waits for the command to end.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe)
        return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

std::string Quoted(const std::string& path)
{
    // Keeps blanks in a path from splitting it in the shell; the path itself must not contain a
    // single quote.
    return "'" + path + "'";
}

// Width x height as vipsheader reports it.
std::string SizeOf(const std::string& path)
{
    // If vipsheader cannot read the file, both parts are empty and the result is "x", which
    // matches no expected size.
    return RunCommand("vipsheader -f width " + Quoted(path)) + "x" + RunCommand("vipsheader -f height " + Quoted(path));
}

// 400 x 300 with one colour per quadrant: red, green / blue, white.
std::string MakeQuadrants(const std::string& folder, const std::string& name, bool progressive = false)
{
    EXPECT_TRUE(EnsureVipsStarted());
    // The draw calls below change the image in place, so it needs pixels in memory of its own;
    // copy_memory provides them.
    VImage image = VImage::black(400, 300, VImage::option()->set("bands", 3))
                       .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
                       .copy_memory();
    image.draw_rect({255, 0, 0}, 0, 0, 200, 150, VImage::option()->set("fill", true));
    image.draw_rect({0, 255, 0}, 200, 0, 200, 150, VImage::option()->set("fill", true));
    image.draw_rect({0, 0, 255}, 0, 150, 200, 150, VImage::option()->set("fill", true));
    image.draw_rect({255, 255, 255}, 200, 150, 200, 150, VImage::option()->set("fill", true));
    const std::string path = folder + name;
    // The high quality keeps the flat colours close to their pure values; interlace is what makes
    // the JPEG progressive.
    image.jpegsave(path.c_str(), VImage::option()->set("Q", 95)->set("interlace", progressive));
    return path;
}

Rgb PixelAt(const std::string& path, int x, int y)
{
    VImage image = VImage::new_from_file(path.c_str());
    std::vector<double> p = image.getpoint(x, y);
    // at() throws if the picture has fewer than three bands, where plain indexing would read past
    // the end.
    return {int(p.at(0)), int(p.at(1)), int(p.at(2))};
}

::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected)
{
    // JPEG compression shifts colours a little, so each channel may be off by 40. The test colours
    // stay distinct, since two of them differ by at least 127 in some channel.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > 40)
            return ::testing::AssertionFailure() << "got " << actual[0] << "," << actual[1] << "," << actual[2]
                                                 << " want " << expected[0] << "," << expected[1] << "," << expected[2];
    }
    return ::testing::AssertionSuccess();
}

// Gives each test a scratch folder with a fresh quadrant picture, and a short way to render a
// record at quality 85.
class PhotoRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeScratchFolder("render");
        source = MakeQuadrants(folder, "quadrants.jpg");
    }

    long Render(_PHOTO_LIST_NODE node, const std::string& out, int w, int h, int mode,
                std::uint32_t background = kMagentaRef)
    {
        // The record is a copy, so filling in the default source does not touch the caller's node.
        if (node.path.empty())
            node.path = source;
        return CImageObj::SaveNodeToFile(node, out, w, h, 85, mode, background);
    }

    std::string folder;
    std::string source;
};

} // namespace

TEST_F(PhotoRender, OutputHasTheAskedSizeInEveryMode)
{
    struct Case {
        int mode, rotate, width, height;
        const char* expected;
    };
    // Keeping the aspect uses the smaller of the two scales and adds no bars. For 1000 x 300 that
    // is min(2.5, 1) = 1, hence 400x300. Turned by 270 the source is 300 x 400, so 120 x 90 gives
    // min(0.4, 0.225) = 0.225 and a width of 67.5, rounded to 68.
    const Case cases[] = {
        {kScaleFit, 0, 200, 200, "200x200"},
        {kScaleFit, 0, 1000, 900, "1000x900"}, // enlarged
        {kScaleFill, 0, 200, 200, "200x200"},
        {kScaleFill, 90, 123, 457, "123x457"},
        {kScaleKeepAspect, 0, 200, 200, "200x150"},
        {kScaleKeepAspect, 90, 200, 200, "150x200"},
        {kScaleKeepAspect, 0, 1000, 300, "400x300"},
        {kScaleKeepAspect, 270, 120, 90, "68x90"},
        {7, 0, 120, 90, "120x90"}, // an unknown mode fits
    };
    for (const Case& c : cases) {
        _PHOTO_LIST_NODE node;
        node.rotate_angle = c.rotate;
        const std::string out = folder + "size.jpg";
        ASSERT_EQ(Render(node, out, c.width, c.height, c.mode), 0) << c.expected;
        EXPECT_EQ(SizeOf(out), c.expected) << "mode " << c.mode << " rotate " << c.rotate;
    }
}

TEST_F(PhotoRender, OutputIsBaselineWithoutMetadataAndIgnoresExifOrientation)
{
    // A progressive source that carries a camera name and an EXIF turn.
    const std::string tagged = MakeQuadrants(folder, "tagged.jpg", true);
    ASSERT_EQ(
        std::system(("exiftool -q -overwrite_original -n -Orientation=6 -Make=Testcam " + Quoted(tagged)).c_str()), 0);
    // Makes sure the tag was really written; otherwise the checks below would pass without testing
    // anything.
    ASSERT_EQ(RunCommand("exiftool -s3 -n -Orientation " + Quoted(tagged)), "6");

    _PHOTO_LIST_NODE node;
    node.path = tagged;
    const std::string out = folder + "plain.jpg";
    ASSERT_EQ(Render(node, out, 400, 400, kScaleKeepAspect), 0);
    // Orientation 6 asks a viewer for a quarter turn clockwise. Had it been followed, the output
    // would be 300x400 with blue at the top left.
    EXPECT_EQ(SizeOf(out), "400x300");
    EXPECT_TRUE(Near(PixelAt(out, 20, 20), kRed));
    EXPECT_EQ(RunCommand("exiftool -s3 -EncodingProcess " + Quoted(out)), "Baseline DCT, Huffman coding");
    // exiftool prints nothing for tags that are absent, so an empty result means that both are
    // gone.
    EXPECT_EQ(RunCommand("exiftool -s3 -Make -Orientation " + Quoted(out)), "");
}

TEST_F(PhotoRender, RecordRotationTurnsThePicture)
{
    struct Case {
        int rotate;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    // Positive angles turn clockwise: at 90 the blue bottom left corner comes to the top left.
    // Angles outside 0 to 359 wrap round, so -90 looks like 270 and 450 like 90.
    const Case cases[] = {
        {0, kRed, kGreen, kBlue, kWhite},   {90, kBlue, kRed, kWhite, kGreen},  {180, kWhite, kBlue, kGreen, kRed},
        {270, kGreen, kWhite, kRed, kBlue}, {-90, kGreen, kWhite, kRed, kBlue}, {450, kBlue, kRed, kWhite, kGreen},
    };
    for (const Case& c : cases) {
        _PHOTO_LIST_NODE node;
        node.rotate_angle = c.rotate;
        const std::string out = folder + "turned.jpg";
        ASSERT_EQ(Render(node, out, 400, 400, kScaleKeepAspect), 0);
        VImage image = VImage::new_from_file(out.c_str());
        // Quarter turns swap width and height, so the far corners are taken from the actual output
        // size.
        const int right = image.width() - 10, bottom = image.height() - 10;
        SCOPED_TRACE(c.rotate);
        EXPECT_TRUE(Near(PixelAt(out, 10, 10), c.topLeft));
        EXPECT_TRUE(Near(PixelAt(out, right, 10), c.topRight));
        EXPECT_TRUE(Near(PixelAt(out, 10, bottom), c.bottomLeft));
        EXPECT_TRUE(Near(PixelAt(out, right, bottom), c.bottomRight));
    }
}

TEST_F(PhotoRender, FitLetterboxesWithTheBackgroundAndFillCropsTheMiddle)
{
    _PHOTO_LIST_NODE node;
    const std::string fit = folder + "fit.jpg";
    // 400 x 300 scaled into 300 x 300 becomes 300 x 225, which leaves bars of about 37 rows. Rows
    // 10 and 290 lie in the bars, rows 60 and 240 in the picture.
    ASSERT_EQ(Render(node, fit, 300, 300, kScaleFit), 0);
    EXPECT_TRUE(Near(PixelAt(fit, 150, 10), kMagenta));  // bar above
    EXPECT_TRUE(Near(PixelAt(fit, 150, 290), kMagenta)); // bar below
    EXPECT_TRUE(Near(PixelAt(fit, 10, 60), kRed));
    EXPECT_TRUE(Near(PixelAt(fit, 290, 240), kWhite));

    // 400 x 300 filling 150 x 150 is scaled to 200 x 150 and loses 25 columns a side.
    const std::string fill = folder + "fill.jpg";
    ASSERT_EQ(Render(node, fill, 150, 150, kScaleFill), 0);
    EXPECT_TRUE(Near(PixelAt(fill, 5, 5), kRed));
    EXPECT_TRUE(Near(PixelAt(fill, 144, 144), kWhite));
    // The border between red and green is at column 100 after scaling and at 75 after the crop.
    // Columns 70 and 80 lie on either side of it, so a crop that is not centred shows up.
    EXPECT_TRUE(Near(PixelAt(fill, 70, 70), kRed));
    EXPECT_TRUE(Near(PixelAt(fill, 80, 70), kGreen));
}

TEST_F(PhotoRender, EditDataIsApplied)
{
    struct Case {
        const char* name;
        PhotoEditData edit;
        int rotate;
        int x, y; // a point of the 200 x 200 fitted output
        Rgb expected;
    };
    // The crop is given in fractions of the picture as already turned by the record. After a turn
    // of 90 the top right quadrant is red; cropping first would have given green. Brightness -100
    // takes white down to black, and contrast -100 takes it to middle grey. A crop whose left edge
    // lies beyond its right edge is ignored, so the picture turned by 180 shows white at its upper
    // left.
    const Case cases[] = {
        {"crop to the white quadrant", {0.5, 0.5, 1, 1, 0, 0, 0}, 0, 100, 100, kWhite},
        {"crop after the record's turn", {0.5, 0, 1, 0.5, 0, 0, 0}, 90, 100, 100, kRed},
        {"darkened", {0.5, 0.5, 1, 1, 0, -100, 0}, 0, 100, 100, {0, 0, 0}},
        {"no contrast", {0.5, 0.5, 1, 1, 0, 0, -100}, 0, 100, 100, {128, 128, 128}},
        // Turned 45 degrees clockwise the white quadrant points straight down.
        {"a free turn", {0, 0, 1, 1, 45, 0, 0}, 0, 100, 140, kWhite},
        {"a free turn shows the background in the corners", {0, 0, 1, 1, 45, 0, 0}, 0, 2, 2, kMagenta},
        {"nonsense crop means no crop", {0.9, 0.9, 0.1, 0.1, 0, 0, 0}, 180, 30, 50, kWhite},
        {"letterbox of a crop", {0.5, 0.5, 1, 1, 0, 0, 0}, 0, 100, 5, kMagenta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _PHOTO_LIST_NODE node;
        node.edit = c.edit;
        node.rotate_angle = c.rotate;
        const std::string out = folder + "edited.jpg";
        ASSERT_EQ(Render(node, out, 200, 200, kScaleFit), 0);
        EXPECT_EQ(SizeOf(out), "200x200");
        EXPECT_TRUE(Near(PixelAt(out, c.x, c.y), c.expected));
    }
}

TEST_F(PhotoRender, BadSourcesAndArgumentsFailWithoutWriting)
{
    std::vector<char> bytes;
    {
        std::ifstream in(source, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string truncated = folder + "truncated.jpg";
    // Half of the file keeps a valid start, so the failure can only be noticed while decoding the
    // picture.
    std::ofstream(truncated, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 2));
    const std::string garbage = folder + "garbage.jpg";
    std::ofstream(garbage) << "this is not a picture";
    std::vector<char> corrupt = bytes;
    // The start of the file and its last two bytes, the JPEG end marker, stay intact, so the
    // damage is in between.
    for (std::size_t i = 600; i < corrupt.size() - 2; i += 7)
        corrupt[i] = char(0xFF); // stray markers all through the scan data
    const std::string scrambled = folder + "scrambled.jpg";
    std::ofstream(scrambled, std::ios::binary).write(corrupt.data(), std::streamsize(corrupt.size()));

    struct Case {
        std::string source;
        int width, height;
    };
    // Besides bad files, this covers a folder as source and sizes that cannot be written: zero,
    // negative, and 70000, which is more than the 65535 a JPEG side can hold.
    std::vector<Case> cases = {
        {truncated, 120, 90}, {garbage, 120, 90}, {scrambled, 120, 90}, {folder + "missing.jpg", 120, 90},
        {folder, 120, 90},    {source, 0, 90},    {source, 120, -1},    {source, 70000, 90},
    };
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test instead
    // of failing.
    const std::string fifo = folder + "fifo.jpg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({fifo, 120, 90});
    const std::string out = folder + "out/never.jpg";
    std::filesystem::create_directory(folder + "out");
    for (const Case& c : cases) {
        _PHOTO_LIST_NODE node;
        node.path = c.source;
        EXPECT_LT(Render(node, out, c.width, c.height, kScaleFit), 0) << c.source << " " << c.width;
    }
    // The failed renders above were all aimed at this folder, so a partial or temporary file left
    // in it would be found here.
    EXPECT_TRUE(std::filesystem::is_empty(folder + "out"));

    CImageObj list;
    // The list is empty, so even index 0 has no photo to render.
    EXPECT_LT(list.SaveNodeToFile(out, 0, 120, 90, 85, 1, kScaleFit, 0), 0);
    // An output folder that does not exist.
    _PHOTO_LIST_NODE node;
    EXPECT_LT(Render(node, folder + "no/such/out.jpg", 120, 90, kScaleFit), 0);
}

TEST_F(PhotoRender, ListRendersFromSeveralThreadsAtOnce)
{
    CImageObj list;
    for (int i = 0; i < 8; ++i) {
        auto node = std::make_unique<_PHOTO_LIST_NODE>();
        node->path = source;
        // The angles run up to 630, so both halves of the list show the same four turns.
        node->rotate_angle = 90 * i;
        list.AddTail(std::move(node));
    }
    // The results start at 1, so a thread that never stored its result cannot pass for a success.
    std::vector<long> results(8, 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // Each thread writes its own element and output file, and the list is not changed while
        // they run, so the test needs no lock.
        threads.emplace_back([&, i] {
            results[i] =
                list.SaveNodeToFile(folder + "t" + std::to_string(i) + ".jpg", i, 160, 120, 80, 1, kScaleKeepAspect, 0);
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(results[i], 0) << i;
        // An odd index is a quarter turn, which makes the source 300 x 400; fitted into 160 x 120
        // it is scaled by 0.3 to 90x120. Even ones are scaled by 0.4 to 160x120.
        EXPECT_EQ(SizeOf(folder + "t" + std::to_string(i) + ".jpg"), i % 2 ? "90x120" : "160x120");
        EXPECT_TRUE(Near(PixelAt(folder + "t" + std::to_string(i) + ".jpg", 3, 3), i % 4 == 0   ? kRed
                                                                                   : i % 4 == 1 ? kBlue
                                                                                   : i % 4 == 2 ? kWhite
                                                                                                : kGreen));
    }
}

namespace {

// Renders with the cache on, kept in a temporary folder of the test's own.
class RenderReuse : public PhotoRender {
protected:
    void SetUp() override
    {
        // The base class creates the folder in which the temporary one is made, so it has to run
        // first.
        PhotoRender::SetUp();
        temp = folder + "temp/";
        std::filesystem::create_directories(temp);
        CRenderCache::SetInsideTemporaryFolder(temp);
    }
    // The cache folder is set through static calls and would outlive this test, so it is reset
    // here.
    void TearDown() override { CRenderCache::SetFolder(std::string()); }

    // The renders kept so far.
    int Kept() const
    {
        int count = 0;
        std::error_code ec;
        // With an error code, a folder that does not exist yet gives an empty iteration and a
        // count of 0 instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(temp + "render_cache", ec))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }

    std::string temp;
};

ino_t InodeOf(const std::string& path)
{
    struct stat status {};
    // Hard links to one file share its inode, so equal numbers mean a link and different ones a
    // copy, as long as the files are on one file system. A missing file gives 0; two missing files
    // would look equal, so a caller has to rule out 0 first.
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

std::string BytesOf(const std::string& path)
{
    // Binary mode keeps the bytes as they are; a file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST_F(RenderReuse, TheSameInputsRenderOnceAndAreLinkedOrCopied)
{
    _PHOTO_LIST_NODE node;
    ASSERT_EQ(Render(node, temp + "a.jpg", 160, 120, kScaleFit), 0);
    ASSERT_EQ(Kept(), 1);
    ASSERT_EQ(Render(node, temp + "b.jpg", 160, 120, kScaleFit), 0);
    // A render that is already kept does not hide a bad output path: the call still fails and
    // creates no folder.
    ASSERT_EQ(Render(node, folder + "out/c.jpg", 160, 120, kScaleFit), -1) << "no such folder";
    std::filesystem::create_directories(folder + "out");
    ASSERT_EQ(Render(node, folder + "out/c.jpg", 160, 120, kScaleFit), 0);
    EXPECT_EQ(Kept(), 1);
    // Inside the temporary folder the kept render is linked, not written again; an output
    // folder elsewhere gets a copy of its own, which may be changed without harm.
    EXPECT_NE(InodeOf(temp + "a.jpg"), 0u);
    EXPECT_EQ(InodeOf(temp + "a.jpg"), InodeOf(temp + "b.jpg"));
    EXPECT_NE(InodeOf(folder + "out/c.jpg"), InodeOf(temp + "a.jpg"));
    EXPECT_EQ(BytesOf(folder + "out/c.jpg"), BytesOf(temp + "a.jpg"));
    // This overwrites the file in place. Were it a link, the kept render would change too, and
    // d.jpg below would no longer be a picture.
    std::ofstream(folder + "out/c.jpg", std::ios::binary | std::ios::trunc) << "changed by the user";
    ASSERT_EQ(Render(node, temp + "d.jpg", 160, 120, kScaleFit), 0);
    EXPECT_EQ(SizeOf(temp + "d.jpg"), "160x120");
    EXPECT_TRUE(Near(PixelAt(temp + "d.jpg", 3, 3), kRed));

    // A kept render that is gone is made again.
    CRenderCache::Sweep();
    // The links handed out earlier may still exist, but they do not count as kept renders, so the
    // next call has to make a new one.
    EXPECT_EQ(Kept(), 0);
    ASSERT_EQ(Render(node, temp + "e.jpg", 160, 120, kScaleFit), 0);
    EXPECT_EQ(Kept(), 1);
    EXPECT_EQ(SizeOf(temp + "e.jpg"), "160x120");
}

TEST_F(RenderReuse, AChangeOfAnyInputRendersAgain)
{
    using std::filesystem::last_write_time;
    // Each case changes the inputs of a call that has just been rendered, through references to
    // the node and the arguments.
    struct Case {
        const char* input;
        std::function<void(_PHOTO_LIST_NODE&, int& width, int& height, int& quality, int& mode, std::uint32_t& colour)>
            change;
    };
    const std::string copy = folder + "copy.jpg";
    std::filesystem::copy_file(source, copy);
    const Case cases[] = {
        {"path", [&](_PHOTO_LIST_NODE& n, int&, int&, int&, int&, std::uint32_t&) { n.path = copy; }},
        {"modification time",
         [&](_PHOTO_LIST_NODE&, int&, int&, int&, int&, std::uint32_t&) {
             // The bytes stay the same here; a newer time alone has to cause a new render.
             last_write_time(source, last_write_time(source) + std::chrono::seconds(5));
         }},
        {"size",
         [&](_PHOTO_LIST_NODE&, int&, int&, int&, int&, std::uint32_t&) {
             // Another picture under the same time: only the size tells.
             const auto time = last_write_time(source);
             // Multiplying black by 1 and adding 0, 0, 255 gives plain blue. The result of linear
             // is floating point, so it is cast back to bytes before saving. The file replaces the
             // source, and the cases after this one start from the blue picture.
             VImage::black(400, 300, VImage::option()->set("bands", 3))
                 .linear({1, 1, 1}, {0, 0, 255})
                 .cast(VIPS_FORMAT_UCHAR)
                 .jpegsave(source.c_str(), VImage::option()->set("Q", 60));
             last_write_time(source, time);
         }},
        {"rotation", [](_PHOTO_LIST_NODE& n, int&, int&, int&, int&, std::uint32_t&) { n.rotate_angle = 90; }},
        {"edit turn", [](_PHOTO_LIST_NODE& n, int&, int&, int&, int&, std::uint32_t&) { n.edit.rotation = 10; }},
        {"edit crop", [](_PHOTO_LIST_NODE& n, int&, int&, int&, int&, std::uint32_t&) { n.edit.crop_left = 0.25; }},
        {"edit brightness",
         [](_PHOTO_LIST_NODE& n, int&, int&, int&, int&, std::uint32_t&) { n.edit.brightness = 20; }},
        {"edit contrast", [](_PHOTO_LIST_NODE& n, int&, int&, int&, int&, std::uint32_t&) { n.edit.contrast = -20; }},
        {"width", [](_PHOTO_LIST_NODE&, int& w, int&, int&, int&, std::uint32_t&) { w = 200; }},
        {"height", [](_PHOTO_LIST_NODE&, int&, int& h, int&, int&, std::uint32_t&) { h = 100; }},
        {"quality", [](_PHOTO_LIST_NODE&, int&, int&, int& q, int&, std::uint32_t&) { q = 60; }},
        {"scale mode", [](_PHOTO_LIST_NODE&, int&, int&, int&, int& m, std::uint32_t&) { m = kScaleFill; }},
        {"background", [](_PHOTO_LIST_NODE&, int&, int&, int&, int&, std::uint32_t& c) { c = 0x00FFFFFF; }},
    };
    int kept = 0;
    for (const Case& c : cases) {
        _PHOTO_LIST_NODE node;
        node.path = source;
        int width = 160, height = 120, quality = 85, mode = kScaleFit;
        std::uint32_t colour = kMagentaRef;
        ASSERT_EQ(CImageObj::SaveNodeToFile(node, temp + "before.jpg", width, height, quality, mode, colour), 0);
        // Counted after the first render, which may itself have been new or reused, so that the
        // difference comes from the changed input alone.
        kept = Kept();
        c.change(node, width, height, quality, mode, colour);
        const std::string after = temp + "after.jpg";
        ASSERT_EQ(CImageObj::SaveNodeToFile(node, after, width, height, quality, mode, colour), 0) << c.input;
        EXPECT_EQ(Kept(), kept + 1) << c.input << " rendered again";
        // Both outputs are links in the temporary folder, so a different inode shows that the
        // second one belongs to another render.
        EXPECT_NE(InodeOf(after), InodeOf(temp + "before.jpg")) << c.input;
        if (std::string(c.input) == "size") {
            EXPECT_TRUE(Near(PixelAt(after, 3, 3), kBlue)) << "the new picture, not the kept one";
        }
    }
}

TEST_F(RenderReuse, OneRenderServesThreadsAskingAtOnce)
{
    std::vector<long> results(6, 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i)
        threads.emplace_back([&, i] { results[i] = Render({}, temp + "t" + std::to_string(i) + ".jpg", 160, 120, 0); });
    for (std::thread& t : threads)
        t.join();
    // The count would also be 1 if the threads had rendered separately and replaced one another's
    // file. The shared inode below shows that they all received the same render.
    EXPECT_EQ(Kept(), 1);
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(results[i], 0) << i;
        EXPECT_EQ(InodeOf(temp + "t" + std::to_string(i) + ".jpg"), InodeOf(temp + "t0.jpg")) << i;
    }
}

// liborc before 0.4.34 frees its code buffers without a lock; with the renders above on several
// threads, libvips' vector paths must then be off (the heap gets corrupted otherwise).
TEST(VipsStartup, VectorPathsOnlyWithAThreadSafeCodeGenerator)
{
    // No version means that liborc is not loaded, which is fine. The parts are compared as
    // numbers: 0.4.4 is older than 0.4.34, although it sorts after it as text. A version that
    // cannot be read counts as too old.
    const std::pair<const char*, bool> versions[] = {
        {nullptr, true}, {"0.4.34", true}, {"0.4.41", true}, {"0.5.0", true},   {"1.0.0", true},
        {"0.4.33", false}, {"0.4.4", false}, {"0.3.99", false}, {"", false}, {"unknown", false},
    };
    for (const auto& [version, safe] : versions)
        EXPECT_EQ(IsVectorCodeThreadSafe(version), safe) << (version ? version : "(none)");

    ASSERT_TRUE(EnsureVipsStarted());
    using VersionFunction = const char* (*)();
    // Looks the function up among the libraries already loaded, so the test itself need not link
    // liborc. It comes after the start of libvips, which may bring liborc in; if it is not found,
    // there is nothing to check.
    auto loaded = reinterpret_cast<VersionFunction>(dlsym(RTLD_DEFAULT, "orc_version_string"));
    const char* version = loaded ? loaded() : nullptr;
    if (version && !IsVectorCodeThreadSafe(version)) {
        EXPECT_FALSE(vips_vector_isenabled()) << "liborc " << version;
    }
}
