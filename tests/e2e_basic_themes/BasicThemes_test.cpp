// The basic-theme clips played in Ruffle: every theme and every decoration with the same three
// photos, and the player's show, buttons, strip, link and keys in a movie the publish thread
// built.
//
// How different two themes must look: both screenshots are scaled to 160 x 120 and compared
// pixel by pixel; the mean absolute difference over all pixels and the three colour channels
// (0..255) must be at least kMinThemeDifference for every pair of themes.
//
// With VI_CAPTURE_THEME_PREVIEWS set to a folder, the gallery also writes each theme's preview
// picture there (scripts/capture-theme-previews).
#include "BasicMovieAssembler.h"
#include "RuffleHarness.h"

#include "app/core/AppData.h"
#include "platform/core/Event.h"
#include "publish/core/BasicMovie.h"
#include "publish/core/BasicPublishThread.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "theme/step/BasicThemeList.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The frame clip of each theme row and the decoration clips with their alpha, as the
// program's tables give them.
const int kFrameClips[57] = {157, 158, 159, 160, 161, 162, 163, 164, 196, 197, 198, 199, 200, 214, 215,
                             216, 222, 223, 235, 236, 237, 240, 241, 243, 244, 245, 246, 247, 249, 250,
                             251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265,
                             266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 277, 278};
// One decoration: the name used in messages, the number of its clip file and the opacity it is
// shown with, from 0 to 1.
struct Decoration {
    const char* name;
    int clip;
    double alpha;
};
const Decoration kDecorations[10] = {
    {"Camera", 184, 0.25},      {"Circle", 185, 0.3},        {"Red Heart", 180, 1.0}, {"Line", 182, 0.4},
    {"Jumping Line", 181, 0.4}, {"Snow Dropping", 183, 0.6}, {"Arrow Bar", 186, 0.3}, {"Dropping leaves", 188, 1.0},
    {"Gifts", 189, 1.0},        {"star", 383, 1.0}};
// Used as the background for the decoration test, where nothing but the decoration may move.
constexpr int kPhotoOnlyRow = 15;
constexpr int kStripRow = 21; // "Thumbnail at bottom": strip, buttons and a fixed size
constexpr int kFrameRow = 12; // "Frame": titles and descriptions below the photo
// On the 0..255 scale. The gallery prints the smallest difference it found, which shows how much
// room is left above this bound.
constexpr double kMinThemeDifference = 8.0;

std::string ClipsFolder()
{
    const char* data = std::getenv("VUVEDIZARAZIDE_DATA");
    // The temporary that BinaryPath returns lives until the end of this statement, so its c_str()
    // is still valid while it is copied. The result ends in a slash because clip numbers are
    // appended directly.
    return std::string(data ? data : BinaryPath("bin").c_str()) + "/theme/clips/";
}

const std::vector<BasicThemeEntry>& Themes()
{
    // Read once, on the first call. The rows must line up with kFrameClips, which is indexed by
    // the same row number; the tests that walk the rows check the count of 57 first.
    static const std::vector<BasicThemeEntry> themes = LoadBasicThemeList(SourcePath("res/theme/theme.xml"));
    return themes;
}

bool InitVips()
{
    // The library is initialised once per process, and later calls return the same answer.
    static const bool ok = VIPS_INIT("e2e_basic_themes") == 0;
    return ok;
}

// Three photos drawn here: a day over green hills, a sunset over mountains, a city at night.
struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t)
{
    // Clamping lets callers pass a plain ratio: below the end of a gradient the colour stays at
    // its last value.
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The colour at a point given as fractions of width and height, so a scene looks the same at any
// size. The player test calls it again to know which colour to expect in a screenshot, so a change
// to a scene changes that expectation too.
Rgb ScenePixel(int scene, double x, double y)
{
    const double pi = 3.14159265358979;
    if (scene == 0) {
        // The factor 0.75 makes the disc round in a 4:3 picture, where a step in y covers three
        // quarters of the pixels that the same step in x does.
        if (std::hypot(x - 0.78, (y - 0.23) * 0.75) < 0.07)
            return {255, 230, 128};
        const double hill = 0.64 + 0.07 * std::sin(x * 2 * pi * 1.2);
        if (y > hill)
            return Mix({70, 150, 60}, {30, 90, 35}, (y - hill) / 0.3);
        return Mix({60, 130, 210}, {215, 235, 255}, y / 0.65);
    }
    if (scene == 1) {
        // The ridge is tested before the sun, so the mountains would cover it where the two
        // overlap.
        const double ridge = 0.58 + 0.14 * std::fabs(std::sin(x * 3.3 + 0.4));
        if (y > ridge)
            return {60, 30, 62};
        if (std::hypot(x - 0.5, (y - 0.52) * 0.75) < 0.09)
            return {255, 214, 120};
        return Mix({245, 160, 60}, {170, 40, 92}, y / 0.7);
    }
    if (std::hypot(x - 0.2, (y - 0.2) * 0.75) < 0.05)
        return {250, 250, 235};
    const int block = static_cast<int>(x * 9);
    // Varies the roofs without random numbers, so every run draws the same city: block 3 gives 21
    // % 5 = 1 and a roof at 0.50, block 4 gives 28 % 5 = 3 and one at 0.60.
    const double roof = 0.45 + 0.05 * ((block * 7) % 5);
    if (y > roof) {
        // Lights one column in three and one row in four of a fine grid, and only in blocks with
        // an even number.
        const bool window = static_cast<int>(x * 90) % 3 == 1 && static_cast<int>(y * 60) % 4 == 1 && (block % 2 == 0);
        return window ? Rgb{255, 220, 110} : Rgb{30, 36, 54};
    }
    return Mix({12, 24, 60}, {55, 80, 140}, y / 0.6);
}

void WriteScene(const std::string& path, int scene, int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples the middle of each pixel, so the fractions stay strictly between 0 and 1.
            const Rgb c = ScenePixel(scene, (x + 0.5) / width, (y + 0.5) / height);
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
        }
    }
    // The image refers to the pixels without copying them, so the vector has to outlive it.
    VipsImage* image = vips_image_new_from_memory(pixels.data(), pixels.size(), width, height, 3, VIPS_FORMAT_UCHAR);
    // A failed ASSERT leaves only this function, which must return void for that reason; the test
    // that called it goes on.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(vips_jpegsave(image, path.c_str(), "Q", 90, nullptr), 0) << path;
    g_object_unref(image);
}

// The movie of one theme with the three photos at the size the theme asks for.
BasicTestMovie ThemeMovie(int row, const std::string& folder)
{
    BasicTestMovie movie;
    movie.clipsFolder = ClipsFolder();
    movie.frameClip = kFrameClips[row];
    const BasicThemeEntry& theme = Themes().at(row);
    if (theme.fixedSize) {
        movie.width = theme.width;
        movie.height = theme.height;
    }
    // A theme with a fixed size has its own photo size, smaller or larger than the stage;
    // otherwise the photo fills the whole movie.
    const int photoWidth = theme.fixedSize ? theme.photoWidth : movie.width;
    const int photoHeight = theme.fixedSize ? theme.photoHeight : movie.height;
    movie.thumbnails = theme.thumbnail;
    movie.albumTitle = "Our summer";
    // The same titles twice: with the quotes escaped for the assembler, which pastes them into
    // ActionScript, and as a user types them for the published project.
    const char* titles[3] = {"Green hills", "Sunset \\\"ridge\\\"", "City lights"};
    const char* rawTitles[3] = {"Green hills", "Sunset \"ridge\"", "City lights"};
    for (int i = 0; i < 3; ++i) {
        BasicTestPhoto photo;
        // The size is part of the file name, so themes with equal photo sizes share a file such as
        // photo_0_640x480.jpg, and other sizes get their own.
        const std::string size = std::to_string(photoWidth) + "x" + std::to_string(photoHeight);
        photo.jpeg = folder + "photo_" + std::to_string(i) + "_" + size + ".jpg";
        photo.thumbnail = folder + "thumb_" + std::to_string(i) + ".jpg";
        // Written only when missing. The gallery makes all its movies in a plain loop before
        // PlayAll starts threads, so no two threads write the same picture.
        if (!fs::exists(photo.jpeg))
            WriteScene(photo.jpeg, i, photoWidth, photoHeight);
        if (!fs::exists(photo.thumbnail))
            WriteScene(photo.thumbnail, i, movie.thumbWidth, movie.thumbHeight);
        photo.title = titles[i];
        photo.rawTitle = rawTitles[i];
        photo.description = "Photo " + std::to_string(i + 1) + " of three";
        photo.rawDescription = photo.description;
        photo.transition = 29;
        photo.transitionSeconds = 1;
        // Longer than the 300 seconds a run may play, so a photo stays up unless a test shortens
        // this or moves the show on.
        photo.showSeconds = 600;
        movie.photos.push_back(photo);
    }
    return movie;
}

// The outcome of one movie. When error is set the movie was not played, and result keeps its
// defaults, with harnessOk false.
struct PlayRun {
    RuffleRunResult result;
    std::string error; // the movie could not be made
};

// Assembles the movie directly, without the publish thread, and so also takes the decoration and
// the probe into account.
PlayRun Play(const BasicTestMovie& movie, const std::string& swf, std::vector<std::string> steps, double scale)
{
    PlayRun run;
    if (!AssembleBasicTestMovie(movie, swf, run.error))
        return run;
    RuffleRunOptions options;
    options.timeoutSeconds = 300;
    options.steps = std::move(steps);
    options.scale = scale;
    run.result = RunInRuffle(swf, options);
    return run;
}

struct GalleryMovie {
    BasicTestMovie movie;
    std::string swf;
    std::vector<std::string> steps;
    double scale = 1.0;
};

// Makes the movies and plays them all; the harness plays a few at a time in one browser.
std::vector<PlayRun> PlayAll(const std::vector<GalleryMovie>& movies)
{
    // One thread per movie, each spending most of its time blocked in RunInRuffle. The tasks hold
    // references into movies, which is why every future is collected before returning.
    std::vector<std::future<PlayRun>> playing;
    for (const GalleryMovie& movie : movies)
        playing.push_back(
            std::async(std::launch::async, [&movie] { return Play(movie.movie, movie.swf, movie.steps, movie.scale); }));
    std::vector<PlayRun> runs;
    // Collected in the order of launch, so runs[i] belongs to movies[i] whichever ended first.
    for (auto& run : playing)
        runs.push_back(run.get());
    return runs;
}

// Uses EXPECT throughout, so one bad run is reported with its output and the caller still goes on
// to the next. Callers that index into the shots must check their number themselves.
void ExpectCleanRun(const PlayRun& run, const std::string& what)
{
    EXPECT_TRUE(run.error.empty()) << what << ": " << run.error;
    EXPECT_TRUE(run.result.harnessOk) << what << ": " << run.result.status;
    EXPECT_EQ(run.result.status, "ok") << what << "\n" << run.result.output;
    EXPECT_TRUE(run.result.errors.empty()) << what << "\n" << run.result.output;
}

// RGB bytes of a screenshot scaled to a common size.
std::vector<unsigned char> SmallRgb(const std::string& png)
{
    // Stays empty when the picture cannot be read or converted, and callers test for that.
    std::vector<unsigned char> out;
    VipsImage* image = vips_image_new_from_file(png.c_str(), nullptr);
    if (!image)
        return out;
    VipsImage* small = nullptr;
    VipsImage* flat = nullptr;
    // Width and height are scaled separately, ignoring the proportions, so that pictures of any
    // shape can be compared byte by byte. A 320 x 240 picture is scaled by 0.5 both ways.
    if (vips_resize(image, &small, 160.0 / vips_image_get_width(image), "vscale", 120.0 / vips_image_get_height(image),
                    nullptr) == 0 &&
        vips_extract_band(small, &flat, 0, "n", 3, nullptr) == 0) {
        size_t size = 0;
        void* bytes = vips_image_write_to_memory(flat, &size);
        // 160 x 120 x 3 is 57600 bytes; another size would break the comparison, so it counts as a
        // failure.
        if (bytes && size == 160u * 120u * 3u)
            out.assign(static_cast<unsigned char*>(bytes), static_cast<unsigned char*>(bytes) + size);
        g_free(bytes);
    }
    if (flat)
        g_object_unref(flat);
    if (small)
        g_object_unref(small);
    g_object_unref(image);
    return out;
}

// Both pictures must have the same length and not be empty, since b is indexed by a's size and the
// sum is divided by it. With 57600 bytes, a sum of 460800 gives exactly 8.0.
double MeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    return sum / static_cast<double>(a.size());
}

// Pixels where any channel differs by more than a little, over the whole picture.
size_t ChangedPixels(const std::string& first, const std::string& second)
{
    VipsImage* a = vips_image_new_from_file(first.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
    VipsImage* b = vips_image_new_from_file(second.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
    size_t changed = 0;
    // Unreadable pictures or unequal sizes leave the count at 0, which the decoration test reports
    // as no movement.
    if (a && b && vips_image_get_width(a) == vips_image_get_width(b) &&
        vips_image_get_height(a) == vips_image_get_height(b)) {
        size_t sizeA = 0, sizeB = 0;
        auto* pa = static_cast<unsigned char*>(vips_image_write_to_memory(a, &sizeA));
        auto* pb = static_cast<unsigned char*>(vips_image_write_to_memory(b, &sizeB));
        const int bands = vips_image_get_bands(a);
        if (pa && pb && sizeA == sizeB) {
            for (size_t i = 0; i + bands <= sizeA; i += bands) {
                // An alpha channel, if there is one, is not compared.
                for (int c = 0; c < std::min(bands, 3); ++c) {
                    // A difference of 12 is still taken as equal and 13 is not; the break counts a
                    // pixel once however many of its channels differ.
                    if (std::abs(pa[i + c] - pb[i + c]) > 12) {
                        ++changed;
                        break;
                    }
                }
            }
        }
        g_free(pa);
        g_free(pb);
    }
    if (a)
        g_object_unref(a);
    if (b)
        g_object_unref(b);
    return changed;
}

// The theme's preview: the screenshot fitted into 240 x 180 on the theme list's grey.
void WritePreview(const std::string& screenshot, const std::string& preview)
{
    VipsImage* fitted = nullptr;
    VipsImage* framed = nullptr;
    // Shrinks into the box and keeps the proportions: a 600 x 300 screenshot becomes 240 x 120 and
    // is then set 30 pixels down by the embedding below.
    ASSERT_EQ(vips_thumbnail(screenshot.c_str(), &fitted, 240, "height", 180, nullptr), 0);
    const int w = vips_image_get_width(fitted), h = vips_image_get_height(fitted);
    double grey[] = {238, 238, 238, 255};
    // The background needs one value per band, so the fourth, an opaque alpha, is used only for a
    // picture with four bands.
    VipsArrayDouble* background = vips_array_double_new(grey, vips_image_get_bands(fitted));
    ASSERT_EQ(vips_embed(fitted, &framed, (240 - w) / 2, (180 - h) / 2, 240, 180, "extend", VIPS_EXTEND_BACKGROUND,
                         "background", background, nullptr),
              0);
    vips_area_unref(VIPS_AREA(background));
    EXPECT_EQ(vips_pngsave(framed, preview.c_str(), "compression", 9, "strip", TRUE, nullptr), 0);
    g_object_unref(framed);
    g_object_unref(fitted);
}

// The first traced line that starts with the prefix, without it.
std::string TracedAfter(const RuffleRunResult& result, const std::string& prefix)
{
    // Gives an empty string when no line matches. Callers end the prefix with a space, so that
    // "cell: 1 " does not also match a cell 10.
    for (const std::string& line : result.traces) {
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    }
    return {};
}

// Publishes the movie as "Publish Now!" does, through the movie set-up and the publish thread,
// from a project holding the wanted movie's photos, texts and player settings.
PlayRun PlayPublished(const BasicTestMovie& wanted, int row, const std::string& folder, std::vector<std::string> steps)
{
    // Only what is copied into the project below reaches the movie. The probe, the decoration and
    // the gate setting of the wanted movie are not read here, so a test that needs them has to use
    // Play.
    PlayRun run;
    // Runs once per process and before the first use of the program's data in this function, so
    // that home, settings and cache folders all lie in a scratch folder.
    static const bool home = [] {
        const std::string scratch = MakeScratchFolder("basic_player_home");
        setenv("HOME", scratch.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (scratch + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (scratch + "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (scratch + "data").c_str(), 1);
        return true;
    }();
    (void)home;
    FakeUIServices ui;
    CAppData* data = GetAppData();
    // The data object is shared by the whole process, so each call begins with a new project and
    // sets its values again.
    data->NewProject();
    data->SetThemeMode(0);
    data->SetThemeId(row);
    data->SetThemeThumbnails(wanted.thumbnails ? 1 : 0);
    data->SetMovieSize(wanted.width, wanted.height);
    const BasicThemeEntry& theme = Themes().at(row);
    data->SetPhotoSize(theme.fixedSize ? theme.photoWidth : wanted.width,
                       theme.fixedSize ? theme.photoHeight : wanted.height);
    data->SetFrameRate(wanted.rate);
    data->SetAutoPlay(wanted.autoplay);
    data->SetAutoRepeat(wanted.autorepeat);
    data->SetShowControlButton(wanted.showButton);
    data->SetEnableUrl(wanted.enableUrl);
    data->SetContinuePlaying(wanted.continuePlay);
    data->SetUseTitle(wanted.showTitle);
    data->SetTitle(wanted.albumTitle);
    data->SetMusicList({});
    for (const BasicTestPhoto& photo : wanted.photos) {
        PhotoNodePtr node = data->CreatePhotoNode(photo.jpeg);
        // Takes the texts as typed, not the escaped ones, so that the publishing code does its own
        // escaping.
        node->title = photo.rawTitle;
        node->description = photo.rawDescription;
        node->link = photo.rawUrl;
        node->transition_effect = photo.transition;
        node->transition_duration = photo.transitionSeconds;
        node->show_duration = photo.showSeconds;
        data->AddPhoto(std::move(node));
    }
    data->SetOutputFolder(folder);
    data->SetTempFolder(folder + "temp/");
    data->SetSwfName("published.swf");
    data->SetHtmlName("published.html");
    // Lives only in this function, so the pointer to it is taken back below, before any return.
    Event cancel;
    data->SetCancelEvent(&cancel);
    std::unique_ptr<CBasicMovie> movie = SetUpBasicMovie(*data, run.error);
    if (movie) {
        JobLog log;
        CBasicPublishThread thread;
        thread.Start(data, std::move(movie), &log);
        // The thread works with data and log through pointers, so it has to be finished before
        // either is read or goes out of scope.
        thread.Join();
        if (thread.GetOutcome() != JobOutcome::kDone)
            run.error = "the publish thread did not finish: " + log.GetErrorText();
    }
    // Reached whether or not the movie could be set up, so the shared data never keeps a pointer
    // to the dead event.
    data->SetCancelEvent(nullptr);
    if (!run.error.empty())
        return run;
    // The scale stays at 1.0, so that positions traced by the player can be used directly as
    // screenshot pixels and click positions.
    RuffleRunOptions options;
    options.timeoutSeconds = 300;
    options.steps = std::move(steps);
    run.result = RunInRuffle(folder + "published.swf", options);
    return run;
}

} // namespace

TEST(BasicThemeGallery, EveryThemePlaysAndLooksUnlikeEveryOther)
{
    ASSERT_TRUE(InitVips());
    // The loops below run to 57 and index both tables by row; ending here on another count
    // prevents a read past either.
    ASSERT_EQ(Themes().size(), 57u);
    const std::string folder = MakeScratchFolder("basic_gallery");
    // The pictures are compared at 160 x 120, so the players are shown at half size, unless they
    // are to become the themes' previews.
    const char* previews = std::getenv("VI_CAPTURE_THEME_PREVIEWS");
    std::vector<GalleryMovie> movies;
    for (int row = 0; row < 57; ++row) {
        const std::string base = folder + "theme_" + std::to_string(row);
        // The shot waits for the player's own report that photo 1 is up, not for a length of time,
        // so a slow machine does not change the picture.
        movies.push_back({ThemeMovie(row, folder), base + ".swf", {"wait photo: 1 shown", "shot " + base + ".png"},
                          previews ? 1.0 : 0.5});
    }
    const std::vector<PlayRun> runs = PlayAll(movies);

    std::vector<std::vector<unsigned char>> pictures;
    for (int row = 0; row < 57; ++row) {
        const PlayRun& run = runs[row];
        const std::string what = "theme " + std::to_string(row) + " " + Themes()[row].name;
        ExpectCleanRun(run, what);
        // The clip is the row it claims to be, and it found the three photos.
        EXPECT_EQ(TracedAfter(run.result, "theme: ").rfind(Themes()[row].name + " photos 3 ", 0), 0u)
            << what << "\n"
            << run.result.output;
        // Must be fatal, since shots[0] is used next and pictures has to keep one entry per row
        // for the comparison.
        ASSERT_EQ(run.result.shots.size(), 1u) << what << "\n" << run.result.output;
        pictures.push_back(SmallRgb(run.result.shots[0]));
        ASSERT_FALSE(pictures.back().empty()) << what;
        if (previews) {
            char name[32];
            // Two digits with a leading zero, so row 5 is written as /05.png.
            std::snprintf(name, sizeof name, "/%02d.png", row);
            WritePreview(run.result.shots[0], previews + std::string(name));
        }
    }

    double smallest = 1e9;
    std::string closest;
    for (int a = 0; a < 57; ++a) {
        // Starting after a compares each pair once, 57 * 56 / 2 = 1596 pairs, and no theme with
        // itself.
        for (int b = a + 1; b < 57; ++b) {
            const double difference = MeanDifference(pictures[a], pictures[b]);
            EXPECT_GE(difference, kMinThemeDifference) << "themes " << a << " (" << Themes()[a].name << ") and " << b
                                                       << " (" << Themes()[b].name << ") look alike";
            if (difference < smallest) {
                smallest = difference;
                closest = Themes()[a].name + " / " + Themes()[b].name;
            }
        }
    }
    std::cout << "closest themes: " << closest << ", mean absolute difference " << smallest << "\n";
}

TEST(BasicThemeGallery, EveryDecorationMovesOnItsOwn)
{
    ASSERT_TRUE(InitVips());
    ASSERT_EQ(Themes().size(), 57u);
    const std::string folder = MakeScratchFolder("basic_decorations");
    std::vector<GalleryMovie> movies;
    for (const Decoration& decoration : kDecorations) {
        BasicTestMovie movie = ThemeMovie(kPhotoOnlyRow, folder);
        movie.decorationClip = decoration.clip;
        movie.decorationAlpha = decoration.alpha;
        // A probe that reports every twenty frames, so the second picture comes frames later.
        movie.probe = "_root.createEmptyMovieClip('probe_mc', 16001);\n"
                      "_root.probe_mc.frames = 0;\n"
                      "_root.probe_mc.onEnterFrame = function () { if (++this.frames % 20 == 0) trace('tick'); };\n";
        const std::string base = folder + "decoration_" + std::to_string(decoration.clip);
        // Picture a is followed by three ticks and picture b, then by a fourth tick and picture c.
        // At 25 frames a second a tick comes about every 0.8 seconds. No scale is given, so the
        // players are shown at full size.
        movies.push_back({movie,
                          base + ".swf",
                          {"wait photo: 1 shown", "shot " + base + "_a.png", "wait tick", "wait tick", "wait tick",
                           "shot " + base + "_b.png", "wait tick", "shot " + base + "_c.png"}});
    }
    const std::vector<PlayRun> runs = PlayAll(movies);
    // The movies were added in the order of kDecorations, so the same index finds the name.
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::string what = std::string("decoration ") + kDecorations[i].name;
        ExpectCleanRun(runs[i], what);
        ASSERT_EQ(runs[i].result.shots.size(), 3u) << what << "\n" << runs[i].result.output;
        // The photo stands still; whatever changed was moved by the decoration. The decorations
        // follow the clock and some are periodic, so on a slow machine one gap can land on a whole
        // period and show the same picture twice; a second, longer gap landing on one too is most unlikely.
        const size_t changed = std::max(ChangedPixels(runs[i].result.shots[0], runs[i].result.shots[1]),
                                        ChangedPixels(runs[i].result.shots[0], runs[i].result.shots[2]));
        // In a 640 x 480 picture 300 pixels are about a tenth of a percent, enough for a small
        // moving object and above a few stray pixels.
        EXPECT_GE(changed, 300u) << what << " did not move";
        std::cout << what << ": " << changed << " pixels changed\n";
    }
}

TEST(BasicThemePlayer, PlaysInOrderAndAnswersButtonsStripLinksAndKeys)
{
    ASSERT_TRUE(InitVips());
    ASSERT_EQ(Themes().size(), 57u);
    const std::string folder = MakeScratchFolder("basic_player");

    // Photo 1, then photo 2 once photo 1's ten seconds are over (long enough for the first
    // picture on a busy machine).
    BasicTestMovie movie = ThemeMovie(kStripRow, folder);
    // Only photo 1 is shortened. Photo 2 keeps its 600 seconds, so it is still up when the second
    // shot is taken.
    movie.photos[0].showSeconds = 10;
    const PlayRun shown = PlayPublished(movie, kStripRow, MakeScratchFolder("basic_player_show"),
                                        {"wait photo: 1 shown", "shot " + folder + "first.png", "wait photo: 2 shown",
                                         "shot " + folder + "second.png"});
    ExpectCleanRun(shown, "show");
    ASSERT_EQ(shown.result.shots.size(), 2u) << shown.result.output;
    int ax = 0, ay = 0, aw = 0, ah = 0;
    const std::string theme = TracedAfter(shown.result, "theme: ");
    // Has to be fatal: without a match the offset in the next line would be npos, far outside the
    // string.
    ASSERT_NE(theme.find(" area "), std::string::npos) << shown.result.output;
    // Reads the photo area in stage pixels: " area 20,10 400x300" gives left 20, top 10, width 400
    // and height 300.
    ASSERT_EQ(std::sscanf(theme.c_str() + theme.find(" area "), " area %d,%d %dx%d", &ax, &ay, &aw, &ah), 4);
    // The photo fills the theme's photo area (the theme's fixed photo size).
    EXPECT_EQ(aw, Themes()[kStripRow].photoWidth);
    EXPECT_EQ(ah, Themes()[kStripRow].photoHeight);
    // The colour halfway across and a third of the way down the photo area, the same spot that
    // expected computes. An unreadable picture gives an empty vector, which near rejects.
    auto centre = [&](const std::string& png) {
        VipsImage* image = vips_image_new_from_file(png.c_str(), nullptr);
        double* values = nullptr;
        int count = 0;
        std::vector<double> pixel;
        if (image && vips_getpoint(image, &values, &count, ax + aw / 2, ay + ah / 3, nullptr) == 0)
            pixel.assign(values, values + count);
        g_free(values);
        if (image)
            g_object_unref(image);
        return pixel;
    };
    // At this spot scene 0 is sky of about (139, 184, 233) and scene 1 is sky of about (209, 103,
    // 75). These lie much further apart than the tolerance of 30, so one photo cannot pass for the
    // other.
    auto expected = [&](int scene) { return ScenePixel(scene, 0.5, 1.0 / 3); };
    auto near = [](const std::vector<double>& pixel, Rgb colour) {
        return pixel.size() >= 3 && std::fabs(pixel[0] - colour.r) < 30 && std::fabs(pixel[1] - colour.g) < 30 &&
               std::fabs(pixel[2] - colour.b) < 30;
    };
    EXPECT_TRUE(near(centre(shown.result.shots[0]), expected(0))) << "photo 1 is not in the frame";
    EXPECT_TRUE(near(centre(shown.result.shots[1]), expected(1))) << "photo 2 did not follow";

    // Where the buttons and the strip's cells are, as the player laid them out.
    int bx = 0, by = 0, size = 0, gap = 0;
    // The left and top of the first button, the side of a button and the space between two, all
    // from the player's trace.
    ASSERT_EQ(std::sscanf(TracedAfter(shown.result, "buttons: ").c_str(), "%d %d %d %d", &bx, &by, &size, &gap), 4);
    std::map<int, std::pair<int, int>> cells;
    for (int i = 1; i <= 3; ++i) {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(std::sscanf(TracedAfter(shown.result, "cell: " + std::to_string(i) + " ").c_str(), "%d %d %d %d", &x,
                              &y, &w, &h),
                  4)
            << shown.result.output;
        // Keeps the middle of the cell as the point to click: x 100 with a width of 60 gives 130.
        cells[i] = {x + w / 2, y + h / 2};
    }
    // The middle of a button counted from 0: with bx 10, size 20 and gap 5, button 2 is clicked at
    // 10 + 2 * 25 + 10 = 70.
    auto button = [&](int index) {
        return "click " + std::to_string(bx + index * (size + gap) + size / 2) + " " + std::to_string(by + size / 2);
    };
    auto cell = [&](int i) {
        return "click " + std::to_string(cells[i].first) + " " + std::to_string(cells[i].second);
    };

    // Paused at the start: the viewer's clicks and keys move the show.
    movie.autoplay = false;
    // Makes the link arrive as an fscommand, which the harness records and the last check of this
    // test looks for.
    movie.photos[0].rawUrl = "FSCommand:link_probe";
    // The click positions come from the first run, so both runs must use the same theme and sizes.
    // Each step starts from the photo the one before left: next goes to 2, the strip to 3, button
    // 0 back to 2. Button 1 starts and then pauses the show, so that the keys are tried on a show
    // that stands still; Space starts it again at the end.
    const PlayRun clicked = PlayPublished(movie, kStripRow, MakeScratchFolder("basic_player_clicks"),
                                          {"wait photo: 1 shown",
                                           "click " + std::to_string(ax + aw / 2) + " " + std::to_string(ay + ah / 2),
                                           "wait link: 1",
                                           button(2),
                                           "wait button: next",
                                           "wait photo: 2 shown",
                                           cell(3),
                                           "wait thumbnail: 3",
                                           "wait photo: 3 shown",
                                           button(0),
                                           "wait photo: 2 shown",
                                           button(1),
                                           "wait playing",
                                           button(1),
                                           "wait paused",
                                           "key End",
                                           "wait command: last",
                                           "wait photo: 3 shown",
                                           "key Home",
                                           "wait photo: 1 shown",
                                           "key ArrowRight",
                                           "wait photo: 2 shown",
                                           "key Space",
                                           "wait playing"});
    // Every wait above was met in order, or the run would have ended by its bound.
    ExpectCleanRun(clicked, "clicks");
    EXPECT_TRUE(std::find(clicked.result.fscommands.begin(), clicked.result.fscommands.end(),
                          std::make_pair(std::string("link_probe"), std::string("_blank"))) !=
                clicked.result.fscommands.end())
        << clicked.result.output;
}

TEST(BasicThemePlayer, DescriptionsShowTheirHtmlFormattedAndTitlesStayPlain)
{
    const std::string folder = MakeScratchFolder("basic_descriptions");
    BasicTestMovie movie = ThemeMovie(kFrameRow, folder);
    // The title has no quotes or backslashes, so the same text serves as the typed and the escaped
    // form; the same goes for the descriptions below.
    movie.photos[0].title = movie.photos[0].rawTitle = "<b>Plain</b> title";
    // Formatted; an unknown and an unclosed tag; stray angle brackets and an ampersand.
    const char* descriptions[3] = {"A <b>red</b> evening & more", "Broken <b>bold <zz>odd</zz> tail",
                                   "5 < 6 & 7 > 3"};
    for (int i = 0; i < 3; ++i)
        movie.photos[i].description = movie.photos[i].rawDescription = descriptions[i];
    // Reports the description field whenever its text changes: the text, and whether "red" (or
    // else the last letter) and the first letter are bold.
    movie.probe = "_root.createEmptyMovieClip('probe_mc', 16001);\n"
                  "_root.probe_mc.last = '';\n"
                  "_root.probe_mc.onEnterFrame = function () {\n"
                  "    var d = _root.player_text.desc;\n"
                  "    if (d == undefined) return;\n"
                  "    var t = d.text;\n"
                  "    if (t == this.last) return;\n"
                  "    this.last = t;\n"
                  "    var at = t.indexOf('red');\n"
                  "    if (at < 0) at = t.length - 1;\n"
                  "    trace('probe: ' + t + ' | marked bold ' + d.getTextFormat(at, at + 1).bold + ' | first bold ' +\n"
                  "          d.getTextFormat(0, 1).bold + ' | title ' + _root.player_text.title.text);\n"
                  "};\n";
    // Goes through Play because the probe is added only by the assembler. With 600 seconds per
    // photo, it is the arrow key that brings up the next one.
    const PlayRun run = Play(movie, folder + "descriptions.swf",
                             {"wait photo: 1 shown", "shot " + folder + "first.png", "key ArrowRight",
                              "wait photo: 2 shown", "key ArrowRight", "wait photo: 3 shown"},
                             1.0);
    ExpectCleanRun(run, "descriptions");
    EXPECT_EQ(TracedAfter(run.result, "description: 1 "), "A red evening & more") << run.result.output;
    // In "A red evening & more" the probe finds red at index 2 and reads the format of that
    // letter; the title shows its tags as plain characters.
    EXPECT_EQ(TracedAfter(run.result, "probe: A red evening & more | "),
              "marked bold true | first bold false | title <b>Plain</b> title")
        << run.result.output;
    // The unknown tag is dropped and the unclosed one runs to the end; nothing breaks the movie.
    EXPECT_EQ(TracedAfter(run.result, "description: 2 "), "Broken bold odd tail") << run.result.output;
    // This text has no red in it, so the probe reads its last letter, at index 19 of 20
    // characters, which is bold because the tag was never closed.
    EXPECT_EQ(TracedAfter(run.result, "probe: Broken bold odd tail | "), "marked bold true | first bold false | title Sunset \"ridge\"")
        << run.result.output;
    EXPECT_EQ(TracedAfter(run.result, "description: 3 "), "5 < 6 & 7 > 3") << run.result.output;
}
