#include "ShellTestEnvironment.h"

#include "app/core/AppData.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/SlideshowApp.h"

#include <gtest/gtest.h>
#include <wx/image.h>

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
