/*
 * Publishes small albums through the real set-up and worker thread, then reads the written movie
 * and page back. A scratch world, built once, supplies marker clips, three photos and a tone; the
 * fixture starts a new project with its own folders for each test. Publish hands the movie from
 * SetUpBasicMovie to the thread and joins it, and the tests compare outcome, posted messages, log
 * and movie tags. The world is shared, so a test that moves one of its clips has to put it back.
 */
#include "publish/core/SwfTimelineView.h"

#include "../../photos/explorer/FakeShareBrowser.h"
#include "support/CommandOutput.h"
#include "swf/writer/SwfTestReader.h"

#include "app/core/AppData.h"
#include "media/audio/AudioMessages.h"
#include "platform/core/Event.h"
#include "platform/core/JobReporter.h"
#include "platform/core/Messages.h"
#include "platform/core/RecordingMessageTarget.h"
#include "photos/explorer/NetworkPhotoCopy.h"
#include "platform/imaging/VipsStartup.h"
#include "publish/core/BasicMovie.h"
#include "publish/core/BasicMoviePage.h"
#include "publish/core/BasicMovieText.h"
#include "publish/core/BasicPublishThread.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "swf/writer/SWFAction.h"
#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFMovieClip.h"
#include "theme/step/BasicThemeTables.h"

#include <gtest/gtest.h>

#include <vips/vips8>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Missing parent folders are made on the way. Writing to path + "/taken" therefore leaves a folder
// at path, which the failure test uses to block a file.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, so a missing file shows up in the checks
    // on its content.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// A tiny clip that names itself in a string constant, so a test can tell which clip went in.
void WriteMarkerClip(const std::string& path, int number)
{
    SWFMovie movie;
    // The size and the single frame only make the clip a complete movie; the tests look for the
    // string "clip N" in the sprite made from it.
    movie.SetDimension(100, 100);
    SWFAction action;
    std::string error;
    ASSERT_TRUE(SWFAction::Compile("var marker = \"clip " + std::to_string(number) + "\";", action, error)) << error;
    movie.Add(action);
    movie.NextFrame();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(movie.SaveToBuffer(bytes, error)) << error;
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

// Seconds of a 440 Hz tone, 16-bit stereo WAV.
void WriteWav(const std::string& path, int seconds, int rate)
{
    const int frames = rate * seconds;
    std::string data;
    for (int i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        // Both channels get the same sample, low byte first as WAV wants it.
        for (int channel = 0; channel < 2; ++channel) {
            data += char(sample & 0xFF);
            data += char((sample >> 8) & 0xFF);
        }
    }
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // 36 counts the header bytes after the size field: 4 for "WAVE", 24 for the format chunk, 8
    // for the data chunk's head. One frame is two channels of two bytes, so three seconds at 48000
    // make 576000 data bytes.
    WriteBytes(path, "RIFF" + u32(36 + std::uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2) +
                         u32(rate) + u32(rate * 4) + u16(4) + u16(16) + "data" + u32(std::uint32_t(data.size())) +
                         data);
}

// One program-wide scratch world: data folder with marker clips and the language files, photos
// and music.
struct World {
    std::string root, data, photos, music;
    // Points home, settings, cache, documents and program data into the scratch folder, so the
    // runs leave the user's own files alone.
    World()
    {
        root = MakeScratchFolder("basic-publish");
        data = root + "data/";
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root + "cache").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (root + "Documents").c_str(), 1);
        // Read before the variable is pointed at the scratch data below; the language files are
        // linked from the place it named until then.
        const char* shipped = std::getenv("VUVEDIZARAZIDE_DATA");
        fs::create_directories(data);
        if (shipped && fs::exists(std::string(shipped) + "/qxw_lang"))
            fs::create_directory_symlink(std::string(shipped) + "/qxw_lang", data + "qxw_lang");
        setenv("VUVEDIZARAZIDE_DATA", data.c_str(), 1);
        // Set-up cannot do without clip 239, as AMissingClipIsNamed shows.
        for (int number : {165, 239})
            WriteMarkerClip(data + "theme/clips/" + std::to_string(number) + ".swf", number);
        for (const BasicThemeRecord& row : kBasicThemeRecords)
            WriteMarkerClip(data + "theme/clips/" + std::to_string(row.frameClip) + ".swf", row.frameClip);
        // A clip number of 0 marks a row without decoration, so there is no file to write.
        for (const DecorationRecord& row : kDecorationRecords)
            if (row.decorateClip)
                WriteMarkerClip(data + "theme/clips/" + std::to_string(row.decorateClip) + ".swf", row.decorateClip);
        WriteBytes(data + "web/ruffle/ruffle.js", "player script");
        WriteBytes(data + "web/ruffle/core.wasm", "player code");
        photos = root + "photos/";
        fs::create_directories(photos);
        // The image library must be started before the first image is made.
        EnsureVipsStarted();
        for (int i = 1; i <= 3; ++i) {
            // linear adds a constant to each black band, and cast brings the result back to 8
            // bits. Sizes and reds differ: photo 1 is 350 wide with red 70, photo 3 is 450 wide
            // with red 210.
            vips::VImage image = vips::VImage::black(300 + 50 * i, 200, vips::VImage::option()->set("bands", 3))
                                     .linear({1, 1, 1}, {double(70 * i), 90, 160})
                                     .cast(VIPS_FORMAT_UCHAR);
            image.jpegsave((photos + "photo" + std::to_string(i) + ".jpg").c_str());
        }
        music = root + "music/tone.wav";
        // Three seconds is shorter than the shows below, so music has to be repeated to fill one.
        // The rate of 48000 also makes a conversion necessary, as the movie streams at 44100.
        WriteWav(music, 3, 48000);
    }
};

// Made on the first call and never deleted, so its files' paths and the environment hold for all
// tests in the program.
World& TheWorld()
{
    static World* world = new World; // before the application data is first made
    return *world;
}

bool Holds(const std::string& haystack, const std::string& needle)
{
    return haystack.find(needle) != std::string::npos;
}

// Sets the cancel event when the chosen message arrives, as a user pressing Cancel then would.
class CancellingTarget : public RecordingMessageTarget {
public:
    CancellingTarget(Event& cancel, unsigned trigger) : m_cancel(cancel), m_trigger(trigger) {}
    void PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        // The message is recorded first, so the one that triggers the cancel is in the list too.
        // The event is set within the poster's own call, before the worker can take its next step,
        // which makes the moment of the cancel repeatable.
        RecordingMessageTarget::PostMessage(message, wParam, lParam);
        if (message == m_trigger)
            m_cancel.Set();
    }

private:
    Event& m_cancel;
    unsigned m_trigger;
};

// Each test gets a project of three photos, 2 seconds of transition and 3 of show, at 25 frames
// per second and 320 x 240. Tests change single settings and then call Publish.
class BasicPublish : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheWorld();
        app = GetAppData();
        ASSERT_EQ(app->NewProject(), 1);
        for (int i = 1; i <= 3; ++i) {
            PhotoNodePtr node = app->CreatePhotoNode(TheWorld().photos + "photo" + std::to_string(i) + ".jpg");
            // The photos get the effects 11, 12 and 13, so their records differ.
            node->transition_effect = 10 + i;
            app->AddPhoto(std::move(node));
        }
        app->SetDurations(2, 3);
        app->SetFrameRate(25);
        app->SetMovieSize(320, 240);
        app->SetPhotoSize(320, 240);
        app->SetThemeId(0);
        app->SetDecorationId(0);
        app->SetThemeThumbnails(0);
        app->SetMusicList({});
        out = MakeScratchFolder("basic-out");
        app->SetOutputFolder(out);
        app->SetTempFolder(MakeScratchFolder("basic-temp"));
        app->SetSwfName("myalbum.swf");
        app->SetHtmlName("myalbum.html");
        // The application keeps pointers to the fixture's members. TearDown takes them back before
        // the members are destroyed.
        app->SetCancelEvent(&cancel);
        app->SetProgressTarget(&messages);
        // SetUp also runs again within EveryFailureEndsFailedWithAMessageNamingTheFile, so a
        // cancel left over must not carry into the next run.
        cancel.Reset();
    }
    void TearDown() override
    {
        app->SetCancelEvent(nullptr);
        app->SetProgressTarget(nullptr);
    }

    // Set-up and thread as the run dialog drives them; how the run ended. What it reported is
    // in log.
    JobOutcome Publish()
    {
        // Some tests publish more than once; the log then holds only the latest run.
        log.Clear();
        std::string error;
        std::unique_ptr<CBasicMovie> movie = SetUpBasicMovie(*app, error);
        EXPECT_TRUE(movie) << error;
        // ASSERT cannot be used in a function that returns a value, so the null movie is checked
        // by hand before the thread would take it.
        if (!movie)
            return JobOutcome::kFailed;
        CBasicPublishThread thread;
        // The thread takes over the movie but only borrows the log, which lives in the fixture.
        thread.Start(app, std::move(movie), &log);
        thread.Join();
        return thread.GetOutcome();
    }

    // Uses the name the project has now, so it also finds the movie of a test that renamed it.
    SwfTestFile Movie() const { return ReadSwfForTest(ReadBytes(out + app->GetSwfName())); }

    std::vector<unsigned> Steps(const RecordingMessageTarget& target) const
    {
        std::vector<unsigned> steps;
        // The encoder's and decoder's own messages are left out. What remains is the sequence of
        // publishing steps, which the tests can compare whole or by its last entry.
        for (const auto& m : target.Messages())
            if (m.message != WM_MP3ENCODE_PROGRESS && m.message != WM_MUSICLIST_DECODE_DONE &&
                m.message != WM_MP3ENCODE_LIMIT_REACHED)
                steps.push_back(m.message);
        return steps;
    }

    FakeUIServices ui;
    CAppData* app = nullptr;
    Event cancel;
    RecordingMessageTarget messages;
    JobLog log;
    std::string out;
};

} // namespace

TEST(BasicThemeTables, RowsAsBuiltIn)
{
    EXPECT_EQ(kBasicThemeRecords[0].frameClip, 157);
    EXPECT_EQ(kBasicThemeRecords[0].pageColour, 0xC2CECEu);
    EXPECT_EQ(kBasicThemeRecords[56].frameClip, 278);
    EXPECT_EQ(kBasicThemeRecords[56].pageColour, 0x000000u);
    // Two rows share a name but not a clip, so a theme cannot be told by its name; only the index
    // does that.
    EXPECT_STREQ(kBasicThemeRecords[21].name, kBasicThemeRecords[27].name);
    EXPECT_NE(kBasicThemeRecords[21].frameClip, kBasicThemeRecords[27].frameClip);
    EXPECT_EQ(kDecorationRecords[10].decorateClip, 383);
    EXPECT_DOUBLE_EQ(kDecorationRecords[1].alpha, 0.25);
    struct Case {
        int id, theme, decoration;
    };
    // Ids wrap round their tables of 57 themes and 11 decorations: 60 gives rows 3 and 5, and -58
    // gives 56 and 8. A decoration of -1 is the exception: it means row 0, where wrapping would
    // give 10.
    for (const Case& c : {Case{57, 0, 2}, Case{56, 56, 1}, Case{-1, 56, 0}, Case{60, 3, 5}, Case{-58, 56, 8},
                          Case{11, 11, 0}, Case{12, 12, 1}, Case{-12, 45, 10}}) {
        EXPECT_EQ(BasicThemeIndex(c.id), c.theme) << c.id;
        EXPECT_EQ(DecorationIndex(c.id), c.decoration) << c.id;
    }
}

TEST_F(BasicPublish, MovieSetUpFollowsTheProject)
{
    struct Case {
        int frameRate, themeId;
        bool music;
        int wantRate, wantClip;
    };
    // Each case joins several rules: rates of 0 and -3 fall back to 25, while 12 stays; theme 57
    // wraps to row 0 with clip 157, and 56 is the last row with clip 278.
    for (const Case& c : {Case{0, 57, false, 25, 157}, Case{-3, 56, true, 25, 278}, Case{12, 3, false, 12, 160}}) {
        app->SetFrameRate(c.frameRate);
        app->SetThemeId(c.themeId);
        // The vector's count is 1 or 0, so the list holds the tone or nothing.
        app->SetMusicList(std::vector<std::string>(c.music ? 1 : 0, TheWorld().music));
        app->SetTitle("Trip \"north\" – Köln");
        std::string error;
        std::unique_ptr<CBasicMovie> built = SetUpBasicMovie(*app, error);
        ASSERT_TRUE(built) << error;
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(built->movie.SaveToBuffer(bytes, error)) << error;
        const SwfTestFile file = ReadSwfForTest(bytes);
        EXPECT_EQ(file.frameRate, c.wantRate);
        const TimelineView view = ViewTags(file.tags);
        const Placement* control = Named(view, "ctrl_mc");
        ASSERT_TRUE(control);
        EXPECT_EQ(control->frame, 3);
        EXPECT_EQ(control->depth, 220);
        // The marker inside the sprite shows which theme's clip was really built in, not just that
        // some clip has the name.
        EXPECT_TRUE(Holds(view.spriteBodies.at(control->character), "clip " + std::to_string(c.wantClip)));
        std::string actions;
        for (const auto& [frame, body] : view.actions) {
            // The variables belong on frame 3, the frame that also places the control clip reading
            // them.
            EXPECT_EQ(frame, 3);
            actions += body;
        }
        EXPECT_TRUE(Holds(actions, "Trip \"north\" – Köln")) << "the title as one UTF-8 string";
        // The player and album variables are checked as script text, made from the same project
        // values, because the movie holds them only in compiled form.
        const std::string player = MakePlayerVariables(BasicPlayerOptions(*app));
        EXPECT_TRUE(Holds(player, c.music ? "_global.havemusic=1;" : "_global.havemusic=0;")) << player;
        const std::string album = MakeAlbumVariables(BasicAlbumValues(*app));
        EXPECT_TRUE(Holds(album, "_global.frame_rate=" + std::to_string(c.wantRate) + ";")) << album;
        // Frame 1: the loading screen at 5010 and the keyboard clip; frame 2 empty.
        std::vector<int> frameOneDepths;
        for (const Placement& placement : view.placements)
            if (placement.frame == 1)
                frameOneDepths.push_back(placement.depth);
        ASSERT_EQ(frameOneDepths.size(), 2u);
        EXPECT_EQ(frameOneDepths[0], 5010);
        // Tag 1 is SWF's ShowFrame. Frame 2 consists of nothing else, so it places nothing and
        // runs no script.
        EXPECT_EQ(view.tagCodesOfFrame(2), std::vector<int>{1});
    }
}

TEST_F(BasicPublish, PhotosOfALongShowKeepOffThePlayersDepths)
{
    // The control clip draws the show on root depths 4000..4099; a show of thousands of photos
    // must not place a photo there, where the player would replace or cover it.
    std::string error;
    std::unique_ptr<CBasicMovie> built = SetUpBasicMovie(*app, error);
    ASSERT_TRUE(built) << error;
    // One shared one-frame clip is enough: what counts here is the depth given to each placement,
    // not its picture.
    auto photo = std::make_shared<SWFMovieClip>();
    photo->NextFrame();
    // 5200 placements are enough to run past 4000..4099 and on beyond 5010 and 5090, so a plain
    // upward count would hit each reserved depth.
    for (int n = 0; n < 5200; ++n)
        ASSERT_TRUE(built->movie.Add(photo).IsValid()) << n;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(built->movie.SaveToBuffer(bytes, error)) << error;
    const TimelineView view = ViewTags(ReadSwfForTest(bytes).tags);
    std::map<int, int> atDepth;
    for (const Placement& placement : view.placements)
        ++atDepth[placement.depth];
    // 5200 photos, the control clip and the two placements of frame 1.
    EXPECT_EQ(view.placements.size(), 5203u);
    for (const auto& [depth, count] : atDepth) {
        EXPECT_EQ(count, 1) << "depth " << depth << " used twice";
        EXPECT_FALSE(depth >= 4000 && depth <= 4099) << "depth " << depth;
    }
    // No decoration is chosen in this project, so nothing else would occupy 5090 either; a photo
    // must still not take it.
    EXPECT_EQ(atDepth.count(5090), 0u) << "the decoration's depth stays free";
}

TEST_F(BasicPublish, AMissingClipIsNamed)
{
    const std::string clip = TheWorld().data + "theme/clips/239.swf";
    fs::rename(clip, clip + ".away");
    std::string error;
    // EXPECT and not ASSERT: the test must go on to rename the clip back, or the later tests would
    // lack it.
    EXPECT_FALSE(SetUpBasicMovie(*app, error));
    fs::rename(clip + ".away", clip);
    EXPECT_TRUE(Holds(error, "theme/clips/239.swf")) << error;
}

TEST_F(BasicPublish, ThreePhotosWithoutMusic)
{
    ASSERT_EQ(Publish(), JobOutcome::kDone) << log.GetErrorText();
    using V = std::vector<unsigned>;
    // Two image steps, one progress message for each of the three photos, then saving and done.
    // The list is compared whole, so an added or reordered message fails the test.
    EXPECT_EQ(Steps(messages), (V{WM_PUBLISH_IMAGE_STEP, WM_PUBLISH_IMAGE_STEP, WM_PUBLISH_PROGRESS,
                                  WM_PUBLISH_PROGRESS, WM_PUBLISH_PROGRESS, WM_PUBLISH_SAVING, WM_PUBLISH_DONE}));
    const auto all = messages.Messages();
    // The first image step carries the number of photos in lParam. Entry 4 is the last of the
    // three progress messages, and its wParam has counted up to 3.
    EXPECT_EQ(all[0].lParam, 3);
    EXPECT_EQ(all[4].wParam, 3u);
    const SwfTestFile file = Movie();
    // Two frames lead in, each photo has a frame of its own from frame 3 on, and two more follow:
    // 2 + 3 + 2.
    EXPECT_EQ(file.frameCount, 7);
    EXPECT_EQ(file.tags.front().code, 69) << "network flag patched in";
    // Tag 69 is SWF's FileAttributes, and the lowest bit of its first byte is the UseNetwork flag.
    EXPECT_EQ(file.tags.front().body.at(0) & 1, 1);
    const TimelineView view = ViewTags(file.tags);
    EXPECT_EQ(view.frames, 7);
    for (int n = 0; n < 3; ++n) {
        const Placement* photo = Named(view, "mc_" + std::to_string(n));
        ASSERT_TRUE(photo) << n;
        EXPECT_EQ(photo->frame, 3 + n);
    }
    EXPECT_FALSE(Named(view, "decoration_mc"));
    EXPECT_FALSE(Named(view, "thumbnail"));
    EXPECT_FALSE(Named(view, "music_mc"));
    // The resized pictures are work files of the run and must not stay behind in the temporary
    // folder.
    EXPECT_FALSE(fs::exists(app->GetTempFolder() + "resized_0000.jpg")) << "work files removed";
    EXPECT_TRUE(fs::exists(out + "myalbum.html"));
    EXPECT_TRUE(ui.Calls().empty());
}

// A photo added from a share nobody mounted is published from its copy, also once the share
// is gone.
TEST_F(BasicPublish, APhotoFromANetworkShareIsPublishedFromItsCopy)
{
    auto share = std::make_shared<FakeShare>(MakeScratchFolder("basic-share"));
    fs::copy_file(TheWorld().photos + "photo2.jpg", share->root + "harbour.jpg");
    std::string copy;
    {
        FakeNetworkScope network(share);
        // Import runs while the fake network exists. The scope then ends and the original is
        // deleted, so publishing can only succeed from the copy.
        CNetworkPhotoImporter importer(MakeScratchFolder("basic-share-copies"));
        copy = importer.Import("smb://NAS/photos/harbour.jpg");
    }
    ASSERT_FALSE(copy.empty());
    fs::remove(share->root + "harbour.jpg");
    PhotoNodePtr node = app->CreatePhotoNode(copy);
    // The title follows the file name on the share, without its extension.
    EXPECT_EQ(node->title, "harbour");
    app->AddPhoto(std::move(node));
    ASSERT_EQ(Publish(), JobOutcome::kDone) << log.GetErrorText();
    const SwfTestFile file = Movie();
    // Counts SWF's bitmap tags of any kind: 6, 21 and 35 hold JPEG data, 20 and 36 lossless data.
    // A comparison that holds adds 1.
    int images = 0;
    for (const auto& tag : file.tags)
        images += tag.code == 21 || tag.code == 35 || tag.code == 20 || tag.code == 36 || tag.code == 6;
    EXPECT_EQ(images, 4) << "one picture a photo";
    const TimelineView view = ViewTags(file.tags);
    // Names count from 0, so the fourth photo is mc_3.
    EXPECT_TRUE(Named(view, "mc_3"));
}

// Photos left at "Default" play the album's seconds; the records keep "Default", so the project
// is unchanged by publishing.
TEST_F(BasicPublish, DefaultDurationsPlayTheAlbumsSecondsAndStayDefault)
{
    _PHOTO_LIST_NODE* own = nullptr;
    // Only the middle photo gets times of its own; the others keep 0, which stands for "Default".
    ASSERT_GE(app->GetImageObj()->GetNodeData(1, own), 0);
    own->transition_duration = 5;
    own->show_duration = 7;
    // The flag is cleared after the edits, so if it is set at the end, publishing did it.
    app->SetModified(0);
    ASSERT_EQ(Publish(), JobOutcome::kDone) << log.GetErrorText();
    std::vector<std::string> bodies;
    for (const auto& [frame, body] : ViewTags(Movie().tags).actions)
        bodies.push_back(body);
    struct Line {
        const char* name;
        int photo, seconds;
    };
    // Photos 0 and 2 take the album's 2 and 3 seconds, photo 1 its own 5 and 7.
    for (const Line& line : {Line{"_global.trans", 0, 2}, Line{"_global.show", 0, 3}, Line{"_global.trans", 1, 5},
                             Line{"_global.show", 1, 7}, Line{"_global.trans", 2, 2}, Line{"_global.show", 2, 3}}) {
        // Each variable is its own action; find it compiled as the movie holds it.
        SWFAction expected;
        std::string error;
        ASSERT_TRUE(SWFAction::Compile(MakePhotoNumberVariable(line.name, line.photo, line.seconds), expected, error));
        const std::string bytes(expected.GetBytes().begin(), expected.GetBytes().end());
        EXPECT_NE(std::find(bodies.begin(), bodies.end(), bytes), bodies.end())
            << line.name << '_' << line.photo << " = " << line.seconds;
    }
    std::vector<int> stored;
    // Packs both durations into one number: 5 and 7 give 507, and a photo left at "Default" gives
    // 0.
    for (const PhotoNodePtr& photo : app->GetImageObj()->GetProjectPtrList())
        stored.push_back(photo->transition_duration * 100 + photo->show_duration);
    EXPECT_EQ(stored, (std::vector<int>{0, 507, 0}));
    EXPECT_EQ(app->IsModified(), 0);
}

TEST_F(BasicPublish, DecorationRows)
{
    struct Case {
        int id;
        int clip; // 0: none
    };
    // 11 wraps to row 0 and -1 means row 0, which has no clip. 12 wraps to row 1 with clip 184,
    // and 10 is the last row with clip 383.
    for (const Case& c : {Case{11, 0}, Case{12, 184}, Case{-1, 0}, Case{10, 383}}) {
        app->SetDecorationId(c.id);
        messages.Clear();
        ASSERT_EQ(Publish(), JobOutcome::kDone) << log.GetErrorText();
        const TimelineView view = ViewTags(Movie().tags);
        const Placement* decoration = Named(view, "decoration_mc");
        if (!c.clip) {
            EXPECT_FALSE(decoration) << c.id;
            continue;
        }
        ASSERT_TRUE(decoration) << c.id;
        EXPECT_EQ(decoration->depth, 5090);
        EXPECT_EQ(decoration->frame, 3);
        // The named clip is only a holder: the decoration sits one level further in. A sprite's
        // body starts with two bytes of id and two of frame count, so the inner tags begin at byte
        // 4.
        const std::string& holder = view.spriteBodies.at(decoration->character);
        const TimelineView inside =
            ViewTags(ReadTagsForTest(reinterpret_cast<const std::uint8_t*>(holder.data()) + 4, holder.size() - 4));
        ASSERT_EQ(inside.placements.size(), 1u);
        EXPECT_TRUE(Holds(view.spriteBodies.at(inside.placements[0].character), "clip " + std::to_string(c.clip)))
            << c.id;
    }
}

TEST_F(BasicPublish, UserTextsReachTheMovieAndThePageEscaped)
{
    CImageObj* photos = app->GetImageObj();
    _PHOTO_LIST_NODE* node = nullptr;
    ASSERT_GE(photos->GetNodeData(0, node), 0);
    // Quotes and a trailing backslash, the characters that could end or extend the string in the
    // script.
    node->title = "Say \"cheese\"\\";
    node->description = "line one\r\nline two – Grüße";
    node->link = "http://example.org/\"); getURL(\"javascript:evil\"); //";
    ASSERT_GE(photos->GetNodeData(1, node), 0);
    // The last character takes two bytes in UTF-8, so a title cut at some fixed length would lose
    // it or break it.
    node->title = std::string(300, 'x') + "ü";
    // The title contains one of the page's own placeholders. It must come out as typed, so text
    // already filled in may not be searched for placeholders again.
    app->SetTitle("<b>Tom & Jerry's \"album\"</b> _SWF_NAME");
    app->SetSwfName("it's \"ours\" #1.swf");
    app->SetHtmlName("myalbum.html");
    ASSERT_EQ(Publish(), JobOutcome::kDone) << log.GetErrorText();
    std::string actions;
    // The line break between bodies keeps a search from matching across two actions.
    for (const auto& [frame, body] : ViewTags(Movie().tags).actions)
        actions += body + '\n';
    EXPECT_TRUE(Holds(actions, "Say \"cheese\"\\"));
    EXPECT_TRUE(Holds(actions, "line one\nline two – Grüße"));
    EXPECT_TRUE(Holds(actions, "http://example.org/\"); getURL(\"javascript:evil\"); //"));
    // String constants end with a zero. In the whole link more characters follow these words, so
    // finding them with a zero right after would mean the link had been broken up.
    EXPECT_FALSE(Holds(actions, std::string("javascript:evil") + '\0')) << "the link stays one string";
    EXPECT_TRUE(Holds(actions, std::string(300, 'x') + "ü")) << "long titles whole";

    const std::string pagePath = out + "myalbum.html";
    const std::string page = ReadText(pagePath);
    EXPECT_TRUE(Holds(page, "<title>&lt;b&gt;Tom &amp; Jerry&#39;s &quot;album&quot;&lt;/b&gt; _SWF_NAME</title>"))
        << page;
    EXPECT_FALSE(Holds(page, "<b>Tom"));
    EXPECT_TRUE(Holds(page, "bgcolor=\"#C2CECE\""));
    // In the page the movie is named by a URL, so quotes, spaces and "#" are percent-encoded; a
    // bare "#" would cut the name off as a fragment.
    EXPECT_TRUE(Holds(page, "value=\"it%27s%20%22ours%22%20%231.swf\"")) << "the file name as a URL";
    EXPECT_TRUE(Holds(page, "src=\"it%27s%20%22ours%22%20%231.swf\""));
    // Browsers have no Flash plug-in: the page loads the player published beside it.
    EXPECT_TRUE(Holds(page, "<script src=\"ruffle/ruffle.js\"></script>\r\n</head>")) << page;
    EXPECT_EQ(ReadText(out + "ruffle/ruffle.js"), "player script");
    EXPECT_EQ(ReadText(out + "ruffle/core.wasm"), "player code");
    EXPECT_TRUE(Holds(page, "width=\"320\""));
    EXPECT_FALSE(Holds(page, "_SWF_WIDTH"));
    // iconv fails on invalid UTF-8, so "ok" is printed only for a well-formed page. xmllint must
    // print nothing, neither errors nor warnings.
    EXPECT_EQ(CommandOutput("iconv -f UTF-8 -t UTF-8 '" + pagePath + "' >/dev/null 2>&1 && echo ok"), "ok\n");
    EXPECT_EQ(CommandOutput("xmllint --html --noout '" + pagePath + "' 2>&1"), "");
}

TEST_F(BasicPublish, TruncatedMusicFillsTheShow)
{
    // Two photos of 3 + 2 seconds: a 10-second show, at 25 frames per second.
    app->RemovePhotoAt(2);
    app->SetMusicList({TheWorld().music});
    app->SetTruncateMusic(1);
    app->SetSampleRate(48000);
    ASSERT_EQ(Publish(), JobOutcome::kDone) << log.GetErrorText();
    const std::vector<unsigned> steps = Steps(messages);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), WM_PUBLISH_DONE);
    EXPECT_NE(std::find(steps.begin(), steps.end(), WM_PUBLISH_MUSIC_STEP), steps.end());
    // Steps leaves these messages out, so they are looked up in the full list: the encoder has to
    // report progress too.
    EXPECT_FALSE(messages.MessagesOf(WM_MP3ENCODE_PROGRESS).empty());
    const SwfTestFile file = Movie();
    const TimelineView view = ViewTags(file.tags);
    // Two lead-in frames, two photos and two frames at the end.
    EXPECT_EQ(view.frames, 6);
    const Placement* music = Named(view, "music_mc");
    ASSERT_TRUE(music);
    // The soundtrack clip is as long as the show, 10 seconds x 25 = 250 frames, although the tone
    // lasts only 3 seconds.
    EXPECT_EQ(view.spriteFrames.at(music->character), 250);
    const std::string probe =
        CommandOutput("ffprobe -v error -select_streams a -show_entries stream=codec_name,sample_rate -of csv=p=0 '" +
                   out + "myalbum.swf'");
    EXPECT_EQ(probe, "mp3,44100\n") << "a 48000 setting is streamed at 44100";
}

TEST_F(BasicPublish, MusicTooLongForTheFrameCounterIsRefused)
{
    app->SetMusicList({TheWorld().music});
    app->SetTruncateMusic(1);
    app->SetDurations(2, 3000); // 3 photos of 3002 seconds at 25 fps: far above 65535 frames
    app->SetFrameRate(25);
    // 3 x 3002 x 25 are 225150 frames, more than the 16-bit frame count of a SWF can hold. The run
    // has to fail with the limit in its message and must not write a movie.
    EXPECT_EQ(Publish(), JobOutcome::kFailed);
    EXPECT_EQ(Steps(messages).back(), WM_PUBLISH_STOPPED);
    EXPECT_TRUE(Holds(log.GetErrorText(), "65535")) << log.GetErrorText();
    EXPECT_FALSE(fs::exists(out + "myalbum.swf"));
}

TEST_F(BasicPublish, CancelDuringTheThumbnailStripStillSaves)
{
    // The cancel arrives with the first thumbnail message. Movie and page are still written and
    // only the outcome says stopped, unlike a cancel during the music, which leaves no movie.
    CancellingTarget target(cancel, WM_PUBLISH_THUMBNAIL_PROGRESS);
    app->SetProgressTarget(&target);
    app->SetThemeThumbnails(1);
    app->SetMusicList({TheWorld().music});
    EXPECT_EQ(Publish(), JobOutcome::kStopped);
    EXPECT_EQ(Steps(target).back(), WM_PUBLISH_STOPPED);
    EXPECT_TRUE(fs::exists(out + "myalbum.swf"));
    EXPECT_TRUE(fs::exists(out + "myalbum.html"));
    // A cancel is told apart from a failure by the outcome alone; both end with
    // WM_PUBLISH_STOPPED, and only a failure leaves log entries.
    EXPECT_TRUE(log.GetEntries().empty()) << "a cancel is no error: " << log.GetErrorText();
}

TEST_F(BasicPublish, CancelDuringTheMusicIsACancel)
{
    CancellingTarget target(cancel, WM_PUBLISH_MUSIC_STEP);
    app->SetProgressTarget(&target);
    // The music is there and readable, so an encoding error in the log could only come from
    // mistaking the cancelled encoder for a failed one.
    app->SetMusicList({TheWorld().music});
    EXPECT_EQ(Publish(), JobOutcome::kStopped);
    EXPECT_EQ(Steps(target).back(), WM_PUBLISH_STOPPED);
    EXPECT_TRUE(log.GetEntries().empty()) << "not the music-encoding error: " << log.GetErrorText();
    EXPECT_FALSE(fs::exists(out + "myalbum.swf"));
}

TEST_F(BasicPublish, MissingMusicFileIsTheMusicError)
{
    // The path is only stored here; the missing file is noticed when the run comes to encode it.
    app->SetMusicList({TheWorld().root + "music/gone.mp3"});
    EXPECT_EQ(Publish(), JobOutcome::kFailed);
    EXPECT_EQ(Steps(messages).back(), WM_PUBLISH_STOPPED);
    EXPECT_TRUE(Holds(log.GetErrorText(), "Error while encoding music file")) << log.GetErrorText();
    EXPECT_TRUE(ui.CallsOf("MessageBox").empty()) << "the worker showed a message box itself";
}

TEST_F(BasicPublish, ThumbnailStrip)
{
    app->SetThemeThumbnails(1);
    ASSERT_EQ(Publish(), JobOutcome::kDone) << log.GetErrorText();
    const TimelineView view = ViewTags(Movie().tags);
    const Placement* strip = Named(view, "thumbnail");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->frame, 3);
    // The strip is a sprite of its own, so its tags are read after the 4 bytes of id and frame
    // count.
    const TimelineView inside = ViewTags(
        ReadTagsForTest(reinterpret_cast<const std::uint8_t*>(view.spriteBodies.at(strip->character).data()) + 4,
                        view.spriteBodies.at(strip->character).size() - 4));
    for (int i = 1; i <= 3; ++i) {
        // Thumbnails are numbered from 1, unlike the mc_ clips, and the number is also the depth
        // inside the strip.
        const Placement* thumbnail = Named(inside, "thumbnail_" + std::to_string(i));
        ASSERT_TRUE(thumbnail) << i;
        EXPECT_EQ(thumbnail->depth, i);
    }
    EXPECT_EQ(messages.MessagesOf(WM_PUBLISH_THUMBNAIL_PROGRESS).size(), 3u);
}

TEST_F(BasicPublish, EveryFailureEndsFailedWithAMessageNamingTheFile)
{
    // Each case takes away one thing the run reads or blocks one file it writes (a folder with a
    // file in it stands in its place); the run ends failed, never done, its message names the
    // file, and a failure before the save leaves no movie.
    struct Case {
        const char* name;
        std::function<void(const std::string& out, const std::string& temp)> arrange;
        std::string named;
        bool movieSaved;
    };
    auto block = [](const std::string& path) { WriteBytes(path + "/taken", "x"); };
    // The photo is added behind the three good ones, so the run has started on real work before it
    // meets the bad one.
    auto addPhoto = [this](const std::string& path) { app->AddPhoto(app->CreatePhotoNode(path)); };
    const int decoration = 12;
    // Worked out through the tables as publishing does it: decoration 12 is row 1, whose clip is
    // 184.
    const std::string clip =
        "theme/clips/" + std::to_string(kDecorationRecords[DecorationIndex(decoration)].decorateClip) + ".swf";
    WriteBytes(TheWorld().root + "broken.jpg", "not a picture");
    WriteBytes(TheWorld().root + "a-file", "x");
    const Case cases[] = {
        {"movie", [&](auto& o, auto&) { block(o + "myalbum.swf"); }, "myalbum.swf", false},
        {"page", [&](auto& o, auto&) { block(o + "myalbum.html"); }, "myalbum.html", true},
        {"player copy", [&](auto& o, auto&) { WriteBytes(o + "ruffle", "a file"); }, "ruffle", true},
        {"shipped clip",
         [&](auto&, auto&) {
             // The decoration has to be chosen here, as SetUp leaves it at 0 and the clip moved
             // away below would not be missed.
             app->SetDecorationId(decoration);
             fs::rename(TheWorld().data + clip, TheWorld().data + clip + ".away");
         },
         clip, false},
        {"soundtrack",
         [&](auto&, auto& t) {
             // The music itself is fine; what is blocked is the encoded file the run wants to
             // write into the temporary folder.
             app->SetMusicList({TheWorld().music});
             block(t + "bkmusic.mp3");
         },
         "bkmusic.mp3", false},
        {"missing photo", [&](auto&, auto&) { addPhoto(TheWorld().root + "gone.jpg"); }, "gone.jpg", false},
        {"photo that is no picture", [&](auto&, auto&) { addPhoto(TheWorld().root + "broken.jpg"); }, "broken.jpg",
         false},
        {"resized photo", [&](auto&, auto& t) { block(t + "resized_0001.jpg"); }, "resized_0001.jpg", false},
        {"photo in the thumbnail strip",
         [&](auto&, auto&) {
             // With the strip switched on, the missing picture must still be reported by its name.
             app->SetThemeThumbnails(1);
             addPhoto(TheWorld().root + "gone.jpg");
         },
         "gone.jpg", false},
        {"thumbnail",
         [&](auto&, auto& t) {
             app->SetThemeThumbnails(1);
             // Blocks the second of three thumbnails, so the failure comes in the middle of the
             // strip.
             block(t + "thumbnail_0002.jpg");
         },
         "thumbnail_0002.jpg", false},
        {"output folder", [&](auto&, auto&) { app->SetOutputFolder(TheWorld().root + "a-file/out", false); },
         "a-file/out", false},
        {"temporary folder", [&](auto&, auto&) { app->SetTempFolder(TheWorld().root + "a-file/temp", false); },
         "a-file/temp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with the fixture's project and folders again, so photos, options and
        // folders changed by the case before do not add up.
        SetUp();
        c.arrange(app->GetOutputFolder(), app->GetTempFolder());
        // Asked for after arrange, because the output folder case changes the path.
        const std::string movie = app->GetOutputFolder() + "myalbum.swf";
        EXPECT_EQ(Publish(), JobOutcome::kFailed);
        // The moved clip returns before the first ASSERT can leave the loop; later cases and tests
        // need it.
        if (fs::exists(TheWorld().data + clip + ".away"))
            fs::rename(TheWorld().data + clip + ".away", TheWorld().data + clip);
        const std::vector<unsigned> steps = Steps(messages);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), WM_PUBLISH_STOPPED);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), WM_PUBLISH_DONE), 0);
        EXPECT_TRUE(Holds(log.GetErrorText(), c.named)) << log.GetErrorText();
        // A blocked movie leaves a folder under that name, so mere existence would say too much.
        // Only the page and player cases fail after the save and keep a movie.
        EXPECT_EQ(fs::is_regular_file(movie), c.movieSaved);
        EXPECT_TRUE(ui.CallsOf("MessageBox").empty()) << "the worker showed a message box itself";
        EXPECT_FALSE(fs::exists(app->GetTempFolder() + "resized_0000.jpg")) << "work files removed";
        // One recorder serves all cases; without this the next case's steps would still contain
        // these.
        messages.Clear();
    }
}

TEST(BasicPublishSound, SampleRatesSwfStreamsAllow)
{
    // SWF streams take 44100, 22050 and 11025 of these rates. A setting in between goes down to
    // the next of them, so 48000 gives 44100 and 32000 gives 22050; 8000 lies below all three and
    // is raised to 11025.
    for (auto [setting, rate] : std::vector<std::pair<int, int>>{
             {48000, 44100}, {44100, 44100}, {32000, 22050}, {22050, 22050}, {16000, 11025}, {8000, 11025}})
        EXPECT_EQ(SwfSoundSampleRate(setting), rate) << setting;
}
