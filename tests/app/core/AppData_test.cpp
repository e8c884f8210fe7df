/*
 * Checks how CAppData loads, validates and saves its settings, and how it handles a project's
 * fields, photos and modified flag. The fixture points the XDG folders into a scratch folder, so a
 * test can write a settings file, construct a CAppData that reads it, and look at the result.
 * Saving is checked by constructing a second object after the first has saved. The language in use
 * is shared by the whole process, so the fixture sets it back to English after each test. The EXIF
 * tests run the vips and exiftool commands and fail where these are not installed.
 */
#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "platform/settings/RegistryStore.h"

#include "ScopedEnv.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Every XDG folder of the program points into one scratch folder.
class AppDataTest : public ::testing::Test {
protected:
    AppDataTest()
        : m_root(MakeScratchFolder("appdata")), m_config("XDG_CONFIG_HOME", m_root + "config"),
          m_cache("XDG_CACHE_HOME", m_root + "cache"), m_documents("XDG_DOCUMENTS_DIR", m_root + "docs")
    {
    }
    ~AppDataTest() override { SetLanguageIni("lang_eng.ini"); }

    std::string SettingsFile() const { return m_root + "config/Quenmark/VuvedIzarazide.ini"; }
    // Replaces the whole settings file. It has to run before the CAppData under test is
    // constructed, since that is when the file is read. Binary mode keeps the bytes as given,
    // which the damaged-file test relies on.
    void WriteSettings(const std::string& text) const
    {
        fs::create_directories(m_root + "config/Quenmark");
        std::ofstream(SettingsFile(), std::ios::binary) << text;
    }

    // Has to stay above the ScopedEnv members: members are initialised in the order of their
    // declaration, and the paths given to those are built from this one.
    std::string m_root;
    ScopedEnv m_config, m_cache, m_documents;
};

TEST_F(AppDataTest, FirstStartGivesDefaultsAndWritesNothingUntilSaved)
{
    CAppData data;
    EXPECT_EQ(data.GetOutputFolder(), m_root + "docs/VuvedIzarazide/output/");
    // The output and temporary folders exist after a first start, although nothing has been saved.
    EXPECT_TRUE(fs::is_directory(data.GetOutputFolder()));
    EXPECT_EQ(data.GetTempFolder(), m_root + "cache/Quenmark/VuvedIzarazide/temp/");
    EXPECT_TRUE(fs::is_directory(data.GetTempFolder()));
    EXPECT_EQ(data.GetJpegQuality(), 85);
    EXPECT_EQ(data.GetBitrate(), 112);
    EXPECT_EQ(data.GetSampleRate(), 44100);
    EXPECT_EQ(data.GetStereo(), 1);
    EXPECT_EQ(data.GetThemeMode(), 1);
    EXPECT_EQ(data.m_settings.languageIni, "lang_eng.ini");
    EXPECT_EQ(data.m_settings.languageAuto, 1);
    // Loading defaults must not leave a settings file behind; only SaveSettings writes one.
    EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(AppDataTest, SettingsRoundTrip)
{
    {
        // The inner scope ends this object before the second one is made, so the values checked
        // below can only have come through the file.
        CAppData data;
        data.SetJpegQuality(90);
        data.SetBitrate(128);
        data.SetSampleRate(22050);
        data.SetStereo(0);
        data.SetLastFolder(m_root + "pictures with spaces/");
        data.SetSplitExplorer(333);
        data.SetDefaultUrl("http://example.org/a?b=c&d");
        data.SetDefaultUrlTarget(2);
        // Differs from the start value 1, so the stored style and the mode in use after the next
        // start can be told apart at the end of the test.
        data.SetThemeMode(0);
        data.SetDecoration(7);
        // Given without a trailing slash on purpose: it is read back with one.
        data.SetOutputFolder(m_root + "out");
        data.m_settings.bAutoLoadExif = 1;
        data.m_settings.transitionArray = "1,5,9";
        // Choosing a language by hand also switches the automatic choice off, which is why
        // languageAuto is expected to be 0 below.
        data.SelectLanguage("lang_deu.ini");
        ASSERT_TRUE(data.SaveSettings());
    }
    CAppData data;
    EXPECT_EQ(data.GetJpegQuality(), 90);
    EXPECT_EQ(data.GetBitrate(), 128);
    EXPECT_EQ(data.GetSampleRate(), 22050);
    EXPECT_EQ(data.GetStereo(), 0);
    EXPECT_EQ(data.GetLastFolder(), m_root + "pictures with spaces/");
    EXPECT_EQ(data.GetSplitExplorer(), 333);
    EXPECT_EQ(data.GetDefaultUrl(), "http://example.org/a?b=c&d");
    EXPECT_EQ(data.GetDefaultUrlTarget(), 2);
    EXPECT_EQ(data.GetDecoration(), 7);
    EXPECT_EQ(data.GetOutputFolder(), m_root + "out/");
    EXPECT_EQ(data.m_settings.bAutoLoadExif, 1);
    EXPECT_EQ(data.m_settings.transitionArray, "1,5,9");
    EXPECT_EQ(data.m_settings.languageIni, "lang_deu.ini");
    EXPECT_EQ(data.m_settings.languageAuto, 0);
    // The text is "Zufällig" in UTF-8, where the ä takes the two bytes C3 A4. It shows that
    // loading the settings also switched the language, beyond storing the file name.
    EXPECT_EQ(LoadLangString(57527), "Zuf\xC3\xA4llig") << "the stored language is in use";
    EXPECT_EQ(data.m_settings.ThemeStyle, 0) << "the style in use at exit is stored";
    EXPECT_EQ(data.GetThemeMode(), 1) << "every start uses template themes";
}

// A folder the user chose becomes the setting for the next start only when it is absolute and
// could be made: a relative one would name another place when the program starts elsewhere.
TEST_F(AppDataTest, OnlyFoldersThatCouldBeMadeBecomeSettings)
{
    const std::string cwd = MakeScratchFolder("appdata_cwd");
    const fs::path previous = fs::current_path();
    // The working folder is an empty scratch folder, so a relative path that was wrongly created
    // would show up in it.
    fs::current_path(cwd);
    {
        CAppData data;
        EXPECT_TRUE(data.SetOutputFolder(m_root + "chosen out"));
        EXPECT_TRUE(data.SetTempFolder(m_root + "chosen temp/"));
        EXPECT_TRUE(fs::is_directory(m_root + "chosen out"));
        // One path for each reason to refuse: "relout" is relative, and the other is absolute but
        // cannot be made, because /proc accepts no new folders.
        for (const std::string& bad : {std::string("relout"), std::string("/proc/no such/")}) {
            SCOPED_TRACE(bad);
            EXPECT_FALSE(data.SetOutputFolder(bad));
            EXPECT_FALSE(data.SetTempFolder(bad));
        }
        // A project's folder is the project's, never a setting.
        EXPECT_TRUE(data.SetOutputFolder(m_root + "project out/", false));
        ASSERT_TRUE(data.SaveSettings());
    }
    EXPECT_TRUE(fs::is_empty(cwd)) << "nothing was made where the program runs";
    fs::current_path(previous);
    CAppData data;
    EXPECT_EQ(data.GetOutputFolder(), m_root + "chosen out/");
    EXPECT_EQ(data.GetTempFolder(), m_root + "chosen temp/");
}

TEST_F(AppDataTest, BadStoredValuesStartAsDefaults)
{
    // Each value is wrong in its own way: out of range (49, -5, 7, 9), too large for a 32-bit int
    // (99999999999 and 4000000000), no number at all, a relative folder, digits followed by
    // letters, or empty. One bad value must not affect the others, and each falls back to its own
    // default.
    WriteSettings("JPEGQuality=49\nBitrate=-5\nSampleRate=99999999999\nStereo=7\n"
                  "SplitPhotoStep=garbage\nSplitExplorer=4000000000\nDecoration=4000000000\n"
                  "DefaultURLTarget=9\nOutputFolder=relative/out\nUseTitle=12abc\n"
                  "languageAuto=\n");
    CAppData data;
    EXPECT_EQ(data.GetJpegQuality(), 85);
    EXPECT_EQ(data.GetBitrate(), 112);
    EXPECT_EQ(data.GetSampleRate(), 44100);
    EXPECT_EQ(data.GetStereo(), 1);
    EXPECT_EQ(data.GetSplitPhotoStep(), 320);
    EXPECT_EQ(data.GetSplitExplorer(), 180);
    EXPECT_EQ(data.GetDecoration(), 0);
    EXPECT_EQ(data.GetDefaultUrlTarget(), 0);
    EXPECT_EQ(data.GetOutputFolder(), m_root + "docs/VuvedIzarazide/output/");
    // "12abc" is refused as a whole and not read as 12.
    EXPECT_EQ(data.GetUseTitle(), 1);
    EXPECT_EQ(data.m_settings.languageAuto, 1);

    // The other side of the quality range: 49 is too low and 101 too high. It needs a second file
    // because the first already holds this key.
    WriteSettings("JPEGQuality=101\n");
    EXPECT_EQ(CAppData().GetJpegQuality(), 85);
}

TEST_F(AppDataTest, CorruptSettingsFileGivesDefaults)
{
    // The bytes look random but are the same in each run, so a failure can be repeated. At i = 40
    // the sum is 280 + 3 = 283, which the mask reduces to 27. The first byte is a zero, so the
    // text also has to survive embedded zeros.
    std::string garbage(8192, '\0');
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7 + i / 13) & 0xFF);
    WriteSettings(garbage);
    CAppData data;
    EXPECT_EQ(data.GetJpegQuality(), 85);
    EXPECT_EQ(data.GetBitrate(), 112);
    EXPECT_EQ(data.m_settings.languageIni, "lang_eng.ini");
    EXPECT_TRUE(data.SaveSettings()) << "a damaged file is replaced on save";
    // A fresh object reads the file that was just saved over the damaged one.
    EXPECT_EQ(CAppData().GetJpegQuality(), 85);
}

TEST_F(AppDataTest, FailedSaveIsReported)
{
    // Constructed before the obstacle is put in place, so that only the save meets it.
    CAppData data;
    fs::create_directories(m_root + "config");
    // A plain file now has the name of the settings folder, so the folder cannot be created and
    // the save has to fail.
    std::ofstream(m_root + "config/Quenmark") << "a file where the folder should be";
    // Has to exist before the save, because it records the message box that the save is expected
    // to show.
    FakeUIServices ui;
    EXPECT_FALSE(data.SaveSettings());
    const auto boxes = ui.CallsOf("MessageBox");
    // One failed save gives one message; ASSERT protects the access to boxes[0] below.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Save project settings error!");
}

TEST_F(AppDataTest, SplitPositionsFollowTheScreenOnlyWhenNotStored)
{
    struct {
        // The 1280 x 1024 screen gets wider panes, while 800 x 600 gets the same positions as 1024
        // x 768.
        int width, height, photo, explorer, transition;
    } cases[] = {{1024, 768, 320, 180, 600}, {1280, 1024, 480, 260, 800}, {800, 600, 320, 180, 600}};
    for (const auto& c : cases) {
        // A new object for each screen, so that no position carries over from the previous size.
        CAppData data;
        data.ApplyScreenSize(c.width, c.height);
        EXPECT_EQ(data.GetSplitPhotoStep(), c.photo) << c.width;
        EXPECT_EQ(data.GetSplitExplorer(), c.explorer) << c.width;
        EXPECT_EQ(data.GetSplitTransition(), c.transition) << c.width;
    }
    // With one position stored, only that one stays put: the explorer keeps 222 while the photo
    // step still follows the screen to 480.
    WriteSettings("SplitExplorer=222\n");
    CAppData data;
    data.ApplyScreenSize(1280, 1024);
    EXPECT_EQ(data.GetSplitExplorer(), 222);
    EXPECT_EQ(data.GetSplitPhotoStep(), 480);
}

TEST_F(AppDataTest, ProjectFieldRules)
{
    CAppData data;
    // A quality outside the range is not taken over, so the value is still the default of 85.
    data.SetJpegQuality(120);
    EXPECT_EQ(data.GetJpegQuality(), 85);

    struct {
        int in, out;
    } styles[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {-1, 1}, {-2, 0}, {INT32_MIN, 0}, {INT32_MAX, 1}};
    for (const auto& c : styles) {
        data.SetThemeMode(c.in);
        EXPECT_EQ(data.GetThemeMode(), c.out) << c.in;
    }
    struct {
        int in, theme, decoration;
    } ids[] = {{0, 0, 0}, {56, 56, 1}, {57, 0, 2}, {-1, 56, -1}, {-58, 56, 8}, {INT32_MIN, 16, 9}};
    for (const auto& c : ids) {
        data.SetThemeId(c.in);
        data.SetDecorationId(c.in);
        EXPECT_EQ(data.GetThemeId(), c.theme) << c.in;
        EXPECT_EQ(data.GetDecorationId(), c.decoration) << c.in;
    }

    // The first title of a project also names its files, in lower case. The next title, "Trip",
    // leaves those names alone, and after ResetProject a title can name them again.
    data.SetTitle("Holiday");
    EXPECT_EQ(data.GetSwfName(), "holiday.swf");
    EXPECT_EQ(data.GetHtmlName(), "holiday.html");
    data.SetTitle("Trip");
    EXPECT_EQ(data.GetSwfName(), "holiday.swf");
    data.ResetProject();
    // This title loses its space and gives "myalbum". Unlike "holiday", that name does not stick:
    // the next title replaces it without a reset in between.
    data.SetTitle("my ALBUM");
    EXPECT_EQ(data.GetSwfName(), "myalbum.swf");
    EXPECT_EQ(data.GetTitle(), "my ALBUM");
    data.SetTitle("AC/DC: Live \\ \"Loud\" <2020>?*|");
    EXPECT_EQ(data.GetSwfName(), "ac-dc- live - -loud- -2020----.swf") << "a title is no folder path";
    EXPECT_EQ(data.GetHtmlName(), "ac-dc- live - -loud- -2020----.html");
    EXPECT_EQ(data.GetTitle(), "AC/DC: Live \\ \"Loud\" <2020>?*|");
    data.ResetProject();

    // The colon shows that the replacement of characters applies to the album's name only, not to
    // the folder the user chose.
    data.SetOutputFolder(m_root + "o:x");
    struct {
        const char* html;
        const char* swf;
        const char* base;
    } names[] = {{"a.b.html", "x.swf", "a.b"},
                 {"index", "movie.swf", "movie"},
                 {"we?ird|name.html", "x.swf", "we-ird-name"},
                 {"../up.html", "x.swf", "..-up"},
                 {"...html", "x.swf", "-"}};
    for (const auto& c : names) {
        data.SetHtmlName(c.html);
        data.SetSwfName(c.swf);
        EXPECT_EQ(data.GetAlbumOutputFolder(), m_root + "o:x/" + c.base) << c.html;
    }
    // Neither name has an extension now, so a time stamp of 12 characters takes their place. Only
    // its length can be checked, as its value changes with the clock.
    data.SetHtmlName("index");
    data.SetSwfName("movie");
    EXPECT_EQ(data.GetAlbumOutputFolder().size(), (m_root + "o:x/").size() + 12) << "a time stamp";
}

TEST_F(AppDataTest, PhotosAndDurations)
{
    CAppData data;
    EXPECT_EQ(data.GetPhotoCount(), 0);
    data.AddPhoto(data.CreatePhotoNode("/x.jpg")); // no list yet: nothing happens
    ASSERT_EQ(data.NewProject(), 1);
    const auto& names = data.GetImageObj()->GetTransitionNameArray();
    // The positions count as well as the names, so the first, the last and one in between are
    // checked.
    ASSERT_EQ(names.size(), 68u);
    EXPECT_EQ(names[0], "Random");
    EXPECT_EQ(names[52], "No Transition");
    EXPECT_EQ(names[67], "5 blocks expansion");

    // The first number is the transition and the second the show time, here 3 and 5.
    data.SetDurations(3, 5);
    for (int i = 0; i < 3; ++i)
        data.AddPhoto(data.CreatePhotoNode("/p/" + std::to_string(i) + ".jpg"));
    _PHOTO_LIST_NODE* node = nullptr;
    ASSERT_GE(data.GetImageObj()->GetNodeData(1, node), 0);
    node->show_duration = 10;
    // A negative value stands for the album's duration just as 0 does.
    node->transition_duration = -4;
    int transition = 0, show = 0;
    data.GetEffectiveDurations(*node, transition, show);
    EXPECT_EQ(show, 10);
    EXPECT_EQ(transition, 3) << "0 or less is the album's value";
    // A frame rate of 0 is not kept: it reads back as 25 below.
    data.SetFrameRate(0);
    // Transition plus show time for each photo: 3 + 5, then 3 + 10 for the photo with its own show
    // time, then 3 + 5, which makes 29.
    EXPECT_EQ(data.GetTotalDuration(), 8 + 13 + 8);
    EXPECT_EQ(data.GetFrameRate(), 25);
    // The records keep "Default": a later album change still reaches them.
    EXPECT_EQ(node->transition_duration, -4);
    ASSERT_GE(data.GetImageObj()->GetNodeData(0, node), 0);
    EXPECT_EQ(node->show_duration, 0);
    data.SetDurations(1, 4);
    // Only the inherited parts change: 1 + 4, 1 + 10 and 1 + 4, which makes 21.
    EXPECT_EQ(data.GetTotalDuration(), 5 + 11 + 5);

    // The removed photo is handed to the caller, and the ones behind it move up by one. An index
    // past the end gives null.
    PhotoNodePtr removed = data.RemovePhotoAt(0);
    ASSERT_TRUE(removed);
    EXPECT_EQ(data.GetPhotoCount(), 2);
    EXPECT_EQ(data.RemovePhotoAt(5), nullptr);

    ASSERT_GE(data.GetImageObj()->GetNodeData(0, node), 0);
    // Written in capitals, this link is still taken for a default one and replaced by the new
    // default, while the link of the second photo is the user's own and stays.
    node->link = "HTTP://WWW.QUENMARK.COM/";
    ASSERT_GE(data.GetImageObj()->GetNodeData(1, node), 0);
    node->link = "http://mine.example/";
    data.SetDefaultUrl("http://new.example/");
    ASSERT_GE(data.GetImageObj()->GetNodeData(0, node), 0);
    EXPECT_EQ(node->link, "http://new.example/");
    ASSERT_GE(data.GetImageObj()->GetNodeData(1, node), 0);
    EXPECT_EQ(node->link, "http://mine.example/");
    data.FreePhotoList();
    // Without a list there is no image object either, so callers have to expect null here.
    EXPECT_EQ(data.GetImageObj(), nullptr);
}

TEST_F(AppDataTest, CreatePhotoNodeLimitsAndDefaults)
{
    CAppData data;
    // Colour, frame rate and link are set on the project first, because a new photo node takes its
    // start values from there.
    data.SetBackgroundColor(0x123456);
    data.SetFrameRate(12);
    std::string longUrl = "http://example.org/";
    while (longUrl.size() < 300)
        longUrl += "\xC3\xA9";
    data.SetDefaultUrl(longUrl);

    std::string longName;
    // 150 characters of three bytes make 450 bytes. The title keeps 300 of them, which is 100
    // whole characters, so no character is cut in half.
    for (int i = 0; i < 150; ++i)
        longName += "\xE2\x82\xAC"; // three bytes each
    std::string deepPath = "/";
    while (deepPath.size() < 400)
        deepPath += "folder/";
    struct {
        std::string path, title;
    } cases[] = {
        {"/pics/beach.day.jpg", "beach.day"},
        {"/pics/.hidden", ".hidden"},
        {"/pics/noext", "noext"},
        {"/pics/caf\xE9.jpg", "caf\xC3\xA9"},
        {"/pics/" + longName + ".jpg", longName.substr(0, 300)},
        {deepPath + "x.jpg", "x"},
    };
    for (const auto& c : cases) {
        PhotoNodePtr node = data.CreatePhotoNode(c.path);
        EXPECT_EQ(node->path, c.path) << "a photo path is never cut";
        EXPECT_EQ(node->title, c.title);
        EXPECT_EQ(node->link, longUrl.substr(0, 19 + 236 * 2));
        EXPECT_EQ(node->background_color, 0x123456u);
        EXPECT_EQ(node->frame_rate, 12);
        EXPECT_EQ(node->image_width, 480);
        EXPECT_EQ(node->image_height, 360);
        EXPECT_EQ(node->library_word, 1);
        EXPECT_EQ(node->description, "");
    }
}

TEST_F(AppDataTest, ExifDescriptionOnlyWhenAskedAndPresent)
{
    const std::string folder = m_root + "photos/";
    fs::create_directories(folder);
    const std::string plain = folder + "plain.jpg";
    const std::string tagged = folder + "tagged.jpg";
    // Makes a black picture of 16 x 12 pixels without metadata. ASSERT stops the test here if the
    // command fails, since the checks below need the file.
    ASSERT_EQ(std::system(("vips black '" + plain + "[strip]' 16 12 2>/dev/null").c_str()), 0);
    fs::copy_file(plain, tagged);
    ASSERT_EQ(std::system(("exiftool -q -overwrite_original -Make=Kamera -Model=K1 "
                           "-ExposureTime=0.004 -FNumber=2.8 '" +
                           tagged + "'")
                              .c_str()),
              0);
    // Has the name of a picture but holds plain text, so reading its EXIF data has to fail without
    // harm.
    std::ofstream(folder + "text.jpg") << "not a picture";

    CAppData data;
    EXPECT_EQ(data.CreatePhotoNode(tagged)->description, "") << "bAutoLoadExif is off";
    data.m_settings.bAutoLoadExif = 1;
    // No EXIF block, no picture and no file at all: each gives an empty description, not an error.
    for (const std::string& path : {plain, folder + "text.jpg", folder + "missing.jpg"})
        EXPECT_EQ(data.CreatePhotoNode(path)->description, "") << path;
    const std::string description = data.CreatePhotoNode(tagged)->description;
    // Searches for parts of the text, so that further lines in the description do not break the
    // test. The exposure of 0.004 s is shown as a fraction too, 1 / 0.004 = 250.
    EXPECT_NE(description.find("Camera maker : Kamera\nCamera model : K1\n"), std::string::npos) << description;
    EXPECT_NE(description.find("Exposure time: 0.004 s  (1/250)\n"), std::string::npos);
    EXPECT_NE(description.find("Aperture     : f/2.8\n"), std::string::npos);
}

TEST_F(AppDataTest, ExifOrientationSeedsTheRotationOfANewPhoto)
{
    const std::string folder = m_root + "turned/";
    fs::create_directories(folder);
    const std::string plain = folder + "plain.jpg";
    ASSERT_EQ(std::system(("vips black '" + plain + "[strip]' 16 12 2>/dev/null").c_str()), 0);
    // Orientation by rotation: 3 upside down, 6 camera turned right, 8 turned left; the
    // mirrored ones (2, 4, 5, 7) keep the turn of their rotation part.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 0}, {3, 180}, {4, 180}, {5, 270}, {6, 90}, {7, 90}, {8, 270}};
    CAppData data;
    for (const auto& [orientation, rotation] : cases) {
        const std::string path = folder + "o" + std::to_string(orientation) + ".jpg";
        // Each case starts from a fresh copy of the untagged picture, so no orientation is left
        // over from the case before.
        fs::copy_file(plain, path, fs::copy_options::overwrite_existing);
        // With -n exiftool takes the orientation as a number and not as a phrase.
        ASSERT_EQ(std::system(("exiftool -q -overwrite_original -n -Orientation=" + std::to_string(orientation) + " '" +
                               path + "'")
                                  .c_str()),
                  0);
        EXPECT_EQ(data.CreatePhotoNode(path)->rotate_angle, rotation) << "orientation " << orientation;
    }
    EXPECT_EQ(data.CreatePhotoNode(plain)->rotate_angle, 0) << "no EXIF block";
}

} // namespace

// Every value the project file holds marks the project modified when a setter changes it, and
// only then; a new project starts unmodified.
TEST_F(AppDataTest, ChangesToProjectValuesMarkTheProjectModified)
{
    CAppData data;
    ASSERT_EQ(data.NewProject(), 1);
    const std::string folder = m_root + "folders/";
    // One step further, wrapped at the count, gives a value that is valid and differs from the
    // present one, so the setter has a real change to report.
    const int themeId = (data.GetThemeId() + 1) % kBasicThemeCount;
    const int decorationId = (data.GetDecorationId() + 1) % kDecorationCount;
    const int themeMode = data.GetThemeMode() == 0 ? 1 : 0;
    // The order of the list matters: the entry that removes a photo needs the one added just
    // before it.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"movie size", [&] { data.SetMovieSize(800, 600); }},
        {"frame rate", [&] { data.SetFrameRate(30); }},
        {"durations", [&] { data.SetDurations(4, 6); }},
        {"background", [&] { data.SetBackgroundColor(0x123456); }},
        {"title", [&] { data.SetTitle("Harbour"); }},
        {"swf name", [&] { data.SetSwfName("a.swf"); }},
        {"html name", [&] { data.SetHtmlName("a.html"); }},
        {"xml name", [&] { data.SetXmlName("a.xml"); }},
        {"theme id", [&] { data.SetThemeId(themeId); }},
        {"decoration id", [&] { data.SetDecorationId(decorationId); }},
        {"theme mode", [&] { data.SetThemeMode(themeMode); }},
        {"template", [&] { data.SetThemeXmlFile("other.xml"); }},
        {"template path", [&] { data.SetThemeXmlPath("template\\other"); }},
        {"preset", [&] { data.SetPresetXmlFile("other.xml"); }},
        {"preset path", [&] { data.SetPresetXmlPath("template\\other"); }},
        {"url target", [&] { data.SetDefaultUrlTarget(3); }},
        {"music", [&] { data.SetMusicList({"/m/song.mp3"}); }},
        {"temp folder", [&] { data.SetTempFolder(folder + "temp"); }},
        {"output folder", [&] { data.SetOutputFolder(folder + "out"); }},
        {"photo added", [&] { data.AddPhoto(data.CreatePhotoNode("/p/a.jpg")); }},
        {"photo removed", [&] { data.RemovePhotoAt(0); }},
        {"default link given to photos",
         [&] {
             data.AddPhoto(data.CreatePhotoNode("/p/b.jpg"));
             // Adding the photo has already marked the project, so the flag is cleared here. What
             // is left to see is the mark set by the new default link reaching that photo.
             data.SetModified(0);
             data.SetDefaultUrl("https://example.org");
         }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        data.SetModified(0);
        edit();
        EXPECT_EQ(data.IsModified(), 1);
        // The same value again is no change.
        data.SetModified(0);
        // These three are not repeated, because each run works on the photo list anew and would be
        // a real change.
        if (std::string(name) != "photo added" && std::string(name) != "photo removed" &&
            std::string(name) != "default link given to photos")
            edit();
        // The folder edits pass paths without a trailing slash, so this holds only if the new path
        // is normalised before it is compared with the stored one.
        EXPECT_EQ(data.IsModified(), 0);
    }
    // Folders are normalised where they are set, once.
    EXPECT_EQ(data.GetTempFolder(), folder + "temp/");
    // Settings that are no part of the project change nothing.
    data.SetJpegQuality(60);
    data.SetBitrate(64);
    data.SetLastFolder("/somewhere/");
    EXPECT_EQ(data.IsModified(), 0);
    // Marks the project as modified first, so that the check below shows NewProject clearing the
    // flag.
    data.SetTitle("Other");
    ASSERT_EQ(data.NewProject(), 1);
    EXPECT_EQ(data.IsModified(), 0) << "a new project has nothing to save";
}
