// The shipped template movies play album folders in Ruffle: a parameter file written by the
// template model from the shipped preset, photos, thumbnails and a soundtrack, laid out as the
// album writer lays them out.
#include "RuffleHarness.h"

#include "app/core/AppData.h"
#include "app/core/XmlElement.h"
#include "app/core/XmlWriter.h"
#include "platform/core/Event.h"
#include "platform/core/RecordingMessageTarget.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "theme/output/AlbumOutputBuilder.h"
#include "theme/output/JobEventSet.h"
#include "theme/model/ThemeTemplateManager.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Channels run from 0 to 255 but are held as int, so WriteSolidJpeg narrows them to bytes when it
// fills an image and Near can subtract them without wrapping.
struct Rgb {
    int r, g, b;
};

// Solid colours tell the photos apart in a screenshot.
const Rgb kPhotoColours[] = {{200, 40, 40}, {40, 170, 60}, {40, 70, 200}};

// The lambda behind the local static runs once per process, however many tests call this. The
// result is kept, so a failed setup is reported again on later calls.
void UseScratchHome()
{
    static const bool done = [] {
        // Names are appended straight onto the folder, here and in the albums below, so the path
        // has to end in a separator for them to land inside it.
        const std::string folder = MakeScratchFolder("movies_home");
        // The final 1 replaces a value already in the environment, which keeps the real home
        // folder out of the tests. These settings have to come before application data is first
        // used.
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder + "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder + "data").c_str(), 1);
        setenv("VUVEDIZARAZIDE_DATA", BinaryPath("bin").c_str(), 1);
        // VIPS_INIT returns 0 on success and must run before other vips calls, so the image
        // helpers below depend on this function having been called.
        return VIPS_INIT("e2e_movies") == 0;
    }();
    ASSERT_TRUE(done);
}

void WriteSolidJpeg(const std::string& path, int width, int height, Rgb colour)
{
    fs::create_directories(fs::path(path).parent_path());
    // Widening the width first makes the whole product size_t arithmetic. A 1360x840 photo takes
    // 1360 * 840 * 3 = 3,427,200 bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = static_cast<unsigned char>(colour.r);
        pixels[i + 1] = static_cast<unsigned char>(colour.g);
        pixels[i + 2] = static_cast<unsigned char>(colour.b);
    }
    // vips uses this buffer in place instead of copying it, so pixels must stay alive and
    // unchanged until the image is released.
    VipsImage* image = vips_image_new_from_memory(pixels.data(), pixels.size(), width, height, 3, VIPS_FORMAT_UCHAR);
    ASSERT_NE(image, nullptr);
    // An EXPECT rather than an ASSERT, so a failed save still reaches the unref. The null pointer
    // ends the list of options.
    EXPECT_EQ(vips_jpegsave(image, path.c_str(), "Q", 90, nullptr), 0) << path;
    g_object_unref(image);
}

// Makes a three second tone with ffmpeg, which must be on the path. The quotes keep a path with
// spaces as one argument, and -y overwrites an existing file instead of asking.
void WriteMp3(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    const std::string command = "ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=3 -ar 44100 "
                                "-b:a 64k '" +
                                path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

// Returns one value per image band, or an empty vector when the file cannot be opened or the point
// cannot be read. Near counts an empty result as no match, and tests that index the values assert
// the size first.
std::vector<double> Pixel(const std::string& png, int x, int y)
{
    std::vector<double> out;
    VipsImage* image = vips_image_new_from_file(png.c_str(), nullptr);
    if (!image)
        return out;
    double* values = nullptr;
    int count = 0;
    // On success vips allocates the array and the caller owns it, so it is copied out and freed
    // with g_free.
    if (vips_getpoint(image, &values, &count, x, y, nullptr) == 0) {
        out.assign(values, values + count);
        g_free(values);
    }
    g_object_unref(image);
    return out;
}

bool Near(const std::vector<double>& pixel, Rgb colour, int tolerance)
{
    // The size test comes first so that an empty pixel is never indexed. The tolerance is
    // inclusive and applies to each channel alone: with 24, a red of 40 accepts 16 to 64. Bands
    // after the third are ignored.
    return pixel.size() >= 3 && std::abs(pixel[0] - colour.r) <= tolerance &&
           std::abs(pixel[1] - colour.g) <= tolerance && std::abs(pixel[2] - colour.b) <= tolerance;
}

// Searches depth first and returns the first match, or null. Only items without children can
// match, so a group that shares the name is passed over and its children are searched instead.
CThemeTemplateItem* FindItem(CThemeTemplateItem* item, const std::string& xmlName)
{
    if (item->GetChildCount() == 0 && item->GetXmlName() == xmlName)
        return item;
    for (int i = 0; i < item->GetChildCount(); ++i) {
        if (CThemeTemplateItem* found = FindItem(item->GetChild(i), xmlName))
            return found;
    }
    return nullptr;
}

// Both paths are relative to the album folder, as the movie reads them. thumb stays empty when the
// album is made without thumbnails.
struct Slide {
    std::string photo;
    std::string thumb;
    std::string title;
    std::string description;
    // 29 appears in the movie's trace as "effect 29". A slide set to 0 asks for a random effect
    // instead.
    int transition = 29;
};

// An album folder for one shipped preset: the movie, the parameter file and the files it names.
class AlbumFolder {
public:
    // Finds the preset by file name, loads it and copies its movie in as slideshow.swf. A
    // constructor cannot use ASSERT, so failure is recorded in loaded, which tests check before
    // they go on.
    AlbumFolder(const std::string& presetFile, const std::string& name)
    {
        UseScratchHome();
        folder = MakeScratchFolder(name);
        // Both shipped families are listed in the template step.
        manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
        // The break leaves only the inner loop; loaded ends the outer one. If a matching preset
        // fails to load, the search goes on with the next class.
        for (int c = 0; c < manager.GetClassCount() && !loaded; ++c) {
            CThemeTemplateClass* templateClass = manager.GetClass(c);
            for (int i = 0; i < templateClass->GetItemCount(); ++i) {
                if (templateClass->GetItem(i)->GetFileName() == presetFile) {
                    templateClass->SelectItem(templateClass->GetItem(i));
                    manager.SetCurrentClass(templateClass);
                    loaded = manager.LoadTemplate(templateClass->GetItem(i)) == 1;
                    break;
                }
            }
        }
        EXPECT_TRUE(loaded) << presetFile;
        // copy_file throws when the target already exists, so each album needs a fresh folder,
        // even when several are made under the same name.
        fs::copy_file(manager.GetTemplateSwfPath(), folder + "slideshow.swf");
    }

    // Changes the template in memory only. WriteParameters is what carries values to the movie, so
    // a call made after it does not reach slides.xml.
    void Set(const std::string& xmlName, const TemplateValue& value)
    {
        CThemeTemplateItem* item = FindItem(&manager.GetRoot(), xmlName);
        ASSERT_NE(item, nullptr) << xmlName;
        ASSERT_TRUE(item->SetValue(value)) << xmlName;
    }

    // Photos and thumbnails at the sizes the template asks for, named as the album writer names
    // them; missing leaves the photo's file out.
    std::vector<Slide> MakePhotos(int count, bool thumbnails, int missing = -1)
    {
        const CThemeTemplateItem_Root& root = manager.GetRoot();
        std::vector<Slide> slides;
        // Files and titles count from 1 while n and missing count from 0: n = 0 writes
        // slides/p_0001.jpg. Colours repeat after three, so a fourth photo would look like the
        // first.
        for (int n = 0; n < count; ++n) {
            char name[32];
            Slide slide;
            std::snprintf(name, sizeof name, "slides/p_%04d.jpg", n + 1);
            slide.photo = name;
            // The slide is still returned and its thumbnail still written, so the parameter file
            // names a photo the movie will fail to find.
            if (n != missing)
                WriteSolidJpeg(folder + slide.photo, root.GetSlideWidth(), root.GetSlideHeight(), kPhotoColours[n % 3]);
            if (thumbnails) {
                std::snprintf(name, sizeof name, "thumbs/t_%04d.jpg", n + 1);
                slide.thumb = name;
                WriteSolidJpeg(folder + slide.thumb, root.GetThumbWidth(), root.GetThumbHeight(), kPhotoColours[n % 3]);
            }
            // The markup characters check that titles are escaped on writing and come back whole
            // in the movie's caption trace.
            slide.title = "Photo " + std::to_string(n + 1) + " <&>";
            slides.push_back(slide);
        }
        // Only the first slide gets a description, which covers both forms of the slide element.
        // The guard allows a count of zero.
        if (!slides.empty())
            slides[0].description = "By the water, \"early\" & quiet.";
        return slides;
    }

    // The soundtrack where the album writer puts it, and the music list that names it.
    void AddMusic()
    {
        const std::string source = folder + "source.mp3";
        WriteMp3(source);
        // The list lives in the shared application data, not in this album, so it outlasts the
        // object unless the destructor clears it.
        GetAppData()->SetMusicList({source});
        const std::string resFolder = folder + manager.GetRoot().GetOutputResFolder() + "/";
        fs::create_directories(resFolder);
        // The copy takes the name the template asks for, not that of the source: the traces expect
        // res/harbour.mp3 for one preset and res/background.mp3 for the other.
        fs::copy_file(source, resFolder + manager.GetRoot().GetMusicFileName());
    }

    // The parameter file: the template's parameter structure, then one slide per photo.
    void WriteParameters(const std::vector<Slide>& slides)
    {
        const CThemeTemplateItem_Root& root = manager.GetRoot();
        CXmlWriter writer;
        writer.BeginDocument();
        {
            // The elements sit in their own scope so that they are destroyed, album before
            // parameters, ahead of the flush. No end tag is written by hand, yet the file must be
            // well formed by then.
            CXmlElement top(writer, 0, "parameters", 0);
            top.WriteStartTag();
            const std::string resFolder = folder + root.GetOutputResFolder();
            // AddMusic may not have been called, so the folder is made here too; an existing one
            // is left as it is.
            fs::create_directories(resFolder);
            manager.WriteFlashParameters(writer, 1, &resFolder);
            CXmlElement album(writer, 1, "album", 0);
            album.AddAttribute("title", "Harbour Days");
            album.WriteStartTag();
            for (const Slide& slide : slides) {
                // Attributes and text are collected first and the start tag is written last, so
                // anything added to a slide belongs before WriteStartTag.
                CXmlElement element(writer, 2, "slide", 1);
                // The names are easy to swap by mistake: jpegURL carries the thumbnail, and d_URL
                // the full photo.
                element.AddAttribute("jpegURL", slide.thumb);
                element.AddAttribute("d_URL", slide.photo);
                element.AddAttributeInt("transition", slide.transition);
                element.AddAttributeInt("panzoom", 1);
                element.AddAttributeInt("URLTarget", 0);
                element.AddAttributeInt("phototime", 0);
                element.AddAttribute("url", "");
                element.AddAttribute("title", slide.title);
                element.AddAttributeInt("width", root.GetSlideWidth());
                element.AddAttributeInt("height", root.GetSlideHeight());
                if (!slide.description.empty())
                    element.SetCData(slide.description, 1);
                element.WriteStartTag();
            }
        }
        ASSERT_EQ(writer.FlushToFile(folder + "slides.xml"), 1);
        // xmllint must be installed. It prints nothing here and only checks that the file is well
        // formed, so a broken escape fails at this point rather than inside the movie.
        ASSERT_EQ(std::system(("xmllint --noout '" + folder + "slides.xml'").c_str()), 0);
    }

    // Runs the movie until it traces the given line or the time is up. The screenshot lands in the
    // album folder, so it has to be read while this object is alive.
    RuffleRunResult Play(const std::string& until, bool screenshot = false, int timeoutSeconds = 40)
    {
        RuffleRunOptions options;
        options.timeoutSeconds = timeoutSeconds;
        options.untilTrace = until;
        if (screenshot)
            options.screenshotPath = folder + "screen.png";
        return RunInRuffle(folder + "slideshow.swf", options);
    }

    // Runs on an early ASSERT return as well, so the next test does not inherit this soundtrack.
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~AlbumFolder()
    {
        GetAppData()->SetMusicList({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    CThemeTemplateManager manager;
    std::string folder;
    bool loaded = false;
};

// Compares whole lines, so "shown: 1" is not satisfied by "shown: 10". The order of the traces is
// not checked.
bool Traced(const RuffleRunResult& run, const std::string& line)
{
    return std::find(run.traces.begin(), run.traces.end(), line) != run.traces.end();
}

// Console errors other than the browser's note about a file the movie looked for and the folder
// does not have.
std::vector<std::string> UnexpectedErrors(const RuffleRunResult& run)
{
    std::vector<std::string> errors;
    for (const std::string& error : run.errors) {
        if (error.find("404") == std::string::npos)
            errors.push_back(error);
    }
    return errors;
}

TEST(TemplateMovies, HarbourPlaysTheAlbumWithThumbnailsCaptionsAndMusic)
{
    FakeUIServices ui;
    AlbumFolder album("harbour.xml", "harbour_album");
    ASSERT_TRUE(album.loaded);
    // One second per photo and per transition keeps the whole show well within the default limit
    // of 40 seconds.
    album.Set("showTime", std::int32_t(1));
    album.Set("transitionTime", std::int32_t(1));
    album.Set("loop", false);
    album.Set("fontSize", std::int32_t(15));
    album.AddMusic();
    // "Random" on the second photo picks from the user's random set.
    GetAppData()->m_settings.transitionArray = "3";
    std::vector<Slide> slides = album.MakePhotos(2, true);
    slides[1].transition = 0;
    album.WriteParameters(slides);
    // The set is cleared before the movie runs, yet "transition: 2 effect 3" is still expected, so
    // the choice has to travel through slides.xml.
    GetAppData()->m_settings.transitionArray.clear();

    // Without a loop the show stops on its last photo, so the screenshot does not race it.
    const RuffleRunResult run = album.Play("closing: Thanks for watching", true);
    // harnessOk says whether the run itself worked and status how it ended. Without the first, the
    // remaining checks mean nothing, hence the ASSERT.
    ASSERT_TRUE(run.harnessOk) << run.output;
    EXPECT_EQ(run.status, "ok") << run.output;
    EXPECT_TRUE(UnexpectedErrors(run).empty()) << run.output;
    // Several lines echo the values set above: "show 1 transition 1 loop false" comes from the
    // three playback settings, and the 15 after Georgia is the font size.
    for (const char* line :
         {"slides: 2", "settings: show 1 transition 1 loop false start 1 zoom 1.15 thumbnails true rows 1",
          "look: Georgia 15 faf5f0 backing 60 bottom stage 141a20", "music: res/harbour.mp3", "music loaded: true",
          "photo: 1 loaded 680x420", "photo: 2 loaded 680x420", "thumbnails: 2 loaded", "logo: loaded",
          "transition: 1 effect 29", "shown: 1", "transition: 2 effect 3", "title: Harbour Days",
          "caption: Photo 1 <&> | By the water, \"early\" & quiet.", "shown: 2"})
        EXPECT_TRUE(Traced(run, line)) << line << "\n" << run.output;

    // The last photo fills the photo area, the stage keeps its colour, and the strip shows the
    // first thumbnail, dimmed, beside the buttons.
    ASSERT_FALSE(run.screenshot.empty()) << run.output;
    // With two photos the last is index 1, the green one. The wide tolerance leaves room for JPEG
    // loss and scaling.
    EXPECT_TRUE(Near(Pixel(run.screenshot, 60, 60), kPhotoColours[1], 24)) << "photo area";
    // The same colour as "stage 141a20" in the trace. It is not a photo, so the tolerance can be
    // tight.
    EXPECT_TRUE(Near(Pixel(run.screenshot, 4, 4), {0x14, 0x1a, 0x20}, 6)) << "stage";
    const std::vector<double> thumb = Pixel(run.screenshot, 236, 490);
    ASSERT_EQ(thumb.size(), 3u);
    // Dimming rules out an exact match, so the check is that red leads. The first colour is 200,
    // 40, 40; at half brightness over black it would be 100, 20, 20, a lead of 80.
    EXPECT_GT(thumb[0], thumb[1] + 60) << "first thumbnail";
    EXPECT_GT(thumb[0], thumb[2] + 60) << "first thumbnail";
}

TEST(TemplateMovies, PaperFramePlaysThePrintsWithTheAlbumSoundtrack)
{
    FakeUIServices ui;
    AlbumFolder album("paperframe.xml", "paperframe_album");
    ASSERT_TRUE(album.loaded);
    album.Set("showTime", std::int32_t(1));
    album.Set("loop", false);
    album.AddMusic();
    // The template decides whether thumbnails are made, and no thumbnail trace is expected below.
    album.WriteParameters(album.MakePhotos(2, album.manager.GetRoot().WantsThumbnails()));

    // Without a loop the show stops on its last photo, so the screenshot does not race it.
    const RuffleRunResult run = album.Play("ended", true);
    ASSERT_TRUE(run.harnessOk) << run.output;
    EXPECT_EQ(run.status, "ok") << run.output;
    EXPECT_TRUE(UnexpectedErrors(run).empty()) << run.output;
    for (const char* line :
         {"slides: 2", "settings: show 1 transition 1 loop false photo 560x400 border 16 tilt 2.5 titles true",
          "look: table 5a4a3c paper f5f0e6", "music: res/background.mp3", "music loaded: true",
          "photo: 1 loaded 560x400", "shown: 1", "shown: 2"})
        EXPECT_TRUE(Traced(run, line)) << line << "\n" << run.output;

    // The show ends with the last print on top in the middle of the table; the table's corner
    // keeps its dark wood.
    ASSERT_FALSE(run.screenshot.empty()) << run.output;
    EXPECT_TRUE(Near(Pixel(run.screenshot, 320, 200), kPhotoColours[1], 24)) << "print";
    const std::vector<double> corner = Pixel(run.screenshot, 3, 3);
    ASSERT_EQ(corner.size(), 3u);
    // The traced table colour 5a4a3c is 90, 74, 60. Its red is under 110 and 30 above its blue, so
    // it passes with room for shading, while the pale paper, with a red of 245, would not.
    EXPECT_LT(corner[0], 110);
    EXPECT_GT(corner[0], corner[2] + 8) << "table";
}

// What the movies show when the folder gives them little or nothing to play.
TEST(TemplateMovies, ShortOrMissingAlbumsEndInAMessage)
{
    // what selects how the folder is prepared, and until is the trace that ends the run. For the
    // pass phrase case, until names a line that must not appear.
    struct Case {
        const char* preset;
        const char* what; // "no file", "empty file", "no photos", "missing and broken photos",
                          // "pass phrase"
        const char* until;
    };
    // The gated run plays to its bound, so it starts first.
    const Case cases[] = {
        {"harbour.xml", "pass phrase", "shown: 1"},
        {"harbour.xml", "no file", "message: The album's settings could not be read."},
        {"paperframe.xml", "no file", "message: The album's settings could not be read."},
        {"harbour.xml", "empty file", "message: The album's settings could not be read."},
        {"paperframe.xml", "no photos", "message: There are no photos in this album yet."},
        {"harbour.xml", "missing and broken photos", "shown: 2"},
    };
    FakeUIServices ui;
    // Held by pointer because an AlbumFolder deletes its folder when destroyed, and because the
    // player threads keep references that must survive the vector growing.
    std::vector<std::unique_ptr<AlbumFolder>> albums;
    // All folders are prepared on this thread before a player starts, since the setup works on
    // shared application data. The threads then only play.
    for (const Case& c : cases) {
        albums.push_back(std::make_unique<AlbumFolder>(c.preset, "short_album"));
        AlbumFolder& album = *albums.back();
        ASSERT_TRUE(album.loaded);
        // "no file" matches no branch below, which leaves the folder with the movie but no
        // slides.xml.
        const std::string what = c.what;
        if (what == "empty file") {
            // Opening the stream is enough to create the file with no bytes in it.
            std::ofstream(album.folder + "slides.xml").flush();
        } else if (what == "no photos") {
            // Gives a well-formed file whose album has no slides, so the movie reports an empty
            // album rather than unreadable settings.
            album.WriteParameters({});
        } else if (what == "missing and broken photos") {
            album.Set("transitionTime", std::int32_t(0));
            album.Set("showTime", std::int32_t(1));
            // Index 0 leaves out p_0001.jpg, and the next line replaces the content of p_0002.jpg,
            // so one photo is absent and the other cannot be decoded.
            album.WriteParameters(album.MakePhotos(2, true, 0));
            std::ofstream(album.folder + "slides/p_0002.jpg", std::ios::trunc) << "not a picture";
        } else if (what == "pass phrase") {
            album.Set("passPhrase", std::string("open sesame"));
            album.WriteParameters(album.MakePhotos(1, true));
        }
    }

    // The players run side by side; behind the gate the show must not start, so that run plays
    // to its bound instead.
    std::vector<std::future<RuffleRunResult>> runs;
    // The futures are declared after the albums and so are destroyed first. Each waits for its
    // thread, so even an early ASSERT return lets the players finish before their folders are
    // deleted.
    for (std::size_t i = 0; i < albums.size(); ++i) {
        const bool gated = std::string(cases[i].what) == "pass phrase";
        // The explicit async policy matters: the default may put a run off until get(), and the
        // players would then go one after another. The gated run always uses its whole limit, so
        // it gets 20 seconds instead of 60.
        runs.push_back(std::async(std::launch::async, [&album = *albums[i], until = std::string(cases[i].until),
                                                       gated] { return album.Play(until, false, gated ? 20 : 60); }));
    }
    for (std::size_t i = 0; i < albums.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.preset) + ", " + c.what);
        const std::string what = c.what;
        const bool gated = what == "pass phrase";
        const RuffleRunResult run = runs[i].get();
        ASSERT_TRUE(run.harnessOk) << run.output;
        // A timeout is the success case behind the gate, because "shown: 1" would have ended the
        // run early.
        EXPECT_EQ(run.status, gated ? "timeout" : "ok") << run.output;
        EXPECT_TRUE(UnexpectedErrors(run).empty()) << run.output;
        if (what == "missing and broken photos") {
            // Both take their turn as placeholders.
            for (const std::string prefix : {"photo: 1 failed", "photo: 2 failed"}) {
                // rfind from position 0 is a starts-with test, so whatever follows "failed" in the
                // trace is left open.
                EXPECT_TRUE(std::any_of(run.traces.begin(), run.traces.end(),
                                        [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }))
                    << prefix << "\n"
                    << run.output;
            }
            // The slide asks for effect 29, but with a transition time of zero the movie is
            // expected to report 52.
            EXPECT_TRUE(Traced(run, "transition: 1 effect 52")) << run.output;
        }
        if (gated) {
            // Shows that the movie got as far as asking for the phrase. Without it, a movie that
            // never started would pass the timeout check too.
            EXPECT_TRUE(Traced(run, "gate: waiting")) << run.output;
            EXPECT_FALSE(std::any_of(run.traces.begin(), run.traces.end(), [](const std::string& line) {
                return line.rfind("transition:", 0) == 0 || line.rfind("music:", 0) == 0;
            })) << run.output;
        }
    }
}

// The whole way: a project built into an album folder by the album writer, then played.
TEST(TemplateMovies, HarbourPlaysAnAlbumTheWriterBuilt)
{
    // No AlbumFolder is made here to do this, so it has to be called before the application data
    // is touched.
    UseScratchHome();
    FakeUIServices ui;
    const std::string work = MakeScratchFolder("built_album");
    CAppData* app = GetAppData();
    ASSERT_EQ(app->NewProject(), 1);
    for (int n = 0; n < 3; ++n) {
        const std::string photo = work + "photos/photo" + std::to_string(n + 1) + ".jpg";
        // Twice the 680x420 the movie is expected to report, so the writer has to scale the photos
        // down.
        WriteSolidJpeg(photo, 1360, 840, kPhotoColours[n]);
        PhotoNodePtr node = app->CreatePhotoNode(photo);
        node->title = "Photo " + std::to_string(n + 1);
        // "]]>" would end a CDATA section early, so the writer has to break it up for the text to
        // arrive whole. The empty descriptions should give a caption that ends after the bar.
        node->description = n == 0 ? "Quays <at> dawn & ]]> later" : "";
        node->transition_effect = 29;
        app->AddPhoto(std::move(node));
    }
    app->SetDurations(1, 1);
    app->SetTitle("Quays & Lamps");
    WriteMp3(work + "music/tune.mp3");
    app->SetMusicList({work + "music/tune.mp3"});

    CThemeTemplateManager manager;
    manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
    CThemeTemplateClassItem* harbour = nullptr;
    for (int c = 0; c < manager.GetClassCount(); ++c) {
        for (int i = 0; i < manager.GetClass(c)->GetItemCount(); ++i) {
            if (manager.GetClass(c)->GetItem(i)->GetFileName() == "harbour.xml")
                harbour = manager.GetClass(c)->GetItem(i);
        }
    }
    ASSERT_NE(harbour, nullptr);
    ASSERT_EQ(manager.LoadTemplate(harbour), 1);
    CThemeTemplateItem* loop = FindItem(&manager.GetRoot(), "loop");
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(loop->SetValue(false));

    // The job holds plain pointers to these objects, the manager and the application data, so they
    // must outlive the builder's work.
    RecordingMessageTarget messages;
    CJobEventSet events;
    CAlbumOutputBuilder builder;
    CAlbumOutputJob job;
    job.publish = 1;
    job.appData = app;
    job.manager = &manager;
    job.outputFolder = work + "album";
    job.notify = &messages;
    job.stopEvent = &events.GetStopEvent();
    job.doneEvent = &events.GetJobEvent(0);
    // Cleared before Start, so that neither a stop request nor a finished signal is already
    // standing when the job begins.
    events.GetStopEvent().Reset();
    events.ResetJobEvents();
    ASSERT_EQ(builder.Start(job), 1);
    ASSERT_TRUE(events.GetJobEvent(0).Wait(120000));
    // The event says the work is done; Join waits for the thread itself, so the messages and the
    // folder are read only after it has ended.
    builder.Join();
    const auto all = messages.Messages();
    ASSERT_FALSE(all.empty());
    ASSERT_EQ(all.back().message, WM_PUBLISH_DONE);

    RuffleRunOptions options;
    options.timeoutSeconds = 40;
    options.untilTrace = "closing: Thanks for watching";
    options.screenshotPath = work + "screen.png";
    // The path comes from the builder because the movie's name is appended directly, and the
    // folder given to the job has no trailing separator.
    const RuffleRunResult run = RunInRuffle(builder.GetOutputFolder() + "slideshow.swf", options);
    ASSERT_TRUE(run.harnessOk) << run.output;
    EXPECT_EQ(run.status, "ok") << run.output;
    EXPECT_TRUE(UnexpectedErrors(run).empty()) << run.output;
    for (const char* line :
         {"slides: 3", "music: res/harbour.mp3", "music loaded: true", "photo: 1 loaded 680x420",
          "photo: 2 loaded 680x420", "thumbnails: 3 loaded", "transition: 2 effect 29",
          "caption: Photo 1 | Quays <at> dawn & ]]> later", "caption: Photo 2 | ", "shown: 3", "title: Quays & Lamps"})
        EXPECT_TRUE(Traced(run, line)) << line << "\n" << run.output;
    ASSERT_FALSE(run.screenshot.empty()) << run.output;
    // The last of three photos is index 2, the blue one.
    EXPECT_TRUE(Near(Pixel(run.screenshot, 60, 60), kPhotoColours[2], 24)) << "photo area";

    // The music list is shared with the other tests and would otherwise name a file that is
    // deleted just below.
    app->SetMusicList({});
    std::error_code ec;
    fs::remove_all(work, ec);
}

} // namespace
