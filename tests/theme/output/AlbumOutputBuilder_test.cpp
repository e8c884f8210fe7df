/*
 * Runs the album output builder for real against a small template, three generated JPEGs and a WAV
 * tone, then checks the files on disk, the messages posted and the outcome reported. A test fills
 * a job through the fixture, may attach a stopping or probing message target to it, and Run starts
 * it, waits for its done event, joins the builder and judges the last message. GoogleTest makes a
 * new fixture for each test, but the scratch world, the environment variables and the application
 * data are shared by the process, so a test that changes template files has to put them back.
 * Results are read with xmllint, vipsheader, ffprobe, unzip and zipinfo, which must be installed.
 * The last tests cover the background render of a preview's remaining photos, memory use over
 * repeated runs, and the event set that OK and Cancel wait on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <vips/vips8>

#include "app/core/AppData.h"
#include "platform/core/Event.h"
#include "platform/core/JobReporter.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/RecordingMessageTarget.h"
#include "platform/imaging/VipsStartup.h"
#include "support/CommandOutput.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "theme/output/AlbumOutputBuilder.h"
#include "theme/output/JobEventSet.h"
#include "theme/output/PreviewImageRender.h"
#include "platform/core/PendingFiles.h"
#include "theme/model/TemplatePaths.h"
#include "theme/model/ThemeTemplateManager.h"

namespace fs = std::filesystem;

namespace {

// Both arguments are put between single quotes for the shell, so neither may contain one; the
// expressions used here contain none.
std::string XPath(const std::string& file, const std::string& path)
{
    std::string value = CommandOutput("xmllint --xpath '" + path + "' '" + file + "'");
    // xmllint ends its output with a newline; one is dropped so that results compare equal to
    // plain strings such as "3".
    if (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

// A file that cannot be opened gives an empty string, so comparing the result with expected text
// also fails when the file is missing.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent folders are made first because an ofstream does not create them. The stream is a
// temporary that closes at the end of its statement, so the text is in the file when the function
// returns. An existing file is replaced.
void WriteText(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives width and height as "320x240". When vipsheader prints nothing, as for a file it cannot
// read, both halves are empty and the result is just "x"; the stop test relies on that to spot
// broken pictures.
std::string Size(const std::string& path)
{
    return CommandOutput("vipsheader -f width '" + path + "' | tr -d '\\n'") + "x" +
           CommandOutput("vipsheader -f height '" + path + "' | tr -d '\\n'");
}

// Two seconds of a 440 Hz tone, 16-bit stereo at 44.1 kHz.
void WriteWav(const std::string& path)
{
    // 44100 * 2 gives 88200 frames. At two channels of two bytes each, the sound data is 352800
    // bytes long.
    const int rate = 44100, frames = rate * 2;
    std::string data;
    for (int i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        for (int channel = 0; channel < 2; ++channel) {
            // WAV samples are little-endian, so the low byte goes first. The same sample is
            // written for both channels.
            data += char(sample & 0xFF);
            data += char((sample >> 8) & 0xFF);
        }
    }
    // The conversion to char keeps the lowest 8 bits, so shifting by 0, 8, 16 and 24 yields the
    // four bytes in little-endian order whatever the machine's own order is.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size leaves out its own 8-byte start: 36 is what remains of the 44-byte header, so
    // the field holds 36 + 352800 = 352836. The format fields then say PCM, 2 channels, 44100
    // frames a second, 176400 bytes a second, 4 bytes a frame and 16 bits a sample.
    std::string wav = "RIFF" + u32(36 + std::uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2) +
                      u32(rate) + u32(rate * 4) + u16(4) + u16(16) + "data" + u32(std::uint32_t(data.size())) + data;
    WriteText(path, wav);
}

// A template class "demo" holding one template with a movie, two pages, a fixed file and the
// sizes the program reads: movie 400 x 300, slides 320 x 240, thumbnails 80 x 60.
std::string TemplateXml(const std::string& extraRootAttributes)
{
    // The caller's attributes land inside the root element, which lets a test switch web_album or
    // donot_create_big_image without a second template. Tests also search this text for exact
    // fragments to replace, so a change of spacing or attribute order here has to be repeated in
    // their tables.
    return R"(<?xml version="1.0" encoding="UTF-8" ?>
<flash_template_parameters_profile display_name="Tiny" xml_name="settings" item_category="0" item_style="3" )" +
           extraRootAttributes +
           R"( preview="preview.png" folder="tiny" swf_file="tiny.swf" xml_config_file="slides.xml" swf_path_base="template\preset\demo\tiny" group_all_count="1">
    <fixed_parameters fixed_file_count="2" htt_file="index.htt" html_file="index.html" output_res_folder="res" aux_htt_file="fullscreen.htt" aux_htt_path_base="template\preset\demo\tiny" aux_html_file="fs_aux.html">
        <fixed_file id="0" file_base="template\preset\demo\tiny\style.css"/>
        <fixed_file id="1" file_base="template\preset\demo\tiny\clip.swf"/>
    </fixed_parameters>
    <group id="0" display_name="Look" xml_name="look" item_category="0" item_style="3" category_count="1">
        <category id="0" display_name="Movie" xml_name="movie" item_category="0" item_style="3" item_count="6">
            <item id="0" display_name="Width" xml_name="width" item_category="9000" item_style="7" value="400" desc=""/>
            <item id="1" display_name="Height" xml_name="height" item_category="9001" item_style="7" value="300" desc=""/>
            <item id="2" display_name="Slide width" xml_name="sw" item_category="9004" item_style="7" value="320" desc=""/>
            <item id="3" display_name="Slide height" xml_name="sh" item_category="9005" item_style="7" value="240" desc=""/>
            <item id="4" display_name="Thumb width" xml_name="tw" item_category="9006" item_style="7" value="80" desc=""/>
            <item id="5" display_name="Thumb height" xml_name="th" item_category="9007" item_style="7" value="60" desc=""/>
        </category>
    </group>
</flash_template_parameters_profile>
)";
}

// The files and environment that the tests share: a program data folder with one template and the
// player, a photo folder and a music file, all under one scratch root. TheWorld builds it once for
// the process.
struct World {
    std::string root, data, photos;

    World()
    {
        root = MakeScratchFolder("album-world");
        data = root + "data/";
        // The user's folders are pointed into the scratch root before the application data is
        // first asked for, so settings, cache and documents looked up through these variables do
        // not come from the real home folder.
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root + "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "user").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (root + "Documents").c_str(), 1);
        setenv("VUVEDIZARAZIDE_DATA", data.c_str(), 1);

        const std::string preset = data + "template/preset/demo/";
        WriteText(data + "template/template_preset_class.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<falsh_template_class class_count=\"1\">\n"
                  "    <template_class id=\"0\" is3Dflash=\"0\" folder=\"demo\" display_name=\"Demo\"/>\n"
                  "</falsh_template_class>\n");
        // LoadTemplate overwrites this file with other root attributes, so its content depends on
        // which test or case ran last.
        WriteText(preset + "tiny.xml", TemplateXml("web_album=\"0\" donot_create_big_image=\"0\""));
        WriteText(preset + "tiny/tiny.swf", "FWS movie bytes");
        WriteText(preset + "tiny/style.css", "body { color: #333; }\n");
        WriteText(preset + "tiny/clip.swf", "FWS clip bytes");
        // Holds one of each construct the page writer expands: $ names, an arithmetic expression,
        // an if/else pair and a note that vanishes. With the movie width of 400, $MovieWidth/3 has
        // to come out as 133, a whole number.
        WriteText(preset + "tiny/index.htt",
                  "<html><head><meta charset=\"$Encoding\"><title>$AlbumTitle</title></head><body>"
                  "<object data=\"$MainSWF\" width=\"<%=$MovieWidth/3;%>\"></object>"
                  "<ca:if \"$AlbumTitle\">named</ca:if><ca:else>untitled</ca:else><% note %></body></html>");
        WriteText(preset + "tiny/fullscreen.htt", "<html><body><embed src=\"$MainSWF\"></body></html>");
        // The Flash player the pages bring along.
        WriteText(data + "web/ruffle/ruffle.js", "player script");
        WriteText(data + "web/ruffle/core.wasm", "player code");

        photos = root + "photos/";
        fs::create_directories(photos);
        // libvips has to be started before the first image operation below.
        EnsureVipsStarted();
        for (int i = 1; i <= 3; ++i) {
            // The photos are 700, 800 and 900 pixels wide and 400 high, so none has the template's
            // 4:3 shape. Black pixels are 0, so linear leaves just the offsets: the red value is
            // 60, 120 or 180 by photo. The result is floating point and is cast back to bytes for
            // JPEG.
            vips::VImage image = vips::VImage::black(600 + 100 * i, 400, vips::VImage::option()->set("bands", 3))
                                     .linear({1, 1, 1}, {double(60 * i), 90, 160})
                                     .cast(VIPS_FORMAT_UCHAR);
            image.jpegsave((photos + "photo" + std::to_string(i) + ".jpg").c_str());
        }
        WriteWav(root + "music/tone.wav");
    }
};

// A page without the player's loader (its two script elements).
std::string WithoutPlayer(std::string page)
{
    // Cuts from the first bare script element to the end of the one that loads the player. The
    // loader's own tag has a src attribute, so it does not match the first search. A page that
    // lacks either part comes back unchanged, and a comparison with the plain page still works.
    const std::size_t start = page.find("<script>");
    const std::string end = "<script src=\"ruffle/ruffle.js\"></script>\n";
    const std::size_t stop = page.find(end);
    if (start != std::string::npos && stop != std::string::npos && stop > start)
        page.erase(start, stop + end.size() - start);
    return page;
}

// The pointer is not deleted, so the world stays valid for whatever runs until the process ends.
World& TheWorld()
{
    static World* world = new World; // before the application data is first made
    return *world;
}

// Fixture that gives each test a fresh project of three photos, a loaded template, an empty output
// folder and the pieces a job needs. LoadTemplate prepares the theme, Job fills in the request,
// Run carries it through, and Steps tells what was posted.
class AlbumOutput : public ::testing::Test {
protected:
    // Also called by the edge case test itself, to bring the photos back after it has emptied the
    // list. It therefore starts from a new project rather than adding to the current one, and
    // hands out a new output folder as well.
    void SetUp() override
    {
        TheWorld();
        app = GetAppData();
        ASSERT_EQ(app->NewProject(), 1);
        for (int i = 1; i <= 3; ++i) {
            PhotoNodePtr node = app->CreatePhotoNode(TheWorld().photos + "photo" + std::to_string(i) + ".jpg");
            // Photo 1 shows for 5 seconds, photo 2 has 0 and photo 3 has -4. The last two stand
            // for "Default", so both ways of storing it are covered.
            node->show_duration = i == 2 ? 0 : i == 3 ? -4 : 5;
            node->transition_effect = 10 + i;
            // The ampersand has to be escaped in the parameter file, and "]]>" in the description
            // below would end a CDATA section early. Both must come through the XML unchanged for
            // a reader.
            node->link = "https://example.org/?a=1&b=2";
            node->description = i == 1 ? "first ]]> photo" : "";
            app->AddPhoto(std::move(node));
        }
        // The 3 set here is what photos 2 and 3 get as phototime in the parameter file, since they
        // have no duration of their own.
        app->SetDurations(2, 3);
        app->SetMusicList({TheWorld().root + "music/tone.wav"});
        LoadTemplate("web_album=\"0\" donot_create_big_image=\"0\"");
        out = MakeScratchFolder("album-out");
    }

    // The XML is written before the class list is loaded again, so the manager reads the new
    // attributes. An ASSERT in a helper returns from the helper alone: after a failed load the
    // test goes on, marked as failed.
    void LoadTemplate(const std::string& rootAttributes)
    {
        WriteText(TheWorld().data + "template/preset/demo/tiny.xml", TemplateXml(rootAttributes));
        manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
        ASSERT_EQ(manager.LoadCurrentTemplate(), 1);
    }

    // Builds a complete publishing job; tests then change single fields. It holds pointers to
    // fixture members, so it must not be used after the fixture is gone. The done event is job
    // event 0, the one Run waits for.
    CAlbumOutputJob Job(const std::string& folder)
    {
        CAlbumOutputJob job;
        job.publish = 1;
        job.appData = app;
        job.manager = &manager;
        job.outputFolder = folder;
        job.notify = &messages;
        job.stopEvent = &events.GetStopEvent();
        job.doneEvent = &events.GetJobEvent(0);
        return job;
    }

    // Runs a job to its end; true when it ended as done.
    bool Run(const CAlbumOutputJob& job)
    {
        // Stop and done events and old messages are cleared before the start. A stop left set by
        // an earlier run would otherwise still be set for this one, and Steps would mix the
        // messages of two runs.
        events.GetStopEvent().Reset();
        events.ResetJobEvents();
        messages.Clear();
        EXPECT_EQ(builder.Start(job), 1);
        // The wait is limited to 60 seconds, so a run that does not signal its end is reported as
        // a failure here.
        EXPECT_TRUE(events.GetJobEvent(0).Wait(60000));
        // The builder is joined before the messages are read, so nothing more is posted while they
        // are judged.
        builder.Join();
        auto all = messages.Messages();
        EXPECT_FALSE(all.empty());
        // The last message decides. Both a stop and a failure end in WM_PUBLISH_STOPPED and give
        // false here; tests tell them apart with GetOutcome.
        return !all.empty() && all.back().message == WM_PUBLISH_DONE;
    }

    // Keeps the order of arrival and drops any other message, so tests can compare the whole
    // sequence or look at its last entry. It covers the latest run, because Run clears the record.
    std::vector<unsigned> Steps() const
    {
        std::vector<unsigned> steps;
        for (const auto& m : messages.Messages()) {
            if (m.message == WM_PUBLISH_MUSIC_STEP || m.message == WM_PUBLISH_IMAGE_STEP ||
                m.message == WM_PUBLISH_PROGRESS || m.message == WM_PUBLISH_DONE || m.message == WM_PUBLISH_STOPPED)
                steps.push_back(m.message);
        }
        return steps;
    }

    // Stands in for the user interface and records calls; the failure test asks it whether a
    // message box was shown.
    FakeUIServices ui;
    CAppData* app = nullptr;
    CThemeTemplateManager manager;
    RecordingMessageTarget messages;
    CJobEventSet events;
    // Declared after the manager, messages and events that jobs point to. Members are destroyed in
    // reverse order, so those are still there while the builder is being destroyed.
    CAlbumOutputBuilder builder;
    std::string out;
};

} // namespace

// Follows one publish from the posted steps to each kind of output file and then to the upload
// archive. The order matters: the archive checks at the end work on the output that the run left
// behind.
TEST_F(AlbumOutput, BuildsTheWholeAlbumAndPacksIt)
{
    // Gives the main page a name other than the template's index.html, so the checks below show
    // that the chosen name is used.
    manager.GetRoot().SetOutputHtmlName("myalbum.html");
    ASSERT_TRUE(Run(Job(out.substr(0, out.size() - 1)))); // no trailing separator
    // The job got the folder without its final slash and the builder reports it with one.
    EXPECT_EQ(builder.GetOutputFolder(), out);

    // The six progress messages are two rounds over the three photos, first for the pictures and
    // then for the parameter file.
    const std::vector<unsigned> expected = {WM_PUBLISH_MUSIC_STEP, WM_PUBLISH_IMAGE_STEP, WM_PUBLISH_PROGRESS,
                                            WM_PUBLISH_PROGRESS,   WM_PUBLISH_PROGRESS,   WM_PUBLISH_PROGRESS,
                                            WM_PUBLISH_PROGRESS,   WM_PUBLISH_PROGRESS,   WM_PUBLISH_DONE};
    EXPECT_EQ(Steps(), expected);
    auto progress = messages.MessagesOf(WM_PUBLISH_PROGRESS);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        // The index starts again at 0 in the second round, giving 0, 1, 2, 0, 1, 2, while lParam
        // stays at the photo count.
        EXPECT_EQ(progress[i].wParam, i % 3);
        EXPECT_EQ(progress[i].lParam, 3);
    }

    // Soundtrack, movie, fixed file.
    EXPECT_EQ(
        CommandOutput("ffprobe -v error -show_entries stream=codec_name -of csv=p=0 '" + out + "res/background.mp3'"),
        "mp3\n");
    EXPECT_EQ(ReadText(out + "tiny.swf"), "FWS movie bytes");
    EXPECT_EQ(ReadText(out + "res/style.css"), "body { color: #333; }\n");

    // Pictures at the template's sizes.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Size(out + "slides/p_000" + std::to_string(n) + ".jpg"), "320x240");
        EXPECT_EQ(Size(out + "thumbs/t_000" + std::to_string(n) + ".jpg"), "80x60");
    }

    // Pages: every construct expanded, the album's title in them; the full-window page twice.
    // The published pages load the player shipped beside them (at the end of the head, or
    // first when there is no head); the archive's variant does not.
    const std::string loader = "<script src=\"ruffle/ruffle.js\"></script>\n";
    const std::string page = ReadText(out + "myalbum.html");
    // Fatal on failure and printed with the page, because without the loader in place the
    // comparison that follows would say little.
    ASSERT_NE(page.find(loader + "</head>"), std::string::npos) << page;
    EXPECT_EQ(WithoutPlayer(page), "<html><head><meta charset=\"UTF-8\"><title>My Album</title></head><body>"
                                   "<object data=\"tiny.swf?xml_path=slides.xml\" width=\"133\"></object>named "
                                   "</body></html>");
    const std::string fullWindow = ReadText(out + "fs_aux.html");
    // rfind with position 0 can match at the very start only, so this tests that the page begins
    // with the script. This template has no head element to put the loader in.
    EXPECT_EQ(fullWindow.rfind("<script>", 0), 0u) << fullWindow;
    EXPECT_EQ(WithoutPlayer(fullWindow), "<html><body><embed src=\"tiny.swf?xml_path=slides.xml\"></body></html>");
    // The variant kept in the temporary folder differs from the published page in two ways: it has
    // no player loader, and it names the movie as the archive does.
    EXPECT_EQ(ReadText(app->GetTempFolder() + "fs_aux.html"),
              "<html><body><embed src=\"dGlueQ==.swf?xml_path=slides.xml\"></body></html>");
    EXPECT_EQ(ReadText(out + "ruffle/ruffle.js"), "player script");
    EXPECT_EQ(ReadText(out + "ruffle/core.wasm"), "player code");

    // The parameter file.
    const std::string xml = out + "slides.xml";
    // xmllint exits with 0 when the file is well-formed XML; --noout keeps it from printing the
    // document.
    EXPECT_EQ(std::system(("xmllint --noout '" + xml + "'").c_str()), 0);
    EXPECT_EQ(XPath(xml, "count(/slideshow/album/slide)"), "3");
    EXPECT_EQ(XPath(xml, "string(/slideshow/album/@title)"), "My Album");
    EXPECT_EQ(XPath(xml, "string(/slideshow/album/slide[1])"), "first ]]> photo");
    // Compares the whole element, so an added, missing or reordered attribute shows up too.
    // Transition 12 is 10 + 2 from SetUp, the title is the file name without its extension, and
    // phototime 3 is the album's value in place of the stored 0.
    const std::string slide2 = XPath(xml, "/slideshow/album/slide[2]");
    EXPECT_EQ(slide2, "<slide jpegURL=\"thumbs/t_0002.jpg\" d_URL=\"slides/p_0002.jpg\" transition=\"12\" "
                      "panzoom=\"1\" URLTarget=\"0\" phototime=\"3\" url=\"https://example.org/?a=1&amp;b=2\" "
                      "title=\"photo2\" width=\"320\" height=\"240\"/>");
    // Photos at "Default" (0 or less) play the album's seconds, and keep "Default".
    EXPECT_EQ(XPath(xml, "string(/slideshow/album/slide[1]/@phototime)"), "5");
    EXPECT_EQ(XPath(xml, "string(/slideshow/album/slide[3]/@phototime)"), "3");
    // Packs both values of each photo into one number: 5 * 100 + 0 = 500, then 0, then -4 * 100 =
    // -400. This shows that the album's 3 seconds went into the parameter file without being
    // written back into the project.
    std::vector<int> stored;
    for (const PhotoNodePtr& photo : app->GetImageObj()->GetProjectPtrList())
        stored.push_back(photo->show_duration * 100 + photo->transition_duration);
    EXPECT_EQ(stored, (std::vector<int>{500, 0, -400}));

    // Sequence indexes were stamped.
    _PHOTO_LIST_NODE* node = nullptr;
    // Node indexes count from 0, so 2 is the third photo and its stamp must be 2 as well.
    app->GetImageObj()->GetNodeData(2, node);
    EXPECT_EQ(node->sequence_index, 2);

    // The upload archive, packed twice as a retried upload does.
    const std::string zip = app->GetTempFolder() + "upload.zip";
    // The second pass finds the archive of the first already there and must give the same twelve
    // names, with nothing listed twice.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(builder.PackOutputToZip(zip), 1);
        EXPECT_EQ(std::system(("unzip -tq '" + zip + "' >/dev/null").c_str()), 0);
        // The layout of the output, without the main page and without the player.
        EXPECT_EQ(CommandOutput("zipinfo -1 '" + zip + "'"),
                  "fs_aux.html\nres/background.mp3\nres/clip.swf\nres/style.css\n"
                  "slides/p_0001.jpg\nslides/p_0002.jpg\nslides/p_0003.jpg\nslides.xml\n"
                  "thumbs/t_0001.jpg\nthumbs/t_0002.jpg\nthumbs/t_0003.jpg\ndGlueQ==.swf\n");
        EXPECT_EQ(CommandOutput("unzip -p '" + zip + "' fs_aux.html"),
                  "<html><body><embed src=\"dGlueQ==.swf?xml_path=slides.xml\"></body></html>");
    }
    // The movie's archive name must not be left behind as a file in the output folder.
    EXPECT_FALSE(fs::exists(out + "dGlueQ==.swf"));
}

namespace {

// Sets the stop event when the n-th message of a kind arrives, as a user pressing Cancel then.
class StopOnMessage : public MessageTarget {
public:
    // nth counts from 1. With 0 the first matching message would take the counter to -1 and the
    // stop would not be set. The record and the event are held by reference and have to outlive
    // this object.
    StopOnMessage(RecordingMessageTarget& record, Event& stop, unsigned message, int nth)
        : m_record(record), m_stop(stop), m_message(message), m_nth(nth)
    {
    }
    void PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        // Both ways of posting go through PostMessageWith, so a message is counted and recorded in
        // one place whichever way it is sent.
        PostMessageWith(message, wParam, lParam, std::any());
    }
    void PostMessageWith(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::any payload) override
    {
        // The counter goes down for matching messages alone, because the second half of the
        // condition is skipped for others. It passes 0 once and then runs negative, so the event
        // is set a single time. The stop is set before the message is recorded, which means the
        // sender sees it as soon as the post returns.
        if (message == m_message && --m_nth == 0)
            m_stop.Set();
        m_record.PostMessageWith(message, wParam, lParam, std::move(payload));
    }

private:
    RecordingMessageTarget& m_record;
    Event& m_stop;
    unsigned m_message;
    int m_nth;
};

// Counts through subfolders as well. The extension includes its dot, as in ".jpg". A missing
// folder counts as 0, so cases in which no pictures are made need no special treatment.
int CountFiles(const std::string& folder, const std::string& extension)
{
    int count = 0;
    std::error_code ec;
    if (!fs::exists(folder, ec))
        return 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        count += entry.path().extension() == extension;
    return count;
}

bool Posted(const std::vector<unsigned>& steps, unsigned message)
{
    return std::find(steps.begin(), steps.end(), message) != steps.end();
}

} // namespace

// Runs one job for each row of a table of flags, project contents and template attributes, and
// checks which outputs exist. The application data and the template are shared by the rows, so
// each row undoes what it took away.
TEST_F(AlbumOutput, EdgeCasesOfTheSteps)
{
    struct Case {
        const char* name;
        // The four numbers are copied into the job as they are; the two flags after them say
        // whether the project keeps its photos and its music.
        int publish, preview, images, music;
        bool photos, musicList;
        const char* rootAttributes;
        // Chooses the program's own preview folder instead of a new scratch folder. This changes
        // the expected result: the soundtrack is written although the row's music flag is 0, and
        // slide paths carry the full folder.
        bool inPreviewFolder;
        // Expected:
        bool mp3, pages, slidesFolder;
        // Slides and thumbnails together: 6 for three photos with both, 3 when just the thumbnails
        // are made.
        int jpegs;
        const char* firstSlide; // d_URL, width and height of the first slide; empty when none
    };
    // In the row without big images the parameter file still names slides/p_0001.jpg, although no
    // slides folder is made. A leading "@" in an expected path stands for the output folder, whose
    // name is not known until the case runs.
    const Case cases[] = {
        {"no photos", 1, 0, 1, 1, false, true, "web_album=\"0\"", false, true, true, true, 0, ""},
        {"empty music list", 1, 0, 1, 1, true, false, "web_album=\"0\"", false, false, true, true, 6,
         "slides/p_0001.jpg 320 240"},
        {"no big images", 1, 0, 1, 1, true, true, "donot_create_big_image=\"1\"", false, true, true, false, 3,
         "slides/p_0001.jpg 320 240"},
        {"preview without images or music", 0, 1, 0, 0, true, true, "web_album=\"0\"", false, false, false, false, 0,
         "slides/p_0001.jpg 320 240"},
        {"preview in the temporary folder", 0, 1, 1, 0, true, true, "web_album=\"0\"", true, true, false, true, 6,
         "@slides/p_0001.jpg 320 240"},
        {"web album", 1, 0, 1, 1, true, true, "web_album=\"1\"", false, true, true, true, 6,
         "slides/p_0001.jpg 480 360"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTemplate(c.rootAttributes);
        if (!c.photos)
            app->FreePhotoList();
        if (!c.musicList)
            app->SetMusicList({});
        const std::string folder = c.inPreviewFolder ? GetPreviewFolder() : MakeScratchFolder("edge");
        if (c.inPreviewFolder) {
            // The preview folder has the same path from run to run, so files from earlier runs are
            // removed. Otherwise an old soundtrack or picture could satisfy or spoil the checks
            // below.
            fs::remove_all(folder + "slides");
            fs::remove_all(folder + "thumbs");
            fs::remove_all(folder + "res");
        }
        CAlbumOutputJob job = Job(folder);
        job.publish = c.publish;
        job.preview = c.preview;
        job.images = c.images;
        job.music = c.music;
        ASSERT_TRUE(Run(job));

        const std::vector<unsigned> steps = Steps();
        // The music step has to be announced exactly when a soundtrack is written, so one expected
        // value serves both checks.
        EXPECT_EQ(Posted(steps, WM_PUBLISH_MUSIC_STEP), c.mp3);
        EXPECT_EQ(fs::exists(folder + "res/background.mp3"), c.mp3);
        // The page is expected for publishing jobs and not for previews, while the movie, the
        // fixed files and the parameter file are checked in every case.
        EXPECT_EQ(fs::exists(folder + "index.html"), c.pages);
        EXPECT_EQ(fs::exists(folder + "slides"), c.slidesFolder);
        EXPECT_EQ(CountFiles(folder + "slides", ".jpg") + CountFiles(folder + "thumbs", ".jpg"), c.jpegs);
        EXPECT_TRUE(fs::exists(folder + "tiny.swf"));
        EXPECT_TRUE(fs::exists(folder + "res/style.css"));
        const std::string xml = folder + "slides.xml";
        EXPECT_EQ(std::system(("xmllint --noout '" + xml + "'").c_str()), 0);
        EXPECT_EQ(XPath(xml, "count(/slideshow/album/slide)"), c.photos ? "3" : "0");
        std::string first = c.firstSlide;
        if (!first.empty() && first[0] == '@')
            first = folder + first.substr(1);
        if (!first.empty()) {
            EXPECT_EQ(XPath(xml, "string(/slideshow/album/slide[1]/@d_URL)") + " " +
                          XPath(xml, "string(/slideshow/album/slide[1]/@width)") + " " +
                          XPath(xml, "string(/slideshow/album/slide[1]/@height)"),
                      first);
        }
        if (std::string(c.rootAttributes).find("web_album=\"1\"") != std::string::npos) {
            // A web album scales the photo without changing its shape: 320 wide gives 400 * 320 /
            // 700 = 182.9, rounded to 183. The parameter file gives 480 x 360 for this case, so
            // the size written there is not the picture's own.
            EXPECT_EQ(Size(folder + "slides/p_0001.jpg"), "320x183"); // 700 x 400 kept in shape
        }
        // Rebuilds the project for the rows that follow, since this one freed the photos. The
        // music list below needs no more than being set again.
        if (!c.photos)
            SetUp();
        if (!c.musicList)
            app->SetMusicList({TheWorld().root + "music/tone.wav"});
    }
}

// Sets the stop at four points of the run and checks that it ends quickly as stopped, with what
// was finished before the stop still in place and nothing half written.
TEST_F(AlbumOutput, StopDuringEachStepEndsStoppedWithoutHalfFiles)
{
    struct Case {
        const char* name;
        unsigned message;
        int nth;
        bool mp3, xml;
    };
    // The numbers follow the order of the messages in a full run. The second progress message
    // comes after one photo is rendered; the fifth is the second of the parameter file's round,
    // since the first three belong to the pictures. The soundtrack is expected from the image step
    // onwards, and slides.xml in none of the rows.
    const Case cases[] = {
        {"before the music", WM_PUBLISH_MUSIC_STEP, 1, false, false},
        {"at the images", WM_PUBLISH_IMAGE_STEP, 1, true, false},
        {"after the first photo", WM_PUBLISH_PROGRESS, 2, true, false},
        {"writing the parameter file", WM_PUBLISH_PROGRESS, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = MakeScratchFolder("stop");
        StopOnMessage stopper(messages, events.GetStopEvent(), c.message, c.nth);
        CAlbumOutputJob job = Job(folder);
        // The stopper passes what it receives on to the fixture's record, so Run and Steps work as
        // they do without it.
        job.notify = &stopper;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(Run(job));
        // The limit shows that the run reacts to the stop itself; Run alone would be content with
        // up to 60 seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_EQ(Steps().back(), WM_PUBLISH_STOPPED);
        EXPECT_EQ(fs::exists(folder + "res/background.mp3"), c.mp3);
        EXPECT_EQ(fs::exists(folder + "slides.xml"), c.xml);
        // Whatever pictures exist are whole.
        for (const char* sub : {"slides", "thumbs"}) {
            std::error_code ec;
            // With an error code, a missing folder gives an empty iteration instead of an
            // exception. That is needed for stops that come before any picture folder is made.
            for (const auto& entry : fs::directory_iterator(folder + sub, ec)) {
                // Any other extension would mean that a working file was left behind by the stop.
                EXPECT_EQ(entry.path().extension(), ".jpg") << entry.path();
                EXPECT_NE(Size(entry.path().string()), "x") << entry.path();
            }
        }
    }
}

// Checks that a failure is reported through the job's reporter and outcome, with the file named,
// and not by a message box from the worker.
TEST_F(AlbumOutput, EveryFailureEndsFailedWithAMessageNamingTheFile)
{
    // Each case blocks one file the run must write (a folder in its place) or takes away one it
    // must read; the run ends failed, never done, and its message names the file.
    struct Case {
        const char* name;
        // Left empty for the two photo cases, which add a photo that cannot be read instead of
        // blocking an output.
        std::string blocked; // relative to the output folder; a folder is made there
        std::string named;   // what the message must name
    };
    const std::string missingPhoto = TheWorld().root + "gone.jpg";
    const Case cases[] = {
        {"soundtrack", "res/background.mp3", "background.mp3"},
        {"movie", "tiny.swf", "tiny.swf"},
        {"page", "index.html", "index.html"},
        {"auxiliary page", "fs_aux.html", "fs_aux.html"},
        {"fixed file", "res/style.css", "style.css"},
        {"player", "ruffle/ruffle.js", "ruffle"},
        {"slide", "slides/p_0002.jpg", "p_0002.jpg"},
        {"thumbnail", "thumbs/t_0003.jpg", "t_0003.jpg"},
        {"parameter file", "slides.xml", "slides.xml"},
        {"missing photo", "", "gone.jpg"},
        {"photo that is no picture", "", "broken.jpg"},
    };
    std::ofstream(TheWorld().root + "broken.jpg") << "not a picture";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = MakeScratchFolder("failing");
        // The blocking folder is given a subfolder, so it is not empty. A non-empty folder can be
        // neither replaced by renaming a file over it nor removed with a plain remove.
        if (!c.blocked.empty())
            fs::create_directories(folder + c.blocked + "/taken");
        const bool extraPhoto = c.blocked.empty();
        if (extraPhoto)
            app->AddPhoto(app->CreatePhotoNode(c.named == "gone.jpg" ? missingPhoto : TheWorld().root + "broken.jpg"));
        JobLog log(&events.GetStopEvent());
        CAlbumOutputJob job = Job(folder);
        job.reporter = &log;
        EXPECT_FALSE(Run(job));
        // SetUp adds three photos at indexes 0 to 2, so the extra one is at 3. It is taken out
        // before the next case, which would otherwise fail because of it.
        if (extraPhoto)
            app->RemovePhotoAt(3);
        // A failed run ends with the same message as a stopped one, so the message cannot show the
        // difference. The builder's outcome and the log's have to agree on kFailed.
        EXPECT_EQ(Steps().back(), WM_PUBLISH_STOPPED);
        EXPECT_EQ(builder.GetOutcome(), JobOutcome::kFailed);
        EXPECT_EQ(log.GetOutcome(), JobOutcome::kFailed);
        EXPECT_NE(log.GetErrorText().find(c.named), std::string::npos) << log.GetErrorText();
        EXPECT_TRUE(ui.CallsOf("MessageBox").empty()) << "the worker showed a message box itself";
    }

    // The template's movie is missing.
    fs::rename(TheWorld().data + "template/preset/demo/tiny/tiny.swf", TheWorld().root + "moved.swf");
    JobLog log;
    CAlbumOutputJob job = Job(MakeScratchFolder("nomovie"));
    job.reporter = &log;
    EXPECT_FALSE(Run(job));
    // Moved back right after the run and before the checks, because the template folder is shared
    // with the other tests.
    fs::rename(TheWorld().root + "moved.swf", TheWorld().data + "template/preset/demo/tiny/tiny.swf");
    EXPECT_EQ(builder.GetOutcome(), JobOutcome::kFailed);
    EXPECT_NE(log.GetErrorText().find("tiny.swf"), std::string::npos) << log.GetErrorText();
    // A run that fails at the movie must not leave a parameter file that makes the folder look
    // complete.
    EXPECT_FALSE(fs::exists(job.outputFolder + "slides.xml"));

    // A user's stop stays a quiet stop.
    StopOnMessage stopper(messages, events.GetStopEvent(), WM_PUBLISH_IMAGE_STEP, 1);
    // The log is given the same stop event that the stopper sets. A stop asked for by the user has
    // to give kStopped and leave no entries.
    JobLog quiet(&events.GetStopEvent());
    job = Job(MakeScratchFolder("quiet"));
    job.notify = &stopper;
    job.reporter = &quiet;
    EXPECT_FALSE(Run(job));
    EXPECT_EQ(builder.GetOutcome(), JobOutcome::kStopped);
    EXPECT_EQ(quiet.GetOutcome(), JobOutcome::kStopped);
    EXPECT_TRUE(quiet.GetEntries().empty());
}

// Points a template's file references out of the program's data folder, by path and by link. Each
// run must fail with a message naming the item, copy none of the outside text into the output and
// leave the outside folder as it was.
TEST_F(AlbumOutput, HostileTemplatesAreRefusedAndTouchNothingOutside)
{
    // A folder beside the program's data that a template must neither read nor write.
    const std::string outside = TheWorld().root + "outside/";
    fs::create_directories(outside);
    WriteText(outside + "secret.txt", "SECRET-TEXT");
    WriteText(outside + "secret.swf", "SECRET-MOVIE");
    WriteText(outside + "secret.htt", "SECRET-PAGE");
    WriteText(outside + "secret.jpg", "SECRET-PICTURE");
    const std::string tiny = TheWorld().data + "template/preset/demo/tiny/";
    // create_symlink fails when the name exists, so a link left from an earlier pass is removed
    // first. Removing a name that does not exist is no error.
    fs::remove(tiny + "linked.css");
    fs::create_symlink(outside + "secret.txt", tiny + "linked.css");
    // Lists paths with their sizes, so an added, removed or resized file outside changes the text.
    // A file rewritten with the same length would not show.
    auto listing = [&] {
        std::string names;
        for (const auto& entry : fs::recursive_directory_iterator(TheWorld().root + "outside"))
            names += entry.path().string() + " " + std::to_string(fs::file_size(entry.path())) + "\n";
        return names;
    };
    const std::string before = listing();

    struct Case {
        const char* item; // what the message names
        // The fragment of the template's XML to replace and what takes its place. The replacement
        // keeps the rest of the template valid, so it loads and the run itself has to refuse it.
        std::string from, to;
    };
    // The data folder is root/data/, so one step up leads to root/outside/. Backslashes are used
    // because the template's own paths are written that way.
    const std::string up = "..\\outside\\"; // from the program's data folder
    // The second case has a path that stays inside the template's folder and leaves it through the
    // link alone, so looking at the path's text is not enough to refuse it.
    const Case cases[] = {
        {"fixed_file", R"(file_base="template\preset\demo\tiny\style.css")", "file_base=\"" + up + "secret.txt\""},
        {"fixed_file", R"(file_base="template\preset\demo\tiny\style.css")",
         R"(file_base="template\preset\demo\tiny\linked.css")"},
        {"swf_file", R"(swf_file="tiny.swf" xml_config_file="slides.xml" swf_path_base="template\preset\demo\tiny")",
         "swf_file=\"secret.swf\" xml_config_file=\"slides.xml\" swf_path_base=\"" + up + "\""},
        {"aux_htt_file", R"(aux_htt_file="fullscreen.htt" aux_htt_path_base="template\preset\demo\tiny")",
         "aux_htt_file=\"secret.htt\" aux_htt_path_base=\"" + up + "\""},
        {"Picture",
         R"(<item id="5" display_name="Thumb height" xml_name="th" item_category="9007" item_style="7" value="60" desc=""/>)",
         R"(<item id="5" display_name="Picture" xml_name="pic" item_category="52" item_style="7" value="..\outside\secret.jpg" desc=""/>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + (" -> " + c.to));
        std::string text = TemplateXml("web_album=\"0\" donot_create_big_image=\"0\"");
        // Stops the test when the fragment is no longer in the template. Without it, replace would
        // be called with npos and throw.
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), c.from.size(), c.to);
        // Written here rather than through LoadTemplate, which would put the unchanged template
        // back.
        WriteText(TheWorld().data + "template/preset/demo/tiny.xml", text);
        manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
        ASSERT_EQ(manager.LoadCurrentTemplate(), 1);
        const std::string folder = MakeScratchFolder("hostile");
        JobLog log;
        CAlbumOutputJob job = Job(folder);
        job.reporter = &log;
        EXPECT_FALSE(Run(job));
        EXPECT_EQ(builder.GetOutcome(), JobOutcome::kFailed);
        EXPECT_NE(log.GetErrorText().find(c.item), std::string::npos) << log.GetErrorText();
        // Nothing of the outside reached the output.
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // The iteration also returns folders, which cannot be read as text.
            if (!entry.is_regular_file())
                continue;
            EXPECT_EQ(ReadText(entry.path().string()).find("SECRET"), std::string::npos) << entry.path();
        }
        EXPECT_EQ(listing(), before);
    }

    // The output folder's own links are not followed either.
    LoadTemplate("web_album=\"0\" donot_create_big_image=\"0\"");
    const std::string folder = MakeScratchFolder("hostile-link");
    // The template's output_res_folder is "res", so its files would go through this link into the
    // outside folder.
    fs::create_directory_symlink(outside, folder + "res");
    JobLog log;
    CAlbumOutputJob job = Job(folder);
    job.reporter = &log;
    EXPECT_FALSE(Run(job));
    EXPECT_NE(log.GetErrorText().find("output_res_folder"), std::string::npos) << log.GetErrorText();
    EXPECT_EQ(listing(), before);
    // The link lies in the shared template folder, so it is taken away for the tests that follow.
    fs::remove(tiny + "linked.css");
}

// Notes on each progress message whether a picture of the last photo counted as still coming.
class PendingProbe : public MessageTarget {
public:
    PendingProbe(RecordingMessageTarget& record, std::string file) : m_record(record), m_file(std::move(file)) {}
    void PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        PostMessageWith(message, wParam, lParam, std::any());
    }
    void PostMessageWith(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::any payload) override
    {
        // The file is asked about at the moment of posting, while the run is still going on, which
        // is the one time the answer can be seen to be true.
        if (message == WM_PUBLISH_PROGRESS)
            pendingSeen += IsFilePending(m_file) ? 1 : 0;
        m_record.PostMessageWith(message, wParam, lParam, std::move(payload));
    }
    // Atomic because it is raised where the message is posted and read by the test, which may be
    // different threads.
    std::atomic<int> pendingSeen{0};

private:
    RecordingMessageTarget& m_record;
    std::string m_file;
};

// A preview may end once its first photos are rendered and hand the others over for a background
// render. The test follows that path: the first part, a single hand-over, an interrupted rest and
// a restarted one.
TEST_F(AlbumOutput, PreviewEndsAfterTheFirstPhotosAndTheRestRendersAfterIt)
{
    // Pictures of an earlier, longer preview lie in the folder.
    WriteText(out + "slides/p_0002.jpg", "old");
    WriteText(out + "thumbs/t_0003.jpg", "old");
    WriteText(out + "slides/p_0009.jpg", "old");
    // Watches the third slide, which this preview does not render itself.
    PendingProbe probe(messages, out + "slides/p_0003.jpg");
    CAlbumOutputJob job = Job(out);
    job.publish = 0;
    job.preview = 1;
    // One photo is rendered before the run ends; the other two are left for the hand-over below.
    job.playFirst = 1;
    job.notify = &probe;
    ASSERT_TRUE(Run(job));
    // While the run rendered, the pictures still to come counted as coming; after it, not.
    EXPECT_GT(probe.pendingSeen.load(), 0);
    // The pending mark must go when the run ends, even though the picture has not been made.
    // Otherwise a reader could go on waiting for a file that nobody is rendering.
    EXPECT_FALSE(IsFilePending(out + "slides/p_0003.jpg"));
    EXPECT_EQ(Size(out + "slides/p_0001.jpg"), "320x240");
    EXPECT_EQ(Size(out + "thumbs/t_0001.jpg"), "80x60");
    // Old pictures of photos not rendered yet are removed, and so is number 9, which this album of
    // three does not have. If they stayed, they would be shown as if they belonged to this album.
    for (const char* gone : {"slides/p_0002.jpg", "thumbs/t_0003.jpg", "slides/p_0009.jpg"})
        EXPECT_FALSE(fs::exists(out + gone)) << gone;
    // The parameter file names the whole album already.
    EXPECT_EQ(XPath(out + "slides.xml", "count(//slide)"), "3");

    AlbumImagePlan plan;
    std::vector<_PHOTO_LIST_NODE> photos;
    int first = -1;
    // Gives all three photos rather than the two that are left, with first as the index to go on
    // from. Photo numbers and sequence indexes therefore stay those of the whole album.
    ASSERT_TRUE(builder.TakeRemainingImages(plan, photos, first));
    EXPECT_EQ(first, 1);
    ASSERT_EQ(photos.size(), 3u);
    EXPECT_EQ(photos[2].sequence_index, 2);
    EXPECT_FALSE(builder.TakeRemainingImages(plan, photos, first)) << "handed over once";

    CPreviewImageRender rest;
    rest.Start(plan, photos, first);
    // Stopping right after the start may catch the render at any point, so either answer is right
    // as long as it agrees with the progress. done includes the photo that the preview rendered,
    // so 3 means complete.
    const bool complete = rest.Stop();
    EXPECT_EQ(complete, rest.GetProgress().done == 3);
    EXPECT_FALSE(IsFilePending(out + "slides/p_0003.jpg"));
    // Stopped or not, a new start from the same point completes the album.
    rest.Start(plan, photos, first);
    // Waits for the render to end by itself, so the Stop that follows collects the result instead
    // of interrupting the work.
    while (rest.GetProgress().running)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(rest.Stop());
    const CPreviewImageRender::Progress progress = rest.GetProgress();
    EXPECT_EQ(progress.done, 3);
    EXPECT_EQ(progress.total, 3);
    EXPECT_FALSE(progress.failed);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Size(out + "slides/p_000" + std::to_string(n) + ".jpg"), "320x240") << n;
        EXPECT_EQ(Size(out + "thumbs/t_000" + std::to_string(n) + ".jpg"), "80x60") << n;
    }
    EXPECT_FALSE(IsFilePending(out + "slides/p_0003.jpg"));

    // A publish renders every photo before it ends and leaves nothing to hand over.
    ASSERT_TRUE(Run(Job(MakeScratchFolder("album-out"))));
    // The variables still hold values from the first hand-over, so the return value is what tells
    // that nothing is left.
    EXPECT_FALSE(builder.TakeRemainingImages(plan, photos, first));
}

// Drives the background render without a builder, with a second photo that does not exist, and
// expects it to stop by itself and name that photo.
TEST_F(AlbumOutput, ARestThatCannotRenderAPhotoStopsAndSaysWhich)
{
    // Just the path is set in each node; the other fields keep their defaults.
    std::vector<_PHOTO_LIST_NODE> photos(3);
    photos[0].path = TheWorld().photos + "photo1.jpg";
    photos[1].path = TheWorld().photos + "missing.jpg";
    photos[2].path = TheWorld().photos + "photo3.jpg";
    AlbumImagePlan plan;
    plan.folder = out;
    plan.slideWidth = plan.thumbWidth = 64;
    plan.slideHeight = plan.thumbHeight = 48;
    // No album run has prepared this output folder, so the test makes the two subfolders itself.
    fs::create_directories(out + "slides");
    fs::create_directories(out + "thumbs");
    CPreviewImageRender rest;
    rest.Start(plan, photos, 0);
    // This loop ends only if a failure also clears the running flag.
    while (rest.GetProgress().running)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(rest.Stop());
    const CPreviewImageRender::Progress progress = rest.GetProgress();
    EXPECT_TRUE(progress.failed);
    EXPECT_NE(progress.error.find("missing.jpg"), std::string::npos) << progress.error;
    EXPECT_NE(progress.error.find("the photo is missing"), std::string::npos) << progress.error;
    // The failed photo's slide must not stay marked as coming.
    EXPECT_FALSE(IsFilePending(out + "slides/p_0002.jpg"));
}

// Takes one required field away in each round. Start must return 0 and post nothing, and Join must
// still return although no job was started.
TEST_F(AlbumOutput, StartRefusesAnIncompleteJob)
{
    Event stop, done;
    for (int missing = 0; missing < 5; ++missing) {
        CAlbumOutputJob job = Job(out);
        job.appData = missing == 0 ? nullptr : job.appData;
        job.manager = missing == 1 ? nullptr : job.manager;
        job.outputFolder = missing == 2 ? std::string() : job.outputFolder;
        job.stopEvent = missing == 3 ? nullptr : job.stopEvent;
        job.doneEvent = missing == 4 ? nullptr : job.doneEvent;
        messages.Clear();
        EXPECT_EQ(builder.Start(job), 0) << missing;
        builder.Join();
        EXPECT_TRUE(messages.Messages().empty());
    }
}

namespace {

// Sanitizers put their own allocator in place of the C library's: what it keeps back (freed
// blocks held to catch late uses) is no measure of what the program gives back.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;
#else
// Compilers that do not define these macros get false here, and the memory test then runs.
constexpr bool kOwnAllocator = false;
#endif

// Reads the process's resident size from Linux's /proc. The label "VmRSS:" is 6 characters long,
// so parsing starts after it; atol skips the blanks and stops before the unit. Without such a line
// the result is -1, which the caller rejects.
long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

TEST_F(AlbumOutput, RunsAgainWithoutGrowingTheProcess)
{
    // Big photos rendered by the run's worker threads: what they allocate is given back when
    // the run ends, so the third run ends about where the first did.
    if (kOwnAllocator)
        GTEST_SKIP() << "the process's size says nothing under a sanitizer's allocator";
    const std::string big = TheWorld().root + "big.jpg";
    // 4000 x 3000 pixels in three bands are 36 million bytes once decoded. With 24 photos in the
    // project, a run that kept its pixels would stand out clearly from normal variation.
    vips::VImage::gaussnoise(4000, 3000, vips::VImage::option()->set("sigma", 40))
        .bandjoin({vips::VImage::gaussnoise(4000, 3000), vips::VImage::gaussnoise(4000, 3000)})
        .cast(VIPS_FORMAT_UCHAR)
        .jpegsave(big.c_str());
    SetUpProcessMemory(); // as the program does at start
    ASSERT_EQ(app->NewProject(), 1);
    for (int i = 0; i < 24; ++i)
        app->AddPhoto(app->CreatePhotoNode(big));
    // Without music, the runs are left with mostly picture work.
    app->SetMusicList({});
    std::vector<long> resident;
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(Run(Job(out)));
        resident.push_back(ResidentKb());
    }
    // Rules out the -1 of a failed reading, which would make the difference below meaningless.
    ASSERT_GT(resident[0], 0);
    // A few megabytes of the allocator's own bookkeeping may stay; a run's photos may not.
    const long allowedKb = 10 * 1024;
    EXPECT_LE(resident[2] - resident[0], allowedKb) << resident[0] << " " << resident[1] << " " << resident[2];
}

// Checks the event set behind the dialog's OK and Cancel: OK lets the job finish, Cancel asks it
// to stop, and the first decision holds.
TEST(JobEvents, ClosingWaitsOrStopsOnce)
{
    // Asking for 0 jobs still gives one event. It starts out set, so waiting before any job has
    // begun does not block, and an index out of range leads to event 0.
    CJobEventSet set(0);
    EXPECT_EQ(set.GetJobCount(), 1);
    EXPECT_TRUE(set.GetJobEvent(0).IsSet());
    EXPECT_EQ(&set.GetJobEvent(7), &set.GetJobEvent(0));
    set.ResetJobEvents();
    EXPECT_FALSE(set.GetJobEvent(0).IsSet());

    // OK waits for the job while pumping, without stopping it.
    int pumped = 0;
    set.SetPump([&] { ++pumped; });
    // The job ends after 150 ms, so WaitOnOK really has to wait and call the pump meanwhile. The
    // counter is a plain int that this thread does not touch.
    std::thread job([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        set.GetJobEvent(0).Set();
    });
    EXPECT_EQ(set.WaitOnOK(), 1);
    job.join();
    EXPECT_GT(pumped, 0);
    EXPECT_FALSE(set.IsStopRequested());
    EXPECT_EQ(set.GetClosingState(), CJobEventSet::kOkOrCancel);

    // Decided already: Cancel does nothing, OK reports the state, a later wait marks it.
    set.StopOnCancel();
    EXPECT_FALSE(set.IsStopRequested());
    EXPECT_EQ(set.WaitOnOK(), CJobEventSet::kOkOrCancel);
    set.WaitOnJobsDone();
    // The state is a set of bits: the later wait adds its own and keeps the earlier decision.
    EXPECT_EQ(set.GetClosingState(), CJobEventSet::kOkOrCancel | CJobEventSet::kWaitedAfterRun);

    CJobEventSet cancelled;
    cancelled.ResetJobEvents();
    // Plays a job that ends when it is asked to stop. The 5 second limit keeps the test from
    // hanging if the stop does not arrive.
    std::thread worker([&] {
        cancelled.GetStopEvent().Wait(5000);
        cancelled.GetJobEvent(0).Set();
    });
    cancelled.StopOnCancel();
    worker.join();
    EXPECT_TRUE(cancelled.IsStopRequested());
    // The job's event is set by now, but the result is still 0 because the end came from a stop.
    EXPECT_EQ(cancelled.WaitForJobs(false), 0); // stopped
}
