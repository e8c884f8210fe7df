/*
 * Checks that CProjectFile writes a project to XML and restores it, with photos, music, options
 * and edited template values, and how it treats damaged, foreign or hand-edited files. The fixture
 * resets the shared application data and loads a template. Tests then fill that data, write it,
 * replace the state in memory and read the file back, so what they compare has to come from disk.
 * Others plant hand-written XML, or queue dialog answers to drive SaveProject through its saved,
 * cancelled and failed results.
 */
#include "TemplateWorld.h"

#include "app/core/AppData.h"
#include "project/ProjectFile.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "theme/model/ThemeTemplateItem_Category.h"
#include "theme/model/ThemeTemplateItem_Group.h"
#include "theme/model/ThemeTemplateManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Members are built in declaration order, so the template world exists before the manager is made
// and outlives it. The application data is not owned here, which is why SetUp has to bring it back
// to a new, unmodified project.
class ProjectFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = GetAppData();
        app->NewProject();
        app->SetModified(0);
        // Both folder names hold a blank, so paths with blanks run through every test that keeps
        // these folders.
        app->SetTempFolder(world.root + "temp dir/");
        app->SetOutputFolder(world.root + "out put/");
        manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
        ASSERT_EQ(manager.LoadCurrentTemplate(), 1);
    }

    // A handler may capture a test's local variables by reference. Removing it here keeps later
    // tests from calling into variables that no longer exist.
    void TearDown() override { CProjectFile::SetRecentFileHandler(nullptr); }

    // Looks the item up anew on each call, so tests hold no item pointer across a template or
    // project load.
    CThemeTemplateItem* Item(int group, int category, int item)
    {
        return manager.GetRoot().GetGroup(group)->GetCategory(category)->GetItem(item);
    }

    // Sets rotation and durations to fixed values after the node is created, replacing whatever
    // creation chose. The file at the path need not exist. The list takes over the node, so the
    // local pointer must not be used after the move.
    void AddPhoto(const std::string& path, const std::string& title, const std::string& description,
                  const std::string& link, int effect)
    {
        PhotoNodePtr node = app->CreatePhotoNode(path);
        node->title = title;
        node->description = description;
        node->link = link;
        node->transition_effect = effect;
        node->rotate_angle = 90;
        node->show_duration = 4;
        node->transition_duration = -1;
        app->AddPhoto(std::move(node));
    }

    // A project with every awkward kind of content.
    void MakeAwkwardProject()
    {
        app->SetStoredTitle("Trip <to> \"the\" coast & 'back'");
        app->SetBackgroundColor(0x00563412); // red 0x12, green 0x34, blue 0x56
        app->SetFrameRate(30);
        app->SetDurations(3, 7);
        app->SetMovieSize(800, 600);
        app->SetSwfName("trip.swf");
        app->SetHtmlName("trip page.html");
        app->SetDefaultUrlTarget(2);
        app->SetThemeXmlFile("tiny.xml");
        app->SetThemeXmlPath("template\\preset\\demo");
        app->SetPresetXmlFile("tiny.xml");
        app->SetPresetXmlPath("template\\preset\\demo");
        std::vector<std::string> music;
        // The music files have to exist on disk, because reading a project drops music entries
        // whose file is missing.
        for (const char* name : {"first song.mp3", "zweites Lied ü.mp3"}) {
            WriteFile(world.root + "music/" + name, "ID3");
            music.push_back(world.root + "music/" + name);
        }
        app->SetMusicList(music);
        // This title and the accented one are both 100 bytes long. BadContentGivesClearResults
        // shows a title of 150 letters cut to 100, so these two sit at the limit and must pass
        // uncut.
        const std::string longTitle(100, 'x');
        std::string accented;
        for (int i = 0; i < 50; ++i)
            accented += "é"; // 50 characters, 100 bytes
        // The description mixes CR LF, a bare line feed, quotes and a tab; reading is expected to
        // give back plain line feeds for both kinds of line end.
        AddPhoto(world.root + "my photos/beach day.jpg", "Beach <day> & \"sun\"",
                 "Line one\r\nLine two\nLine 'three'\ttabbed", "https://example.org/?a=1&b=2", 52);
        AddPhoto(world.root + "my photos/ünïcödé 写真.jpg", accented, "  leading and trailing blanks  ", "", 0);
        AddPhoto(world.root + "my photos/long.jpg", longTitle, "", "mailto:someone@example.org", 67);
        Item(0, 0, 4)->SetValue(std::string("Edited <caption> & \"quotes\""));
        Item(0, 0, 0)->SetValue(std::int32_t(640));
    }

    // Supplies the root folder under which the tests place their files, and the templates that the
    // manager loads.
    TemplateWorld world;
    // Stands in for the dialogs: tests queue answers in advance, and the calls made can be counted
    // afterwards.
    FakeUIServices ui;
    CAppData* app = nullptr;
    CThemeTemplateManager manager;
};

// Writes, reopens and writes again, then compares the two files byte by byte. That also covers
// values not checked one by one, and requires that the content does not depend on the project's
// own file name.
TEST_F(ProjectFile, AwkwardProjectWritesReadsAndWritesBackIdentically)
{
    MakeAwkwardProject();
    std::vector<std::string> recent;
    // The handler collects paths in a local vector; one successful write must report exactly one
    // path.
    CProjectFile::SetRecentFileHandler([&](const std::string& path) { recent.push_back(path); });
    app->SetModified(1);
    CProjectFile project(*app, manager);
    const std::string first = world.root + "projects/trip one.vqx";
    fs::create_directories(world.root + "projects");
    ASSERT_EQ(project.WriteProjectFile(first), 1);
    EXPECT_EQ(app->IsModified(), 0);
    EXPECT_EQ(recent, std::vector<std::string>{first});
    EXPECT_TRUE(XmlLintAccepts(first));
    EXPECT_TRUE(fs::exists(world.root + "projects/trip one.info"));
    const std::string text = ReadFile(first);
    // The colour is written as the hexadecimal form of the stored number, blue first, so
    // 0x00563412 becomes 0x563412.
    EXPECT_NE(text.find("Background_Color=\"0x563412\""), std::string::npos);
    EXPECT_NE(text.find("Frame_Rate=\"30\""), std::string::npos);

    // Reopen on a fresh state and a manager that has another template loaded.
    app->NewProject();
    manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
    ASSERT_EQ(project.ReadProjectFile(first), 1);
    EXPECT_EQ(app->GetProjectPath(), first);
    EXPECT_EQ(app->GetTitle(), "Trip <to> \"the\" coast & 'back'");
    EXPECT_EQ(app->GetBackgroundColor(), 0x00563412u);
    EXPECT_EQ(app->GetFrameRate(), 30);
    EXPECT_EQ(app->GetDefaultUrlTarget(), 2);
    EXPECT_EQ(app->GetHtmlName(), "trip page.html");
    ASSERT_EQ(app->GetPhotoCount(), 3);
    // GetNodeData sets this pointer to the node at an index, so it is reused for the photos in
    // turn.
    _PHOTO_LIST_NODE* photo = nullptr;
    app->GetImageObj()->GetNodeData(0, photo);
    EXPECT_EQ(photo->description, "Line one\nLine two\nLine 'three'\ttabbed");
    EXPECT_EQ(photo->transition_effect, 52);
    EXPECT_EQ(photo->transition_duration, -1);
    app->GetImageObj()->GetNodeData(1, photo);
    EXPECT_EQ(photo->path, world.root + "my photos/ünïcödé 写真.jpg");
    EXPECT_EQ(photo->description, "  leading and trailing blanks  ");
    EXPECT_EQ(app->GetMusicList()->size(), 2u);
    EXPECT_EQ(Item(0, 0, 4)->GetValueText(), "Edited <caption> & \"quotes\"");

    const std::string second = world.root + "projects/trip two.vqx";
    ASSERT_EQ(project.WriteProjectFile(second), 1);
    // The paths hold blanks and therefore need quoting for the shell. With -s, cmp prints nothing
    // and its exit status alone answers: 0 means identical files.
    const std::string cmp = "cmp -s '" + first + "' '" + second + "'";
    EXPECT_EQ(std::system(cmp.c_str()), 0) << ReadFile(second);
}

// The application data's own operations use the program's template manager.
TEST_F(ProjectFile, ApplicationDataOperationsUseTheProgramsManager)
{
    // This manager is separate from the fixture's own, so it needs its class list and template
    // loaded before its items can be reached.
    CThemeTemplateManager& global = *GetThemeTemplateManager();
    global.LoadClassList(CThemeTemplateManager::kClassListFile, false);
    ASSERT_EQ(global.LoadCurrentTemplate(), 1);
    global.GetRoot().GetGroup(0)->GetCategory(0)->GetItem(4)->SetValue(std::string("Global caption"));
    app->SetStoredTitle("Through the data");
    AddPhoto(world.root + "a.jpg", "A", "", "", 0);
    const std::string path = world.root + "via data.vqx";
    ASSERT_EQ(app->WriteProjectFile(path), 1);
    EXPECT_NE(ReadFile(path).find("value=\"Global caption\""), std::string::npos);

    app->NewProject();
    // Changes the caption after the write, so the value expected below can only come from the
    // file.
    global.GetRoot().GetGroup(0)->GetCategory(0)->GetItem(4)->SetValue(std::string("other"));
    ASSERT_EQ(app->ReadProjectFile(path), 1);
    EXPECT_EQ(app->GetTitle(), "Through the data");
    EXPECT_EQ(app->GetPhotoCount(), 1);
    EXPECT_EQ(global.GetRoot().GetGroup(0)->GetCategory(0)->GetItem(4)->GetValueText(), "Global caption");
    // A failed open must leave the path of the project opened before.
    EXPECT_EQ(app->ReadProjectFile(world.root + "missing.vqx"), 0);
    EXPECT_EQ(app->GetProjectPath(), path);

    // With the file gone, its return shows that SaveProject wrote to the known path; no dialog
    // answer is queued for it.
    fs::remove(path);
    EXPECT_EQ(app->SaveProject(), 1);
    EXPECT_TRUE(fs::exists(path));
    // Empties the program-wide manager, so that the template loaded here does not stay behind for
    // later tests.
    global.Clear();
}

TEST_F(ProjectFile, ValuesSurvivePublishSaveAndReopen)
{
    MakeAwkwardProject();
    // Publishing names the parameter file after the project's output names.
    manager.GetRoot().SetXmlConfigFile("trip.xml");
    CProjectFile project(*app, manager);
    const std::string path = world.root + "published.vqx";
    ASSERT_EQ(project.WriteProjectFile(path), 1);
    // Loads the template afresh before the read, so that the edited width of 640 has to be
    // restored from the project file.
    manager.LoadCurrentTemplate();
    ASSERT_EQ(project.ReadProjectFile(path), 1);
    std::int32_t width = 0;
    Item(0, 0, 0)->GetValueLong(width);
    EXPECT_EQ(width, 640);
}

TEST_F(ProjectFile, TemplateOfTheOtherFamilyIsRestored)
{
    // The second argument picks the template family: true loads the old-style list, false the
    // new-style one. IsOldStyle reports the choice after the read.
    manager.LoadClassList(CThemeTemplateManager::kClassListFile, true);
    ASSERT_EQ(manager.LoadCurrentTemplate(), 1);
    Item(0, 0, 4)->SetValue(std::string("old style caption"));
    app->SetThemeXmlFile("old.xml");
    app->SetThemeXmlPath("template\\preset\\classic");
    app->SetPresetXmlFile("old.xml");
    app->SetPresetXmlPath("template\\preset\\classic");
    AddPhoto(world.root + "a.jpg", "a", "", "", 0);
    CProjectFile project(*app, manager);
    const std::string path = world.root + "old.vqx";
    ASSERT_EQ(project.WriteProjectFile(path), 1);

    // The program starts on the new-style family.
    manager.LoadClassList(CThemeTemplateManager::kClassListFile, false);
    manager.LoadCurrentTemplate();
    ASSERT_EQ(project.ReadProjectFile(path), 1);
    // Reading has to switch the manager to the other family before it can apply the stored values,
    // since the new-style family was loaded just above.
    EXPECT_TRUE(manager.IsOldStyle());
    EXPECT_EQ(manager.GetRoot().GetFolder(), "old");
    EXPECT_EQ(Item(0, 0, 4)->GetValueText(), "old style caption");
}

TEST_F(ProjectFile, UnreadableProjectLeavesTheCurrentOneAlone)
{
    MakeAwkwardProject();
    app->SetProjectPath(world.root + "current.vqx");
    // The flag is set beforehand so that a failed read which cleared it would be noticed.
    app->SetModified(1);
    CProjectFile project(*app, manager);
    const std::string broken = world.root + "broken.vqx";
    const std::string notProject = world.root + "other.xml";
    // The text ends on its third line with elements still open, which is where the parser's
    // message must point.
    WriteFile(broken, "<?xml version=\"1.0\"?>\n<Zort_Project Photo_count=\"1\">\n<Photo_Data id=\"0\">");
    WriteFile(notProject, "<?xml version=\"1.0\"?>\n<something_else/>\n");
    // Each says why, in the reader's words: where the parser stopped, or what is missing.
    const std::pair<std::string, std::string> cases[] = {
        {broken, "line 3: "}, {notProject, "no Zort_Project element"}, {world.root + "missing.vqx", "No such file"}};
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(project.ReadProjectFile(path), 0);
        // Looks for part of the message, because the rest of its wording is not fixed by this
        // test.
        EXPECT_NE(project.GetOpenReport().error.find(reason), std::string::npos) << project.GetOpenReport().error;
        EXPECT_EQ(app->GetProjectPath(), world.root + "current.vqx");
        EXPECT_EQ(app->GetPhotoCount(), 3);
        EXPECT_EQ(app->IsModified(), 1);
    }
}

// Folders from another system or relative texts are not taken over; they would be created
// relative to wherever the program was started.
TEST_F(ProjectFile, OnlyAbsoluteFoldersAreTakenOver)
{
    const std::string temp = app->GetTempFolder(), output = app->GetOutputFolder();
    const std::string cwd = MakeScratchFolder("project_cwd");
    const fs::path previous = fs::current_path();
    // Runs from an empty scratch folder, where a relative folder created by mistake would show up.
    fs::current_path(cwd);
    struct Case {
        std::string tempFolder, outputFolder;
        bool taken;
    } cases[] = {
        {"C:\\Users\\me\\Temp\\", "C:\\Users\\me\\Documents\\output\\", false},
        {"relative/temp/", "out", false},
        {world.root + "new temp/", world.root + "new out/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputFolder);
        // Puts both folders back before each case, so a value kept from an earlier case cannot
        // pass for the expected one.
        app->SetTempFolder(temp);
        app->SetOutputFolder(output);
        const std::string path = world.root + "folders.vqx";
        WriteFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Zort_Project version=\"1.00\">\n"
                        "    <Temp_Folder>" +
                            c.tempFolder +
                            "</Temp_Folder>\n"
                            "    <Output_Folder>" +
                            c.outputFolder + "</Output_Folder>\n</Zort_Project>\n");
        ASSERT_EQ(CProjectFile(*app, manager).ReadProjectFile(path), 1);
        EXPECT_EQ(app->GetTempFolder(), c.taken ? c.tempFolder : temp);
        EXPECT_EQ(app->GetOutputFolder(), c.taken ? c.outputFolder : output);
    }
    EXPECT_TRUE(fs::is_empty(cwd)) << "nothing was created where the program runs";
    // The working directory belongs to the whole process, so later tests need the earlier one
    // back.
    fs::current_path(previous);
}

// A root without any attributes names no title: the new project's title stays.
TEST_F(ProjectFile, RootWithoutAttributesKeepsTheDefaultTitle)
{
    const std::string path = world.root + "bare.vqx";
    // The first two roots carry no title attribute and must give the default title. The third
    // carries an empty one, which counts as a stored value and gives an empty title.
    for (const std::string& root : {std::string("<Zort_Project>"), std::string("<Zort_Project version=\"1.00\">"),
                                    std::string("<Zort_Project Flash_Title=\"\">")}) {
        SCOPED_TRACE(root);
        WriteFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + root +
                            "\n    <Photo_Data id=\"0\">/pics/a.jpg</Photo_Data>\n</Zort_Project>\n");
        // Neither expected result is "Before", so the check also shows that reading replaces the
        // previous project's title.
        app->SetStoredTitle("Before");
        ASSERT_EQ(CProjectFile(*app, manager).ReadProjectFile(path), 1);
        EXPECT_EQ(app->GetTitle(), root.find("Flash_Title") != std::string::npos ? "" : CAppData::kDefaultTitle);
    }
}

TEST_F(ProjectFile, StoredPhotosKeepTheirStoredRotationWhateverTheirExifSays)
{
    const std::string turned = world.root + "turned.jpg";
    // Makes a 16 by 12 image without metadata, so that the orientation set next is the one it
    // carries. The test needs the vips and exiftool programs to be installed.
    ASSERT_EQ(std::system(("vips black '" + turned + "[strip]' 16 12 2>/dev/null").c_str()), 0);
    // With -n the number is written as given; EXIF orientation 6 asks for a quarter turn clockwise
    // on display.
    ASSERT_EQ(std::system(("exiftool -q -overwrite_original -n -Orientation=6 '" + turned + "'").c_str()), 0);
    ASSERT_EQ(app->CreatePhotoNode(turned)->rotate_angle, 90) << "a new photo starts upright";
    // The first photo stores a rotation of 0 and the second stores none. Both must read as 0,
    // although a newly added photo takes 90 degrees from the same file.
    const std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n") +
                             "<Zort_Project version=\"1.00\" Photo_count=\"2\">\n" +
                             "    <Photo_Data id=\"0\" rotate_angle=\"0\">" + turned + "</Photo_Data>\n" +
                             "    <Photo_Data id=\"1\">" + turned + "</Photo_Data>\n" + "</Zort_Project>\n";
    const std::string path = world.root + "turned.vqx";
    WriteFile(path, text);
    CProjectFile project(*app, manager);
    ASSERT_EQ(project.ReadProjectFile(path), 1);
    ASSERT_EQ(app->GetPhotoCount(), 2);
    for (int i = 0; i < 2; ++i) {
        _PHOTO_LIST_NODE* photo = nullptr;
        app->GetImageObj()->GetNodeData(i, photo);
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->rotate_angle, 0) << "photo " << i;
    }
}

TEST_F(ProjectFile, BadContentGivesClearResults)
{
    const std::string song = world.root + "song.mp3";
    WriteFile(song, "ID3");
    const std::string title150(150, 't');
    // The counts claim 2147483647 photos and 99999999 music files while the file holds two of
    // each. Reading has to go by the elements present; the five-second limit below catches work
    // done in proportion to the claimed numbers.
    const std::string text =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n") +
        "<Zort_Project version=\"1.00\" Photo_count=\"2147483647\" Background_Music_Count=\"99999999\" "
        "Frame_Rate=\"-4\" _blank=\"17\" Flash_Width=\"320\">\n" +
        "    <Output_Folder Output_SWF=\"../../../etc/evil.swf\" Output_HTML=\"\">" + world.root +
        "o</Output_Folder>\n" +
        "    <Theme_Data xml_file=\"gone.xml\" xml_path=\"template\\custom\\demo\" preset_xml_file=\"gone.xml\" "
        "preset_xml_path=\"template\\preset\\demo\"/>\n" +
        "    <Background_Music id=\"0\">" + world.root + "deleted.mp3</Background_Music>\n" +
        "    <Background_Music id=\"1\">" + song + "</Background_Music>\n" +
        "    <Photo_Data id=\"0\" transition_effect=\"500\" Title=\"" + title150 +
        "\">/pics/beach.day.jpg</Photo_Data>\n" +
        "    <Photo_Data id=\"1\" rotate_angle=\"270\">/pics/second.jpg</Photo_Data>\n" + "</Zort_Project>\n";
    const std::string path = world.root + "bad.vqx";
    WriteFile(path, text);
    // Marks the loaded template with a value of its own, to show later that a missing template
    // does not replace it.
    Item(0, 0, 0)->SetValue(std::int32_t(555));
    app->SetDefaultUrlTarget(1);
    CProjectFile project(*app, manager);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(project.ReadProjectFile(path), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    ASSERT_EQ(app->GetPhotoCount(), 2);
    _PHOTO_LIST_NODE* photo = nullptr;
    app->GetImageObj()->GetNodeData(0, photo);
    EXPECT_EQ(photo->title, std::string(100, 't'));
    // Effect 500 is not accepted and falls back to 0, while the photo itself is kept.
    EXPECT_EQ(photo->transition_effect, 0);
    app->GetImageObj()->GetNodeData(1, photo);
    EXPECT_EQ(photo->title, "second"); // no Title: the file name
    EXPECT_EQ(photo->rotate_angle, 270);
    // The entry for deleted.mp3 is dropped because no such file exists; the other song stays.
    EXPECT_EQ(*app->GetMusicList(), std::vector<std::string>{song});
    // A stored rate of -4 is refused and the rate is 25 instead.
    EXPECT_EQ(app->GetFrameRate(), 25);
    EXPECT_EQ(app->GetDefaultUrlTarget(), 1); // 17 names no target
    // Each slash of the stored name becomes a dash, so "../../../etc/evil.swf" turns into one
    // plain file name that cannot lead out of the output folder.
    EXPECT_EQ(app->GetSwfName(), "..-..-..-etc-evil.swf");
    // An empty stored page name gives the default one.
    EXPECT_EQ(app->GetHtmlName(), "myalbum.html");
    int width = 0, height = 0;
    app->GetMovieSize(width, height);
    // The file names a width but no height, so the height is the default 480.
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 480);
    // The named template is missing: the loaded one stays, with its values, and the report
    // names the template and the photos that are not there.
    EXPECT_EQ(project.GetOpenReport().missingTemplate, "template/custom/demo/gone.xml");
    // Unlike missing music, photos that are not on disk stay in the list, which still counts two,
    // and are reported here.
    EXPECT_EQ(project.GetOpenReport().missingPhotos,
              (std::vector<std::string>{"/pics/beach.day.jpg", "/pics/second.jpg"}));
    EXPECT_TRUE(project.GetOpenReport().error.empty());
    EXPECT_EQ(manager.GetRoot().GetFolder(), "tiny");
    std::int32_t value = 0;
    Item(0, 0, 0)->GetValueLong(value);
    EXPECT_EQ(value, 555);
}

TEST_F(ProjectFile, SaveProjectAsksForANameReportsFailuresAndSavesProjectsWithoutPhotos)
{
    CProjectFile project(*app, manager);
    // A project without photos still holds the user's music and options: it is saved.
    const std::string song = world.root + "music/only song.mp3";
    WriteFile(song, "ID3");
    app->SetMusicList({song});
    app->SetStoredTitle("No photos yet");
    // Each queued path answers one file dialog. The project is untitled, so SaveProject has to
    // ask, and asks once.
    ui.fileAnswers.push_back(world.root + "empty.vqx");
    EXPECT_EQ(project.SaveProject(), CProjectFile::kSaved);
    EXPECT_EQ(ui.CallsOf("ChooseSaveFile").size(), 1u);
    EXPECT_EQ(app->GetProjectPath(), world.root + "empty.vqx");
    EXPECT_EQ(app->IsModified(), 0);
    app->NewProject();
    ASSERT_EQ(project.ReadProjectFile(world.root + "empty.vqx"), 1);
    EXPECT_EQ(app->GetPhotoCount(), 0);
    EXPECT_EQ(app->GetTitle(), "No photos yet");
    EXPECT_EQ(*app->GetMusicList(), std::vector<std::string>{song});
    app->NewProject();

    AddPhoto(world.root + "a.jpg", "a", "", "", 0);
    app->SetModified(1);
    ui.fileAnswers.push_back(""); // cancelled
    EXPECT_EQ(project.SaveProject(), CProjectFile::kSaveCancelled);
    EXPECT_TRUE(app->IsUntitled());

    // The folder does not exist, so the write fails. The project must stay untitled and modified,
    // or the user would take it for saved.
    ui.fileAnswers.push_back(world.root + "no folder/x/album");
    EXPECT_EQ(project.SaveProject(), CProjectFile::kSaveFailed);
    EXPECT_TRUE(app->IsUntitled());
    EXPECT_EQ(app->IsModified(), 1);

    // The typed name has no extension: the project gets .vqx added, and its companion file the
    // same name with .info.
    ui.fileAnswers.push_back(world.root + "album");
    EXPECT_EQ(project.SaveProject(), CProjectFile::kSaved);
    EXPECT_EQ(app->GetProjectPath(), world.root + "album.vqx");
    EXPECT_TRUE(fs::exists(world.root + "album.info"));
    EXPECT_EQ(app->IsModified(), 0);

    // The extension added to a typed name must not overwrite another project unasked.
    app->SetProjectPath(CAppData::kUntitledProject);
    ui.fileAnswers.push_back(world.root + "album");
    // Declining to overwrite counts as a cancelled save, not as a failed one.
    ui.messageBoxAnswers.push_back(UIServices::IDNO);
    EXPECT_EQ(project.SaveProject(), CProjectFile::kSaveCancelled);
    // The count covers the whole test so far: the earlier saves met no existing file and asked
    // nothing.
    EXPECT_EQ(ui.CallsOf("MessageBox").size(), 1u);
    ui.fileAnswers.push_back(world.root + "album");
    ui.messageBoxAnswers.push_back(UIServices::IDYES);
    EXPECT_EQ(project.SaveProject(), CProjectFile::kSaved);

    // A later failure is reported and keeps the file that was there.
    const std::string saved = ReadFile(world.root + "album.vqx");
    app->SetModified(1);
    // A regular file is used as a folder here, so the write must fail. The project has a name, so
    // no dialog answer is needed.
    app->SetProjectPath(world.root + "album.vqx/inside.vqx");
    EXPECT_EQ(project.SaveProject(), CProjectFile::kSaveFailed);
    EXPECT_EQ(app->IsModified(), 1);
    EXPECT_EQ(ReadFile(world.root + "album.vqx"), saved);
}

TEST_F(ProjectFile, LeftoversOfInterruptedSavesGoAtTheNextSaveAndOpenAndNothingElseDoes)
{
    AddPhoto(world.root + "a.jpg", "a", "", "", 0);
    const std::string folder = world.root + "kept/";
    fs::create_directories(folder);
    // A leftover is the target's name, ".tmp-" and twelve lowercase hexadecimal digits. The
    // look-alikes below each differ in one way: other letters, uppercase digits, a thirteenth
    // digit, a missing dot, another project's name or a plain backup ending.
    const std::vector<std::string> leftovers = {"trip.vqx.tmp-0123456789ab", "trip.info.tmp-00000000ffff"};
    // Look-alikes that the writer never makes, another project's leftover, and a pipe that
    // would block a careless open.
    const std::vector<std::string> others = {"trip.vqx.tmp-notes",        "trip.vqx.tmp-0123456789AB",
                                             "trip.vqx.tmp-0123456789abc", "trip.vqxtmp-0123456789ab",
                                             "other.vqx.tmp-0123456789ab", "trip.vqx.bak"};
    auto plant = [&] {
        for (const std::string& name : leftovers)
            WriteFile(folder + name, "half a save");
    };
    for (const std::string& name : others)
        WriteFile(folder + name, "the user's");
    // The name fits the leftover pattern exactly, so only its file type tells this pipe apart.
    ASSERT_EQ(mkfifo((folder + "trip.info.tmp-aaaaaaaaaaaa").c_str(), 0600), 0);
    // Reads the look-alikes to show that their content is untouched too. The pipe is checked for
    // existence only, since opening it to read would wait for a writer.
    auto expectOnlyOthersLeft = [&](const char* when) {
        for (const std::string& name : leftovers)
            EXPECT_FALSE(fs::exists(folder + name)) << name << " " << when;
        for (const std::string& name : others)
            EXPECT_EQ(ReadFile(folder + name), "the user's") << name << " " << when;
        EXPECT_TRUE(fs::exists(folder + "trip.info.tmp-aaaaaaaaaaaa")) << when;
    };

    CProjectFile project(*app, manager);
    plant();
    ASSERT_EQ(project.WriteProjectFile(folder + "trip.vqx"), 1);
    expectOnlyOthersLeft("after the save");
    EXPECT_TRUE(fs::exists(folder + "trip.info"));

    // The save removed the first set, so the leftovers are planted again to test the open by
    // itself.
    plant();
    app->NewProject();
    ASSERT_EQ(project.ReadProjectFile(folder + "trip.vqx"), 1);
    expectOnlyOthersLeft("after the open");
    EXPECT_EQ(app->GetPhotoCount(), 1);
}

// The written layout as a text editor may leave it: another indentation, line ends of the other
// family, and the texts of elements on lines of their own between blanks.
struct Reindent {
    const char* name;
    std::string indent; // one level
    bool crlf;
    // When false, the text stays beside its start tag, and a tab and a blank are put before the
    // end tag instead.
    bool textOnOwnLine;
};

// Works in two passes: a replacement first moves the element texts, then a loop over the lines
// rebuilds the indentation and line ends. The order matters, because the second pass recognises
// moved texts by the six blanks that the first one put before them.
std::string ReindentProject(const std::string& text, const Reindent& how)
{
    // Elements with text, as the writer puts them: start tag, text, its indentation, end tag.
    // Attribute values hold no '<' or '>' (they are escaped), line ends they may hold.
    static const std::regex withText(
        R"((<(Temp_Folder|Output_Folder|Background_Music|Photo_Data)\b[^>]*>)([^<]*?) *(</\2>))");
    std::string out;
    // In the replacement $1 is the start tag, $3 the text and $4 the matching end tag. The text is
    // matched as short as possible, so the blanks before the end tag fall outside it and are
    // dropped.
    if (how.textOnOwnLine)
        out = std::regex_replace(text, withText, "$1\n      $3\n    $4");
    else
        out = std::regex_replace(text, withText, "$1$3\t $4");
    // Indentation: every run of four blanks before a tag at the start of a line.
    std::string result;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        size_t blanks = line.find_first_not_of(' ');
        if (blanks != std::string::npos && line[blanks] == '<') {
            std::string indent;
            // Rounds up to whole levels: 4 blanks give one level, 8 give two, and none give none.
            for (size_t i = 0; i < (blanks + 3) / 4; ++i)
                indent += how.indent;
            line = indent + line.substr(blanks);
        } else if (blanks != std::string::npos && how.textOnOwnLine && blanks == 6) {
            // A moved text gets three levels. Other lines that do not start with a tag keep their
            // blanks, as they may be part of a value that spans lines.
            line = how.indent + how.indent + how.indent + line.substr(blanks);
        }
        // getline removes the line feed, so each line gets its ending here, the last one included.
        result += line + (how.crlf ? "\r\n" : "\n");
    }
    return result;
}

TEST_F(ProjectFile, ReindentedProjectsKeepEveryValue)
{
    MakeAwkwardProject();
    _PHOTO_LIST_NODE* photo = nullptr;
    // Creates the photo files, so that the check after reading can find each path on disk; stray
    // blanks in a path would make it miss.
    for (int i = 0; i < app->GetPhotoCount(); ++i) {
        app->GetImageObj()->GetNodeData(i, photo);
        WriteFile(photo->path, "not looked at");
    }
    CProjectFile project(*app, manager);
    fs::create_directories(world.root + "projects");
    const std::string original = world.root + "projects/written.vqx";
    ASSERT_EQ(project.WriteProjectFile(original), 1);
    const std::string written = ReadFile(original);

    const Reindent cases[] = {
        {"two blanks, texts on lines of their own", "  ", false, true},
        {"tabs, blanks and a tab before end tags", "\t", false, false},
        {"CRLF line ends", "    ", true, false},
        {"CRLF, tabs, texts on lines of their own", "\t", true, true},
    };
    for (const Reindent& how : cases) {
        SCOPED_TRACE(how.name);
        const std::string edited = world.root + "projects/edited.vqx";
        WriteFile(edited, ReindentProject(written, how));
        // Guards the test itself: if the edit changed nothing, the case would prove nothing.
        ASSERT_NE(ReadFile(edited), written);
        EXPECT_TRUE(XmlLintAccepts(edited)) << ReadFile(edited);

        app->NewProject();
        ASSERT_EQ(project.ReadProjectFile(edited), 1);
        // A path read with the blanks or line breaks around it would name no existing file, and
        // the entry would be dropped.
        ASSERT_EQ(app->GetMusicList()->size(), 2u) << "a music file was dropped";
        ASSERT_EQ(app->GetPhotoCount(), 3);
        for (int i = 0; i < app->GetPhotoCount(); ++i) {
            app->GetImageObj()->GetNodeData(i, photo);
            // The brackets in the message make blanks at either end of the path visible.
            EXPECT_TRUE(fs::is_regular_file(photo->path)) << "[" << photo->path << "]";
        }
        EXPECT_EQ(app->GetOutputFolder(), world.root + "out put/");
        EXPECT_EQ(app->GetTempFolder(), world.root + "temp dir/");

        // Every value: saved again, the project is what was first written.
        const std::string again = world.root + "projects/again.vqx";
        ASSERT_EQ(project.WriteProjectFile(again), 1);
        EXPECT_EQ(ReadFile(again), written);
    }
}

// The ending is replaced only when the file name itself has one. A dot in a folder name, as in
// "/a/b.c/trip", or at the start of a hidden file's name is no extension, so there ".info" is
// appended.
TEST(ProjectFileSidecar, FollowsTheProjectName)
{
    EXPECT_EQ(CProjectFile::GetSidecarPath("/a/b/trip.vqx"), "/a/b/trip.info");
    EXPECT_EQ(CProjectFile::GetSidecarPath("/a/b.c/trip"), "/a/b.c/trip.info");
    EXPECT_EQ(CProjectFile::GetSidecarPath("/a/.hidden"), "/a/.hidden.info");
}

} // namespace
