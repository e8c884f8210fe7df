#include "ShellTestEnvironment.h"

#include "app/core/AppData.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/ShellProject.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/SlideshowApp.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace shelltest;

namespace {

std::string g_photo;

std::string Photo()
{
    if (g_photo.empty()) {
        g_photo = MakeScratchFolder("project_photos") + "beach.jpg";
        wxImage image(64, 48);
        image.SetRGB(wxRect(0, 0, 64, 48), 40, 120, 200);
        image.SaveFile(wxString::FromUTF8(g_photo), wxBITMAP_TYPE_JPEG);
    }
    return g_photo;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh, untitled project holding photos, marked as changed.
void StartModifiedProject(int photos)
{
    CAppData* data = GetAppData();
    data->SetModified(0);
    MainWindow()->RunCommand(shellid::kNewProject);
    for (int i = 0; i < photos; ++i)
        data->AddPhoto(data->CreatePhotoNode(Photo()));
    data->SetModified(1);
}

bool IsWellFormedXml(const std::string& path)
{
    return std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
}

} // namespace

TEST(ProjectCommands, SaveAsSaveOpenAndRecentFilesWorkOnRealFiles)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    const std::string folder = MakeScratchFolder("projects");
    StartModifiedProject(2);
    data->SetTitle("Harbour");

    // Save As writes a copy and leaves the project untitled.
    ui.fileAnswers = {folder + "copy"};
    MainWindow()->RunCommand(shellid::kSaveAs);
    ASSERT_TRUE(IsWellFormedXml(folder + "copy.vqx"));
    EXPECT_NE(ReadFile(folder + "copy.vqx").find("Photo_count=\"2\""), std::string::npos);
    EXPECT_TRUE(data->IsUntitled());

    // So Save asks for a name again, and then the project has it.
    ui.fileAnswers = {folder + "harbour.vqx"};
    MainWindow()->RunCommand(shellid::kSave);
    ASSERT_TRUE(IsWellFormedXml(folder + "harbour.vqx"));
    EXPECT_EQ(data->GetProjectPath(), folder + "harbour.vqx");
    EXPECT_FALSE(data->IsModified());
    EXPECT_EQ(ui.CallsOf("ChooseSaveFile").size(), 2u);

    MainWindow()->RunCommand(shellid::kNewProject);
    EXPECT_EQ(data->GetPhotoCount(), 0);
    EXPECT_TRUE(ui.CallsOf("MessageBox").empty()); // nothing to ask about

    ui.fileAnswers = {folder + "harbour.vqx"};
    MainWindow()->RunCommand(shellid::kOpenProject);
    EXPECT_EQ(data->GetPhotoCount(), 2);
    EXPECT_EQ(data->GetTitle(), "Harbour");
    EXPECT_EQ(data->GetProjectPath(), folder + "harbour.vqx");

    // Both written files are in the recent list, the last one first; its command opens it.
    CSlideshowApp* app = CSlideshowApp::Get();
    ASSERT_GE(app->GetRecentFileCount(), 2);
    EXPECT_EQ(app->GetRecentFile(0), folder + "harbour.vqx");
    EXPECT_EQ(app->GetRecentFile(1), folder + "copy.vqx");
    // The list is kept on disk for the next start.
    std::string stored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ConfigFolder()))
        if (entry.path().filename() == "recent-files.ini")
            stored = ReadFile(entry.path().string());
    EXPECT_NE(stored.find(folder + "harbour.vqx"), std::string::npos);
    MainWindow()->RunCommand(shellid::kNewProject);
    MainWindow()->RunCommand(shellid::kRecentFileFirst + 1);
    EXPECT_EQ(data->GetPhotoCount(), 2);
    EXPECT_EQ(data->GetProjectPath(), folder + "copy.vqx");
}

TEST(ProjectCommands, CancellingTheQuestionOrTheFileDialogKeepsTheProject)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    // A changed project without photos is asked about too: its music and options are work.
    StartModifiedProject(0);
    ui.messageBoxAnswers = {UIServices::IDNO};
    MainWindow()->RunCommand(shellid::kNewProject);
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 1u);
    EXPECT_FALSE(data->IsModified());

    StartModifiedProject(1);
    ui.messageBoxAnswers = {UIServices::IDCANCEL};
    MainWindow()->RunCommand(shellid::kNewProject);
    EXPECT_EQ(data->GetPhotoCount(), 1);

    ui.messageBoxAnswers = {UIServices::IDYES}; // then the Save As dialog is cancelled
    MainWindow()->RunCommand(shellid::kNewProject);
    EXPECT_EQ(data->GetPhotoCount(), 1);
    EXPECT_TRUE(data->IsModified());

    ui.messageBoxAnswers = {UIServices::IDYES};
    MainWindow()->RunCommand(shellid::kOpenProject);
    EXPECT_TRUE(ui.CallsOf("ChooseOpenFile").empty());

    ui.messageBoxAnswers = {UIServices::IDNO};
    MainWindow()->RunCommand(shellid::kNewProject);
    EXPECT_EQ(data->GetPhotoCount(), 0);
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 5u);
    EXPECT_EQ(ui.CallsOf("MessageBox")[0].style & 0xF, static_cast<unsigned>(UIServices::YESNOCANCEL));
    EXPECT_TRUE(ui.CallsOf("MessageBox")[0].style & UIServices::SAVECHOICES) << "Save, Don't Save, Cancel";
}

// Closing the window by its close box.
bool CloseMainWindow()
{
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, MainWindow()->GetId());
    close.SetCanVeto(true);
    close.SetEventObject(MainWindow());
    CMarquillDialog* main = MainWindow();
    main->GetEventHandler()->ProcessEvent(close);
    Pump();
    EXPECT_EQ(MainWindow(), main) << "the shared window went away";
    return !close.GetVeto();
}

TEST(ProjectCommands, ClosingAsksAboutEveryModifiedProject)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    const std::string path = MakeScratchFolder("closing") + "trip.vqx";
    StartModifiedProject(1);
    ui.fileAnswers = {path};
    MainWindow()->RunCommand(shellid::kSave);
    ASSERT_EQ(data->GetProjectPath(), path);

    // An accidental change to a titled project: closing asks; Cancel keeps the window and the
    // changes, Don't Save leaves the file as it was.
    data->AddPhoto(data->CreatePhotoNode(Photo()));
    data->SetModified(1);
    ui.messageBoxAnswers = {UIServices::IDCANCEL};
    EXPECT_FALSE(CloseMainWindow());
    EXPECT_EQ(data->GetPhotoCount(), 2);
    EXPECT_TRUE(data->IsModified());
    ui.messageBoxAnswers = {UIServices::IDNO};
    EXPECT_TRUE(MainWindow()->SaveOnExit());
    EXPECT_NE(ReadFile(path).find("Photo_count=\"1\""), std::string::npos);
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 2u);
    for (const auto& call : ui.CallsOf("MessageBox"))
        EXPECT_TRUE(call.style & UIServices::SAVECHOICES) << "Save, Don't Save, Cancel";

    // Save writes the project's own file, with no file dialog.
    ASSERT_EQ(data->ReadProjectFile(path), 1);
    data->AddPhoto(data->CreatePhotoNode(Photo()));
    data->SetModified(1);
    ui.messageBoxAnswers = {UIServices::IDYES};
    EXPECT_TRUE(MainWindow()->SaveOnExit());
    EXPECT_NE(ReadFile(path).find("Photo_count=\"2\""), std::string::npos);
    EXPECT_EQ(ui.CallsOf("MessageBox").size(), 3u);
    EXPECT_EQ(ui.CallsOf("ChooseSaveFile").size(), 1u);
    data->NewProject();

    // Untitled: the user is asked; Save brings the file dialog, and cancelling it keeps the
    // window open with the changes.
    StartModifiedProject(1);
    ui.messageBoxAnswers = {UIServices::IDYES};
    EXPECT_FALSE(CloseMainWindow());
    EXPECT_EQ(data->GetPhotoCount(), 1);
    EXPECT_EQ(ui.CallsOf("ChooseSaveFile").size(), 2u);
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 4u);
    EXPECT_TRUE(ui.CallsOf("MessageBox")[3].style & UIServices::SAVECHOICES);

    // Don't Save lets the program close; Cancel keeps it open.
    ui.messageBoxAnswers = {UIServices::IDCANCEL};
    EXPECT_FALSE(MainWindow()->SaveOnExit());
    EXPECT_EQ(data->GetPhotoCount(), 1);
    ui.messageBoxAnswers = {UIServices::IDNO};
    EXPECT_TRUE(MainWindow()->SaveOnExit());
    EXPECT_EQ(ui.CallsOf("ChooseSaveFile").size(), 2u);
    data->NewProject(); // the shared program goes on with a fresh project
}

namespace {

// Saves a project of the given photo files under path and starts a new, untitled one.
void SaveProjectOf(const std::vector<std::string>& photos, const std::string& path)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    StartModifiedProject(0);
    for (const std::string& photo : photos)
        data->AddPhoto(data->CreatePhotoNode(photo));
    data->SetTitle("Lighthouse");
    ui.fileAnswers = {path};
    MainWindow()->RunCommand(shellid::kSaveAs);
    ASSERT_TRUE(IsWellFormedXml(path));
    MainWindow()->RunCommand(shellid::kNewProject);
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Opens path through File > Open and gives back the messages shown.
std::vector<FakeUIServices::Call> OpenThroughMenu(const std::string& path)
{
    FakeUIServices ui;
    ui.fileAnswers = {path};
    MainWindow()->RunCommand(shellid::kOpenProject);
    return ui.CallsOf("MessageBox");
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// A file that is no project says why, in the parser's words and with the line, and the project
// that is open stays as it was.
TEST(ProjectCommands, AProjectThatCannotBeReadSaysWhyAndKeepsTheOpenOne)
{
    const std::string folder = MakeScratchFolder("unreadable");
    SaveProjectOf({Photo(), Photo()}, folder + "whole.vqx");
    const std::string whole = ReadFile(folder + "whole.vqx");
    const std::string cut = whole.substr(0, whole.find("<Photo_Data") + 20);
    WriteFile(folder + "truncated.vqx", cut);
    WriteFile(folder + "garbage.vqx", "\x89PNG\r\n\x1a\n not a project at all");
    WriteFile(folder + "other.vqx", "<?xml version=\"1.0\"?>\n<Playlist>\n</Playlist>\n");

    CAppData* data = GetAppData();
    ASSERT_TRUE(OpenThroughMenu(folder + "whole.vqx").empty());
    struct Case {
        std::string file, reason;
    } cases[] = {
        {"truncated.vqx", "line " + std::to_string(std::count(cut.begin(), cut.end(), '\n') + 1) + ": "},
        {"garbage.vqx", "No document element found"},
        {"other.vqx", "no Zort_Project element"},
        {"missing.vqx", "No such file or directory"},
    };
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        const std::vector<FakeUIServices::Call> shown = OpenThroughMenu(folder + c.file);
        ASSERT_EQ(shown.size(), 1u) << c.file;
        EXPECT_TRUE(shown[0].style & UIServices::ICONERROR) << c.file;
        EXPECT_TRUE(Contains(shown[0].text, "could not be opened as a project")) << shown[0].text;
        EXPECT_TRUE(Contains(shown[0].text, folder + c.file)) << shown[0].text;
        EXPECT_TRUE(Contains(shown[0].text, c.reason)) << shown[0].text;
        texts.push_back(shown[0].text.substr(shown[0].text.rfind('\n') + 1));
        EXPECT_EQ(data->GetProjectPath(), folder + "whole.vqx");
        EXPECT_EQ(data->GetPhotoCount(), 2);
        EXPECT_EQ(data->GetTitle(), "Lighthouse");
        EXPECT_FALSE(data->IsModified());
    }
    // Garbage and a cut-off file are told apart.
    EXPECT_NE(texts[0], texts[1]);
    MainWindow()->RunCommand(shellid::kNewProject);
}

// Photos that are not found are named in one message (how many, the first five) and stay in
// the project, which opens unchanged and unmodified.
TEST(ProjectCommands, PhotosNotFoundAreCountedAndNamedOnceAndKept)
{
    const std::string folder = MakeScratchFolder("missing_photos");
    std::vector<std::string> photos;
    for (int i = 0; i < 9; ++i) {
        photos.push_back(folder + "shore" + std::to_string(i) + ".jpg");
        std::filesystem::copy_file(Photo(), photos.back(), std::filesystem::copy_options::overwrite_existing);
    }
    SaveProjectOf(photos, folder + "shore.vqx");
    for (int i : {1, 2, 4, 5, 6, 7, 8})
        std::filesystem::remove(photos[i]);

    const std::vector<FakeUIServices::Call> shown = OpenThroughMenu(folder + "shore.vqx");
    ASSERT_EQ(shown.size(), 1u);
    const std::string& text = shown[0].text;
    EXPECT_TRUE(shown[0].style & UIServices::ICONWARNING);
    EXPECT_TRUE(Contains(text, "not found: 7\n")) << text;
    for (int i : {1, 2, 4, 5, 6})
        EXPECT_TRUE(Contains(text, photos[i])) << i << "\n" << text;
    for (int i : {0, 3, 7, 8})
        EXPECT_FALSE(Contains(text, photos[i])) << i << "\n" << text;
    EXPECT_TRUE(Contains(text, "and more: 2")) << text;

    CAppData* data = GetAppData();
    EXPECT_EQ(data->GetProjectPath(), folder + "shore.vqx");
    EXPECT_EQ(data->GetPhotoCount(), 9);
    EXPECT_FALSE(data->IsModified());
    // Saved again, the project still names every photo.
    ASSERT_EQ(SaveCurrentProject(), 1);
    const std::string saved = ReadFile(folder + "shore.vqx");
    for (const std::string& photo : photos)
        EXPECT_TRUE(Contains(saved, photo)) << photo;
    MainWindow()->RunCommand(shellid::kNewProject);
}

// A project whose template folder is gone says which template it named and that its values
// were not loaded; the rest of the project opens.
TEST(ProjectCommands, AMissingTemplateIsNamedAndItsValuesAreNotLoaded)
{
    const std::string folder = MakeScratchFolder("missing_template");
    SaveProjectOf({Photo()}, folder + "saved.vqx");
    std::string text = ReadFile(folder + "saved.vqx");
    const size_t theme = text.find("<Theme_Data");
    ASSERT_NE(theme, std::string::npos);
    size_t end = text.find('>', theme);
    if (text[end - 1] == '/')
        --end;
    text.replace(theme, end - theme,
                 "<Theme_Data xml_file=\"gone.xml\" xml_path=\"templates/Gone/\" preset_xml_file=\"\" "
                 "preset_xml_path=\"\"");
    WriteFile(folder + "gone.vqx", text);

    const std::vector<FakeUIServices::Call> shown = OpenThroughMenu(folder + "gone.vqx");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].style & UIServices::ICONWARNING);
    EXPECT_TRUE(Contains(shown[0].text, "theme template of this project was not found")) << shown[0].text;
    EXPECT_TRUE(Contains(shown[0].text, "templates/Gone/gone.xml")) << shown[0].text;
    EXPECT_TRUE(Contains(shown[0].text, "theme settings were not loaded")) << shown[0].text;
    CAppData* data = GetAppData();
    EXPECT_EQ(data->GetProjectPath(), folder + "gone.vqx");
    EXPECT_EQ(data->GetPhotoCount(), 1);
    EXPECT_EQ(data->GetTitle(), "Lighthouse");
    EXPECT_FALSE(data->IsModified());

    // The project as saved opens without a word.
    EXPECT_TRUE(OpenThroughMenu(folder + "saved.vqx").empty());
    MainWindow()->RunCommand(shellid::kNewProject);
}
