#include "RuffleHarness.h"
#include "WxTestEnvironment.h"

#include "app/core/AppData.h"
#include "platform/core/Messages.h"
#include "publish/core/SwfTimelineView.h"
#include "publish/ui/DlgPublish.h"
#include "publish/ui/DlgPublishOK.h"
#include "publish/ui/DlgPublishRun.h"
#include "support/CommandOutput.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "swf/writer/SWFAction.h"
#include "swf/writer/SWFMovie.h"
#include "theme/step/BasicThemeTables.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool Holds(const std::string& haystack, const std::string& needle)
{
    return haystack.find(needle) != std::string::npos;
}

// Three seconds of a tone, 16-bit stereo WAV at 44.1 kHz.
void WriteWav(const std::string& path)
{
    const int rate = 44100, frames = rate * 3;
    std::string data;
    for (int i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 330 * i / rate));
        for (int channel = 0; channel < 2; ++channel) {
            data += char(sample & 0xFF);
            data += char((sample >> 8) & 0xFF);
        }
    }
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::ofstream(path, std::ios::binary) << "RIFF" + u32(36 + std::uint32_t(data.size())) + "WAVEfmt " + u32(16) +
                                                 u16(1) + u16(2) + u32(rate) + u32(rate * 4) + u16(4) + u16(16) +
                                                 "data" + u32(std::uint32_t(data.size())) + data;
}

// A stand-in clip for a build that has not made the shipped ones.
void WriteStandInClip(const std::string& path)
{
    SWFMovie movie;
    movie.SetDimension(100, 100);
    movie.NextFrame();
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(movie.SaveToBuffer(bytes, error)) << error;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The data folder of the suite: the shipped data, with the clips the build made or stand-ins.
std::string PrepareDataFolder()
{
    const std::string shipped = std::getenv("VUVEDIZARAZIDE_DATA") ? std::getenv("VUVEDIZARAZIDE_DATA") : "";
    const std::string data = MakeScratchFolder("basic_gui_data");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "theme")
            fs::create_symlink(entry.path(), data + entry.path().filename().string());
    const std::string clips = data + "theme/clips/";
    fs::create_directories(clips);
    std::vector<int> numbers = {165, 239};
    for (const BasicThemeRecord& row : kBasicThemeRecords)
        numbers.push_back(row.frameClip);
    for (const DecorationRecord& row : kDecorationRecords)
        if (row.decorateClip)
            numbers.push_back(row.decorateClip);
    for (int number : numbers) {
        const std::string name = std::to_string(number) + ".swf";
        if (fs::exists(shipped + "/theme/clips/" + name))
            fs::copy_file(shipped + "/theme/clips/" + name, clips + name);
        else
            WriteStandInClip(clips + name);
    }
    return data;
}

CDlgPublishRun* OpenRunDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* run = dynamic_cast<CDlgPublishRun*>(window); run && run->IsModal())
            return run;
    return nullptr;
}

// Drives the modal run dialog from a timer: each tick hands the open dialog to step, which
// returns true once it has finished with it.
class DialogDriver : public wxTimer {
public:
    explicit DialogDriver(std::function<bool(CDlgPublishRun*)> step) : m_step(std::move(step)) { Start(20); }
    void Notify() override
    {
        if (CDlgPublishRun* run = OpenRunDialog(); run && m_step(run))
            Stop();
        if (++m_ticks > 9000) { // three minutes: give up instead of hanging the suite
            ADD_FAILURE() << "run dialog did not reach the expected page";
            if (CDlgPublishRun* run = OpenRunDialog())
                run->EndModal(wxID_CANCEL);
            Stop();
        }
    }

private:
    std::function<bool(CDlgPublishRun*)> m_step;
    int m_ticks = 0;
};

std::vector<double> Pixel(const std::string& png, int x, int y)
{
    std::vector<double> out;
    VipsImage* image = vips_image_new_from_file(png.c_str(), nullptr);
    if (!image)
        return out;
    double* values = nullptr;
    int count = 0;
    if (vips_getpoint(image, &values, &count, x, y, nullptr) == 0) {
        out.assign(values, values + count);
        g_free(values);
    }
    g_object_unref(image);
    return out;
}

// Which of the three photo colours a pixel is: 0 red, 1 green, 2 blue, -1 none of them.
int PhotoColour(const std::vector<double>& rgb)
{
    if (rgb.size() < 3)
        return -1;
    const int strongest = rgb[0] >= rgb[1] && rgb[0] >= rgb[2] ? 0 : rgb[1] >= rgb[2] ? 1 : 2;
    const double others = (rgb[0] + rgb[1] + rgb[2] - rgb[std::size_t(strongest)]) / 2;
    return rgb[std::size_t(strongest)] > 150 && others < 110 ? strongest : -1;
}

// The photo colour most points of a grid over the rectangle show, or -1 when none holds half of
// them: the theme's decoration (hearts, leaves) drifts over the photo and its frame, so a single
// pixel can be covered by it.
int DominantPhotoColour(const std::string& png, int x, int y, int w, int h)
{
    int votes[3] = {0, 0, 0};
    int points = 0;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            ++points;
            const int colour = PhotoColour(Pixel(png, x + w * (2 * column + 1) / 14, y + h * (2 * row + 1) / 14));
            if (colour >= 0)
                ++votes[colour];
        }
    const int best = int(std::max_element(votes, votes + 3) - votes);
    return votes[best] * 2 >= points ? best : -1;
}

// The photo area the player reports: "theme: <name> photos N area X,Y WxH".
bool PhotoArea(const RuffleRunResult& run, int& x, int& y, int& w, int& h)
{
    for (const std::string& line : run.traces) {
        const std::size_t at = line.find(" area ");
        if (line.rfind("theme: ", 0) == 0 && at != std::string::npos &&
            std::sscanf(line.c_str() + at, " area %d,%d %dx%d", &x, &y, &w, &h) == 4)
            return true;
    }
    return false;
}

void Click(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST(BasicPublishGui, SavedProjectPublishesThroughTheRunDialog)
{
    FakeUIServices ui;
    const std::string root = MakeScratchFolder("basic_gui");
    // A home of its own, before the application data is first made.
    setenv("HOME", root.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"})
        setenv(name, (root + "home/" + name).c_str(), 1);
    ScopedDataFolder dataFolder(PrepareDataFolder());
    wxImage::AddHandler(new wxJPEGHandler);

    // The project as a user saves it: three photos with quotes, non-ASCII text and a link,
    // music, a decoration and a theme with a thumbnail strip.
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const unsigned char colours[3][3] = {{220, 40, 40}, {40, 200, 60}, {40, 60, 220}};
    for (int i = 0; i < 3; ++i) {
        wxImage image(400, 300);
        image.SetRGB(wxRect(0, 0, 400, 300), colours[i][0], colours[i][1], colours[i][2]);
        const std::string path = root + "photo" + std::to_string(i + 1) + ".jpg";
        ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_JPEG));
        PhotoNodePtr node = data->CreatePhotoNode(path);
        node->title = i == 0 ? "Say \"cheese\"" : i == 1 ? "Grüße aus Köln – 東京" : "Third";
        node->description = i == 0 ? "line one\r\nline \"two\"" : "";
        node->link = i == 2 ? "http://example.org/?q=\"x\"&y=1" : "";
        data->AddPhoto(std::move(node));
    }
    WriteWav(root + "tone.wav");
    data->SetMusicList({root + "tone.wav"});
    data->SetThemeMode(0);
    data->SetThemeId(21);
    data->SetThemeThumbnails(1);
    data->SetDecorationId(3);
    data->SetTitle("Our \"trip\" <2026> & more");
    data->SetDurations(1, 8); // long enough for a screenshot on a busy machine
    data->SetMovieSize(480, 360);
    data->SetPhotoSize(400, 300);
    data->SetOutputMode(0);
    const std::string project = root + "basic.vqx";
    ASSERT_EQ(data->WriteProjectFile(project), 1);
    ASSERT_EQ(data->NewProject(), 1);
    ASSERT_EQ(data->ReadProjectFile(project), 1);
    ASSERT_EQ(data->GetPhotoCount(), 3);
    ASSERT_EQ(data->GetThemeMode(), 0);
    // The strip flag comes from the theme list when the Theme step shows the theme.
    data->SetThemeThumbnails(1);
    const std::string out = root + "out/";
    data->SetOutputFolder(out);

    TestFrame frame(900, 600);
    auto* page = new CDlgPublish(frame.get());
    page->LoadOutputNames();
    bool finished = false;
    std::vector<std::string> statuses;
    DialogDriver driver([&](CDlgPublishRun* run) {
        if (!run->GetOkPage()->IsShown())
            return false;
        EXPECT_FALSE(run->GetButton(CDlgPublishRun::kCancel)->IsEnabled());
        EXPECT_TRUE(run->GetButton(wxID_OK)->IsEnabled());
        finished = true;
        Click(run, wxID_OK);
        return true;
    });
    page->OnPublishNow();
    ASSERT_TRUE(finished);
    for (const auto& call : ui.CallsOf("MessageBox"))
        ADD_FAILURE() << "message: " << call.text;

    const std::string swf = out + data->GetSwfName();
    const SwfTestFile file = ReadSwfForTest(ReadBytes(swf));
    EXPECT_EQ(file.tags.front().code, 69) << "network flag patched";
    EXPECT_EQ(file.tags.front().body.at(0) & 1, 1);
    const TimelineView view = ViewTags(file.tags);
    EXPECT_EQ(view.frames, 7);
    std::vector<Placement> first;
    for (const Placement& placement : view.placements)
        if (placement.frame == 1)
            first.push_back(placement);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].depth, 5010);
    EXPECT_EQ(view.tagCodesOfFrame(2), std::vector<int>{1});
    for (const auto& [name, depth] :
         std::vector<std::pair<std::string, int>>{{"ctrl_mc", 220}, {"decoration_mc", 5090}}) {
        const Placement* placement = Named(view, name);
        ASSERT_TRUE(placement) << name;
        EXPECT_EQ(placement->frame, 3) << name;
        EXPECT_EQ(placement->depth, depth) << name;
    }
    for (const char* name : {"thumbnail", "music_mc", "mc_0"})
        EXPECT_EQ(Named(view, name) ? Named(view, name)->frame : 0, 3) << name;
    EXPECT_EQ(Named(view, "mc_2") ? Named(view, "mc_2")->frame : 0, 5);
    const Placement* music = Named(view, "music_mc");
    ASSERT_TRUE(music);
    EXPECT_GE(view.spriteFrames.at(music->character), 3 * 25) << "the music's frames at 25 per second";
    std::string actions;
    for (const auto& [frameNumber, body] : view.actions)
        actions += body + '\n';
    for (const char* text :
         {"Say \"cheese\"", "Grüße aus Köln – 東京", "line one\nline \"two\"", "http://example.org/?q=\"x\"&y=1",
          "Our \"trip\" <2026> & more", "thumnail_width", "images\\0.jpg"})
        EXPECT_TRUE(Holds(actions, text)) << text;

    EXPECT_EQ(
        CommandOutput("ffprobe -v error -select_streams a -show_entries stream=codec_name -of csv=p=0 '" + swf + "'"),
        "mp3\n");
    const std::string html = out + data->GetHtmlName();
    EXPECT_EQ(CommandOutput("iconv -f UTF-8 -t UTF-8 '" + html + "' >/dev/null 2>&1 && echo ok"), "ok\n");
    std::ifstream in(html, std::ios::binary);
    const std::string pageText((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(Holds(pageText, "<title>Our &quot;trip&quot; &lt;2026&gt; &amp; more</title>")) << pageText;

    // A run that fails says why in one message and closes without its done page.
    const std::string blocked = root + "blocked/";
    fs::create_directories(blocked + data->GetSwfName() + "/taken");
    data->SetOutputFolder(blocked);
    page->LoadOutputNames();
    bool okShown = false;
    DialogDriver watch([&](CDlgPublishRun* run) {
        if (!run->GetOkPage()->IsShown())
            return false;
        okShown = true;
        Click(run, wxID_OK);
        return true;
    });
    page->OnPublishNow();
    watch.Stop();
    data->SetOutputFolder(out);
    page->LoadOutputNames();
    EXPECT_FALSE(okShown) << "a failed run showed the done page";
    const auto boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Holds(boxes[0].text, blocked + data->GetSwfName())) << boxes[0].text;
    EXPECT_EQ(boxes[0].style & UIServices::ICONERROR, unsigned(UIServices::ICONERROR));

    // The movie plays: photo 1 inside the theme's frame, then photo 2 after its show time.
    ASSERT_TRUE(fs::exists(std::string(std::getenv("VUVEDIZARAZIDE_DATA")) + "/theme/clips/157.swf"))
        << "the build ships the theme clips";
    ASSERT_EQ(VIPS_INIT("publish_basic_gui_tests"), 0);
    for (int photo = 1; photo <= 2; ++photo) {
        RuffleRunOptions options;
        options.timeoutSeconds = 60;
        options.untilTrace = "photo: " + std::to_string(photo) + " shown";
        options.screenshotPath = root + "photo" + std::to_string(photo) + ".png";
        const RuffleRunResult run = RunInRuffle(swf, options);
        ASSERT_TRUE(run.harnessOk) << run.output;
        EXPECT_EQ(run.status, "ok") << run.output;
        EXPECT_TRUE(run.errors.empty()) << run.output;
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(PhotoArea(run, x, y, w, h)) << run.output;
        EXPECT_TRUE(Holds(run.output, "photos 3 ")) << run.output;
        EXPECT_EQ(DominantPhotoColour(run.screenshot, x + w / 4, y + h / 4, w / 2, h / 2), photo - 1) << run.screenshot;
        // The band left of the photo, as tall as the photo: the decoration's hearts, red like
        // photo 1, drift over the frame and can fill a small corner of it, never this band.
        EXPECT_NE(DominantPhotoColour(run.screenshot, 0, y, std::max(1, x), h), photo - 1)
            << "the frame around the photo";
    }
}
