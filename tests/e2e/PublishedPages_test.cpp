// Albums published by the program play for the people they are made for: the program's album
// writer builds the output folder, a plain static server serves it on 127.0.0.1, and headless
// Chromium opens the published pages as a visitor's browser would.
#include "app/core/AppData.h"
#include "platform/core/Event.h"
#include "publish/core/BasicMovie.h"
#include "publish/core/BasicPublishThread.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "theme/output/AlbumOutputBuilder.h"
#include "theme/pages/PublishedPage.h"
#include "theme/model/ThemeTemplateManager.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
};

// Solid colours tell the photos apart on screen.
const Rgb kPhotoColours[] = {{210, 40, 40}, {40, 180, 60}, {40, 70, 210}};

void UseScratchHome()
{
    static const bool done = [] {
        const std::string folder = MakeScratchFolder("pages_home");
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder + "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder + "data").c_str(), 1);
        setenv("VUVEDIZARAZIDE_DATA", BinaryPath("bin").c_str(), 1);
        return VIPS_INIT("e2e_pages") == 0;
    }();
    ASSERT_TRUE(done);
}

void WriteSolidJpeg(const std::string& path, Rgb colour)
{
    const int width = 400, height = 300;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = static_cast<unsigned char>(colour.r);
        pixels[i + 1] = static_cast<unsigned char>(colour.g);
        pixels[i + 2] = static_cast<unsigned char>(colour.b);
    }
    VipsImage* image = vips_image_new_from_memory(pixels.data(), pixels.size(), width, height, 3, VIPS_FORMAT_UCHAR);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(vips_jpegsave(image, path.c_str(), "Q", 95, nullptr), 0) << path;
    g_object_unref(image);
}

std::string Quote(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), n);
        pclose(pipe);
    }
    return output;
}

// What the browser saw of one page (see page_run.mjs).
struct PageVisit {
    std::string status, page, player, output;
    std::vector<std::string> errors;
    std::vector<std::vector<long>> frames; // total pixels, then one count per colour
};

PageVisit Visit(const std::string& folder, const std::string& page, const std::string& shots = std::string())
{
    std::string colours;
    for (const Rgb& c : kPhotoColours)
        colours +=
            (colours.empty() ? "" : ";") + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    PageVisit visit;
    visit.output =
        Run("node " + Quote(VI_PAGE_RUN_SCRIPT) + " --folder " + Quote(folder) + " --page " + Quote(page) +
            " --timeout 150 --colours " + Quote(colours) + (shots.empty() ? "" : " --shots " + Quote(shots)) + " 2>&1");
    std::istringstream lines(visit.output);
    for (std::string line; std::getline(lines, line);) {
        const std::string kind = line.substr(0, line.find(' '));
        const std::string rest = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
        if (kind == "STATUS")
            visit.status = rest;
        else if (kind == "PAGE")
            visit.page = rest;
        else if (kind == "PLAYER")
            visit.player = rest;
        else if (kind == "ERROR")
            visit.errors.push_back(rest);
        else if (kind == "FRAME") {
            std::istringstream numbers(rest);
            long ms = 0, value = 0;
            numbers >> ms;
            std::vector<long> frame;
            while (numbers >> value)
                frame.push_back(value);
            visit.frames.push_back(frame);
        }
    }
    return visit;
}

// Whether photo k's colour fills a tenth of the frame.
bool PhotoShown(const std::vector<long>& frame, size_t k)
{
    return k + 1 < frame.size() && frame[k + 1] * 10 >= frame[0];
}

// Photo pixels on screen, then a different photo: the movie plays.
void ExpectPlaying(const PageVisit& visit)
{
    EXPECT_EQ(visit.status, "ok") << visit.output;
    EXPECT_TRUE(visit.errors.empty()) << visit.output;
    EXPECT_NE(visit.player.find("\"metadata\":{"), std::string::npos) << visit.output;
    int first = -1, later = -1;
    for (const auto& frame : visit.frames) {
        for (size_t k = 0; k < std::size(kPhotoColours); ++k) {
            if (!PhotoShown(frame, k))
                continue;
            if (first < 0)
                first = int(k);
            else if (int(k) != first)
                later = int(k);
        }
    }
    EXPECT_GE(first, 0) << "no photo on screen\n" << visit.output;
    EXPECT_GE(later, 0) << "the picture did not change\n" << visit.output;
}

// Three photos of the solid colours and a short soundtrack, as a new project.
void StartProjectWithPhotos(const std::string& title)
{
    UseScratchHome();
    CAppData* data = GetAppData();
    EXPECT_EQ(data->NewProject(), 1);
    const std::string photos = MakeScratchFolder("pages_photos");
    for (int i = 0; i < 3; ++i) {
        const std::string path = photos + "photo" + std::to_string(i) + ".jpg";
        WriteSolidJpeg(path, kPhotoColours[i]);
        data->AddPhoto(data->CreatePhotoNode(path));
    }
    // A short soundtrack: the album's music is part of what the page plays.
    const std::string music = photos + "music.mp3";
    EXPECT_EQ(std::system(("ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=4 -ar 44100 "
                           "-b:a 64k " +
                           Quote(music))
                              .c_str()),
              0);
    data->SetMusicList({music});
    data->SetTitle(title);
    data->SetDurations(1, 3);
    data->SetOutputFolder(MakeScratchFolder("pages_out"));
}

// One album published the way "Publish Now!" publishes it.
class PublishedAlbum {
public:
    PublishedAlbum(const std::string& presetFile, const std::string& title)
    {
        StartProjectWithPhotos(title);

        // Both shipped families are listed in the template step.
        manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
        for (int c = 0; c < manager.GetClassCount() && !loaded; ++c) {
            CThemeTemplateClass* templateClass = manager.GetClass(c);
            for (int i = 0; i < templateClass->GetItemCount() && !loaded; ++i)
                if (templateClass->GetItem(i)->GetFileName() == presetFile) {
                    // Chosen as the template step chooses it: the builder reads the pages of
                    // the current class's selected template.
                    templateClass->SelectItem(templateClass->GetItem(i));
                    manager.SetCurrentClass(templateClass);
                    loaded = manager.LoadTemplate(templateClass->GetItem(i)) == 1;
                }
        }
        EXPECT_TRUE(loaded) << presetFile;
    }

    // Builds the album output as the publish-run dialog does; true when the run finished.
    bool Publish()
    {
        CAppData* data = GetAppData();
        CThemeTemplateItem_Root& root = manager.GetRoot();
        root.SetXmlConfigFile(data->GetXmlName());
        root.SetOutputSwfName(data->GetSwfName());
        root.SetOutputHtmlName(data->GetHtmlName());
        folder = data->GetAlbumOutputFolder() + "/";
        Event stop, done;
        CAlbumOutputJob job;
        job.publish = 1;
        job.outputFolder = folder;
        job.appData = data;
        job.manager = &manager;
        job.stopEvent = &stop;
        job.doneEvent = &done;
        PageTemplateSettings settings;
        settings.temp_folder = data->GetTempFolder();
        builder.SetPageSettings(settings);
        if (builder.Start(job) != 1)
            return false;
        builder.Join();
        return done.IsSet() && !stop.IsSet();
    }

    std::string Page() const
    {
        const CThemeTemplateItem_Root& root = manager.GetRoot();
        return root.GetOutputHtmlName().empty() ? root.GetHtmlFile() : root.GetOutputHtmlName();
    }

    CThemeTemplateManager manager;
    CAlbumOutputBuilder builder;
    std::string folder;
    bool loaded = false;
};

} // namespace

TEST(PublishedPages, HarbourAlbumPlaysOnItsPageAndInTheFullWindowPage)
{
    FakeUIServices ui;
    PublishedAlbum album("harbour.xml", "Harbour Days");
    ASSERT_TRUE(album.loaded);
    ASSERT_TRUE(album.Publish()) << album.folder;
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_EQ(album.Page(), "harbour days.html");

    const PageVisit page = Visit(album.folder, album.Page());
    ExpectPlaying(page);
    // The page carries the album's own texts and the template's page background.
    EXPECT_NE(page.page.find("\"title\":\"Harbour Days\""), std::string::npos) << page.page;
    EXPECT_NE(page.page.find("\"heading\":\"Harbour Days\""), std::string::npos) << page.page;
    EXPECT_NE(page.page.find("\"background\":\"rgb(20, 32, 42)\""), std::string::npos) << page.page;
    // Without a site address the credit is text, not a link to nowhere.
    EXPECT_EQ(page.page.find("\"href\":\"\""), std::string::npos) << page.page;
    EXPECT_EQ(page.page.find("\"text\":\"Quorbis\""), std::string::npos) << page.page;

    ExpectPlaying(Visit(album.folder, "fullscreen.html"));
}

TEST(PublishedPages, TitleWithUrlCharactersAndNonAsciiLetters)
{
    FakeUIServices ui;
    const std::string title = "Trip #2 to Rome? \xC3\x85sa & \xC3\xA9t\xC3\xA9 100%";
    PublishedAlbum album("paperframe.xml", title);
    ASSERT_TRUE(album.loaded);
    ASSERT_TRUE(album.Publish()) << album.folder;
    const PageVisit page = Visit(album.folder, album.Page());
    ExpectPlaying(page);
    EXPECT_NE(page.page.find("\"title\":\"Trip #2 to Rome? \xC3\x85sa & \xC3\xA9t\xC3\xA9 100%\""), std::string::npos)
        << page.page;
    ExpectPlaying(Visit(album.folder, "fullscreen.html"));
}

// Publishes the project as a basic-theme movie ("Photo Only": the photo fills the movie) under
// names made from the title, through the set-up and the publish thread; false when it failed.
bool PublishBasicMovie(const std::string& title)
{
    CAppData* data = GetAppData();
    data->SetThemeMode(0);
    data->SetThemeId(15);
    data->SetThemeThumbnails(0);
    data->SetSwfName(title + ".swf");
    data->SetHtmlName(title + ".html");
    Event cancel;
    data->SetCancelEvent(&cancel);
    std::string error;
    std::unique_ptr<CBasicMovie> movie = SetUpBasicMovie(*data, error);
    EXPECT_TRUE(movie) << error;
    JobOutcome outcome = JobOutcome::kFailed;
    if (movie) {
        JobLog log;
        CBasicPublishThread thread;
        thread.Start(data, std::move(movie), &log);
        thread.Join();
        outcome = thread.GetOutcome();
        EXPECT_EQ(outcome, JobOutcome::kDone) << log.GetErrorText();
    }
    data->SetCancelEvent(nullptr);
    return outcome == JobOutcome::kDone;
}

// Pixels of a screenshot's lowest rows (where the movie shows the photo's title) that are
// nearly white: the letters.
long TitleInk(const std::string& png)
{
    VipsImage* image = vips_image_new_from_file(png.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
    if (!image)
        return -1;
    long ink = 0;
    size_t size = 0;
    auto* pixels = static_cast<unsigned char*>(vips_image_write_to_memory(image, &size));
    const int width = vips_image_get_width(image), height = vips_image_get_height(image);
    const int bands = vips_image_get_bands(image);
    if (pixels && size == size_t(width) * height * bands && bands >= 3) {
        for (int y = height - height / 10; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = pixels + (size_t(y) * width + x) * bands;
                ink += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
    }
    g_free(pixels);
    g_object_unref(image);
    return ink;
}

// A basic-theme movie built by the publish thread, on its own page.
TEST(PublishedPages, BasicMoviePlaysOnItsPage)
{
    FakeUIServices ui;
    const std::string title = "Trip #2 to Rome? \xC3\x85sa & \xC3\xA9t\xC3\xA9 100%";
    StartProjectWithPhotos(title);
    CAppData* data = GetAppData();
    ASSERT_TRUE(PublishBasicMovie(title));
    EXPECT_TRUE(ui.Calls().empty());
    const std::string folder = data->GetOutputFolder();
    EXPECT_TRUE(fs::is_regular_file(folder + "ruffle/ruffle.js"));

    const PageVisit page = Visit(folder, data->GetHtmlName());
    ExpectPlaying(page);
    EXPECT_NE(page.page.find("\"title\":\"" + title + "\""), std::string::npos) << page.page;
}

// Titles in Chinese and Japanese show in the browser's fonts (the player's own has no such
// letters and draws nothing for them).
TEST(PublishedPages, BasicMovieShowsChineseAndJapaneseTitles)
{
    FakeUIServices ui;
    StartProjectWithPhotos("\xE6\x97\x85\xE8\xA1\x8C"); // 旅行
    CAppData* data = GetAppData();
    _PHOTO_LIST_NODE* node = nullptr;
    ASSERT_GE(data->GetImageObj()->GetNodeData(0, node), 0);
    node->title =
        "\xE5\x8C\x97\xE4\xBA\xAC\xE9\x95\xBF\xE5\x9F\x8E \xE6\x9D\xB1\xE4\xBA\xAC\xE3\x81\xAE\xE5\xA4\x9C"; // 北京长城
                                                                                                             // 東京の夜
    node->show_duration = 8; // several pictures of the first photo with its title
    ASSERT_TRUE(PublishBasicMovie("cjk"));
    const std::string shots = MakeScratchFolder("pages_cjk_shots");
    const PageVisit page = Visit(data->GetOutputFolder(), data->GetHtmlName(), shots + "frame");
    ExpectPlaying(page);
    // The last picture before the second photo came shows the first one whole, with its title.
    std::string last;
    for (size_t i = 0; i + 1 < page.frames.size(); ++i)
        if (PhotoShown(page.frames[i], 0))
            last = shots + "frame" + (i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i) + ".png";
    ASSERT_FALSE(last.empty()) << page.output;
    EXPECT_GE(TitleInk(last), 150) << "no letters under the photo in " << last;
}
