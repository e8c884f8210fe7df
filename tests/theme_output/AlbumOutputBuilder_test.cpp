/*
 * Runs the album output builder from start to finish on a made-up template, three flat-coloured
 * JPEGs and a generated tone, then checks the files it wrote with command-line tools such as
 * xmllint, vipsheader, ffprobe and unzip. The input tree is written once per process, before the
 * application data is first requested, because the environment variables set there point into that
 * tree. The fixture's set-up then starts a project, adds the photos and loads the template. A test
 * fills in a job and runs it to completion, and afterwards reads the recorded messages and the
 * output folder, both of which are left for it to inspect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <vips/vips8>

#include "app/AppData.h"
#include "platform/Event.h"
#include "platform/RecordingMessageTarget.h"
#include "platform/imaging/VipsStartup.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "theme/AlbumOutputBuilder.h"
#include "theme/JobEventSet.h"
#include "theme/TemplatePaths.h"
#include "theme/ThemeTemplateManager.h"

namespace fs = std::filesystem;

namespace {

// Returns what the command printed on standard output. The exit status is dropped, so a tool that
// is absent or fails shows up as an empty or short string in the caller's comparison. When popen
// fails the pointer is null: the loop is skipped and pclose is not called.
std::string RunCommand(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    char buffer[512];
    // fgets keeps the newline and reads at most 511 characters at a time, so appending the chunks
    // restores long lines exactly.
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    return output;
}

// Both arguments are placed inside single quotes for the shell, so neither may contain one. A
// single trailing newline is removed, which lets results be compared with plain literals such as
// "3".
std::string XPath(const std::string& file, const std::string& path)
{
    std::string value = RunCommand("xmllint --xpath '" + path + "' '" + file + "'");
    if (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

std::string ReadText(const std::string& path)
{
    // Binary mode keeps the bytes as they are, so comparisons with expected text are exact, line
    // endings included.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

// Gives the picture's dimensions as width, "x" and height, for example "320x240". Each tool call
// ends in a newline that tr removes; a file that can't be read leaves just "x".
std::string Size(const std::string& path)
{
    return RunCommand("vipsheader -f width '" + path + "' | tr -d '\\n'") + "x" +
           RunCommand("vipsheader -f height '" + path + "' | tr -d '\\n'");
}

// Two seconds of a 440 Hz tone, 16-bit stereo at 44.1 kHz.
void WriteWav(const std::string& path)
{
    const int rate = 44100, frames = rate * 2;
    std::string data;
    for (int i = 0; i < frames; ++i) {
        // The peak of 8000 is well inside the 16-bit range of 32767, so the cast can't overflow.
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        for (int channel = 0; channel < 2; ++channel) {
            // WAV samples are little-endian, low byte first: a sample of 1000 (0x03E8) is stored
            // as E8 03. The same value goes to both channels.
            data += char(sample & 0xFF);
            data += char((sample >> 8) & 0xFF);
        }
    }
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size leaves out its own first 8 bytes, hence 36 plus the data. With 88200 frames of
    // 4 bytes the data is 352800 bytes and the size field 352836. The byte rate is 44100 * 4 =
    // 176400, and a block is 2 channels * 2 bytes = 4.
    std::string wav = "RIFF" + u32(36 + std::uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2) +
                      u32(rate) + u32(rate * 4) + u16(4) + u16(16) + "data" + u32(std::uint32_t(data.size())) + data;
    WriteText(path, wav);
}

// A template class "demo" holding one template with a movie, two pages, a fixed file and the
// sizes the program reads: movie 400 x 300, slides 320 x 240, thumbnails 80 x 60.
std::string TemplateXml(const std::string& extraRootAttributes)
{
    // The raw string is cut in two so that the caller's attributes land inside the root element's
    // tag. Backslashes in the paths stay literal, as raw strings have no escapes.
    return R"(<?xml version="1.0" encoding="UTF-8" ?>
<flash_template_parameters_profile display_name="Tiny" xml_name="settings" item_category="0" item_style="3" )" +
           extraRootAttributes + R"( preview="preview.png" folder="tiny" swf_file="tiny.swf" xml_config_file="slides.xml" swf_path_base="template\preset\demo\tiny" group_all_count="1">
    <fixed_parameters fixed_file_count="1" htt_file="index.htt" html_file="index.html" output_res_folder="res" aux_htt_file="fullscreen.htt" aux_htt_path_base="template\preset\demo\tiny" aux_html_file="fs_aux.html">
        <fixed_file id="0" file_base="template\preset\demo\tiny\style.css"/>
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

// Input tree shared by the tests. Paths are formed by plain concatenation, so root, data and
// photos must each end in a separator.
struct World {
    std::string root, data, photos;

    World()
    {
        root = MakeScratchFolder("album-world");
        data = root + "data/";
        // The final 1 replaces existing values, so settings, cache and documents paths taken from
        // these variables lead into the scratch folder instead of the real user's home.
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
        WriteText(preset + "tiny.xml", TemplateXml("web_album=\"0\" donot_create_big_image=\"0\""));
        WriteText(preset + "tiny/tiny.swf", "FWS movie bytes");
        WriteText(preset + "tiny/style.css", "body { color: #333; }\n");
        // The page template combines plain variables, an arithmetic expression, an if/else pair
        // and a block that yields no text. With a movie width of 400, the expression 400/3 must
        // come out as 133 in the finished page.
        WriteText(preset + "tiny/index.htt",
                  "<html><head><meta charset=\"$Encoding\"><title>$AlbumTitle</title></head><body>"
                  "<object data=\"$MainSWF\" width=\"<%=$MovieWidth/3;%>\"></object>"
                  "<ca:if \"$AlbumTitle\">named</ca:if><ca:else>untitled</ca:else><% note %></body></html>");
        WriteText(preset + "tiny/fullscreen.htt", "<html><body><embed src=\"$MainSWF\"></body></html>");

        photos = root + "photos/";
        fs::create_directories(photos);
        EnsureVipsStarted();
        for (int i = 1; i <= 3; ++i) {
            // A black image plus a constant per band gives a flat colour, and the cast brings the
            // floating-point result of linear back to 8 bits. Widths are 700, 800 and 900 at
            // height 400, so no source has the 4:3 shape of the slides and thumbnails.
            vips::VImage image = vips::VImage::black(600 + 100 * i, 400, vips::VImage::option()->set("bands", 3))
                                     .linear({1, 1, 1}, {double(60 * i), 90, 160})
                                     .cast(VIPS_FORMAT_UCHAR);
            image.jpegsave((photos + "photo" + std::to_string(i) + ".jpg").c_str());
        }
        WriteWav(root + "music/tone.wav");
    }
};

World& TheWorld()
{
    // Built on the first call and never deleted, so its strings stay valid until the process ends.
    static World* world = new World; // before the application data is first made
    return *world;
}

class AlbumOutput : public ::testing::Test {
protected:
    // Prepares a project with three photos that differ where the parameter file has cases to tell
    // apart. The world must come first, since it sets the environment, and the class list is
    // loaded before the current template.
    void SetUp() override
    {
        TheWorld();
        app = GetAppData();
        ASSERT_EQ(app->NewProject(), 1);
        for (int i = 1; i <= 3; ++i) {
            PhotoNodePtr node = app->CreatePhotoNode(TheWorld().photos + "photo" + std::to_string(i) + ".jpg");
            // Durations are 5, 0 and -4 for photos 1, 2 and 3. The zero one is expected to be
            // written as 3, while the negative one must be written unchanged.
            node->show_duration = i == 2 ? 0 : i == 3 ? -4 : 5;
            node->transition_effect = 10 + i;
            node->link = "https://example.org/?a=1&b=2";
            // "]]>" is the sequence that closes a CDATA section, so this description shows whether
            // text containing it survives the XML. The ampersand in the link does the same for
            // attribute escaping.
            node->description = i == 1 ? "first ]]> photo" : "";
            // The node is moved away here, so all its fields have to be set before this line.
            app->AddPhoto(std::move(node));
        }
        app->SetDurations(2, 3);
        app->GetMusicList()->assign({TheWorld().root + "music/tone.wav"});
        manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
        ASSERT_EQ(manager.LoadCurrentTemplate(), 1);
        out = MakeScratchFolder("album-out");
    }

    // The job carries raw pointers to fixture members, so it must not be used after the fixture is
    // gone.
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
        // Signals and messages from an earlier run are cleared before the start. A done event
        // still set would end the wait at once, and old messages would mix with the new ones.
        events.GetStopEvent().Reset();
        events.ResetJobEvents();
        messages.Clear();
        EXPECT_EQ(builder.Start(job), 1);
        EXPECT_TRUE(events.GetJobEvent(0).Wait(60000));
        // Joining before the messages are read means the worker is no longer adding to them.
        builder.Join();
        auto all = messages.Messages();
        EXPECT_FALSE(all.empty());
        // The last message decides the result. The emptiness test comes first because back() on an
        // empty list is undefined.
        return !all.empty() && all.back().message == WM_PUBLISH_DONE;
    }

    // Keeps only the five step, progress and end messages, in the order they arrived, so that
    // other kinds of message don't disturb the comparison.
    std::vector<unsigned> Steps() const
    {
        std::vector<unsigned> steps;
        for (const auto& m : messages.Messages()) {
            if (m.message == WM_PUBLISH_MUSIC_STEP || m.message == WM_PUBLISH_IMAGE_STEP ||
                m.message == WM_PUBLISH_PROGRESS || m.message == WM_PUBLISH_DONE ||
                m.message == WM_PUBLISH_STOPPED)
                steps.push_back(m.message);
        }
        return steps;
    }

    // Members are destroyed in reverse order, so the builder goes before the events, messages and
    // manager that its job points to.
    FakeUIServices ui;
    CAppData* app = nullptr;
    CThemeTemplateManager manager;
    RecordingMessageTarget messages;
    CJobEventSet events;
    CAlbumOutputBuilder builder;
    std::string out;
};

} // namespace

TEST_F(AlbumOutput, BuildsTheWholeAlbumAndPacksIt)
{
    manager.GetRoot().SetOutputHtmlName("myalbum.html");
    ASSERT_TRUE(Run(Job(out.substr(0, out.size() - 1)))); // no trailing separator
    // The job received the folder with its last character cut off, so equality with out shows that
    // the builder put the separator back.
    EXPECT_EQ(builder.GetOutputFolder(), out);

    // One music step and one image step are followed by six progress messages, two rounds over the
    // three photos, and then the end message.
    const std::vector<unsigned> expected = {
        WM_PUBLISH_MUSIC_STEP, WM_PUBLISH_IMAGE_STEP, WM_PUBLISH_PROGRESS, WM_PUBLISH_PROGRESS,
        WM_PUBLISH_PROGRESS,   WM_PUBLISH_PROGRESS,   WM_PUBLISH_PROGRESS, WM_PUBLISH_PROGRESS,
        WM_PUBLISH_DONE};
    EXPECT_EQ(Steps(), expected);
    auto progress = messages.MessagesOf(WM_PUBLISH_PROGRESS);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        // The position restarts at 0 for the second round, giving 0, 1, 2, 0, 1, 2, while the
        // total stays 3.
        EXPECT_EQ(progress[i].wParam, i % 3);
        EXPECT_EQ(progress[i].lParam, 3);
    }

    // Soundtrack, movie, fixed file.
    EXPECT_EQ(RunCommand("ffprobe -v error -show_entries stream=codec_name -of csv=p=0 '" + out +
                         "res/background.mp3'"), "mp3\n");
    EXPECT_EQ(ReadText(out + "tiny.swf"), "FWS movie bytes");
    EXPECT_EQ(ReadText(out + "res/style.css"), "body { color: #333; }\n");

    // Pictures at the template's sizes.
    for (int n = 1; n <= 3; ++n) {
        // The first source is 700x400, yet the result must be exactly 320x240: the template's size
        // wins over the photo's proportions.
        EXPECT_EQ(Size(out + "slides/p_000" + std::to_string(n) + ".jpg"), "320x240");
        EXPECT_EQ(Size(out + "thumbs/t_000" + std::to_string(n) + ".jpg"), "80x60");
    }

    // Pages: every construct expanded; the full-window page twice.
    EXPECT_EQ(ReadText(out + "myalbum.html"),
              "<html><head><meta charset=\"UTF-8\"><title>myalbum</title></head><body>"
              "<object data=\"tiny.swf?xml_path=slides.xml\" width=\"133\"></object>named </body></html>");
    EXPECT_EQ(ReadText(out + "fs_aux.html"), "<html><body><embed src=\"tiny.swf?xml_path=slides.xml\"></body></html>");
    // The copy in the temp folder differs from the output folder's only in the movie name. It is
    // the one the archive must contain, along with the movie under that same name.
    EXPECT_EQ(ReadText(app->GetTempFolder() + "fs_aux.html"),
              "<html><body><embed src=\"dGlueQ==.swf?xml_path=slides.xml\"></body></html>");

    // The parameter file.
    const std::string xml = out + "slides.xml";
    // xmllint exits with 0 only if the file parses, so this settles well-formedness before single
    // values are queried.
    EXPECT_EQ(std::system(("xmllint --noout '" + xml + "'").c_str()), 0);
    EXPECT_EQ(XPath(xml, "count(/slideshow/album/slide)"), "3");
    EXPECT_EQ(XPath(xml, "string(/slideshow/album/slide[1])"), "first ]]> photo");
    // Without string() the query returns the element as markup, so escaping is visible: "&" in the
    // link appears as "&amp;". Transition 12 is 10 + 2, and the empty description leaves a
    // self-closed element.
    const std::string slide2 = XPath(xml, "/slideshow/album/slide[2]");
    EXPECT_EQ(slide2, "<slide jpegURL=\"thumbs/t_0002.jpg\" d_URL=\"slides/p_0002.jpg\" transition=\"12\" "
                      "panzoom=\"1\" URLTarget=\"0\" phototime=\"3\" url=\"https://example.org/?a=1&amp;b=2\" "
                      "title=\"photo2\" width=\"320\" height=\"240\"/>");
    EXPECT_NE(ReadText(xml).find("phototime=\"-4\""), std::string::npos);

    // Sequence indexes were stamped.
    _PHOTO_LIST_NODE* node = nullptr;
    app->GetImageObj()->GetNodeData(2, node);
    EXPECT_EQ(node->sequence_index, 2);

    // The upload archive, packed twice as a retried upload does.
    const std::string zip = app->GetTempFolder() + "upload.zip";
    // The second pass writes to an archive that already exists. Its listing must equal the first
    // one, so entries may not pile up or appear twice.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(builder.PackOutputToZip(zip), 1);
        EXPECT_EQ(std::system(("unzip -tq '" + zip + "' >/dev/null").c_str()), 0);
        // zipinfo -1 prints one name per line in archive order, so this fixes the order too, with
        // the movie last. The main page and tiny.swf are absent from the list.
        EXPECT_EQ(RunCommand("zipinfo -1 '" + zip + "'"),
                  "fs_aux.html\nres/background.mp3\nres/style.css\n"
                  "slides/p_0001.jpg\nslides/p_0002.jpg\nslides/p_0003.jpg\nslides.xml\n"
                  "thumbs/t_0001.jpg\nthumbs/t_0002.jpg\nthumbs/t_0003.jpg\ndGlueQ==.swf\n");
        EXPECT_EQ(RunCommand("unzip -p '" + zip + "' fs_aux.html"),
                  "<html><body><embed src=\"dGlueQ==.swf?xml_path=slides.xml\"></body></html>");
    }
    // The movie's archive name may exist only inside the zip, and packing must leave no copy of it
    // in the output folder.
    EXPECT_FALSE(fs::exists(out + "dGlueQ==.swf"));
}
