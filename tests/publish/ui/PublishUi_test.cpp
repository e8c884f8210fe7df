/*
 * Drives the publishing pages and dialogs inside a running wxWidgets session and checks what they
 * show, ask and store. A global environment starts wx once for the program, and a fixture gives
 * each test its own frame, an in-memory password store and a fake UI service that records message
 * boxes and answers them from a list. The tests feed window messages and button events straight
 * into the handlers, then read the controls back. The application data and the registry settings
 * outlive a single test, so set-up resets several of them.
 */
#include "../core/LocalHttpServer.h"
#include "app/core/AppData.h"
#include "media/disc/OpticalDriveManager.h"
#include "platform/core/Messages.h"
#include "platform/settings/RegistryStore.h"
#include "platform/wx/WxMessageTarget.h"
#include "publish/core/AlbumAccount.h"
#include "publish/ui/DlgAlbumSignIn.h"
#include "publish/ui/DlgAlbumUpload.h"
#include "publish/ui/DlgOutputOption.h"
#include "publish/ui/DlgPublish.h"
#include "publish/ui/DlgPublishOK.h"
#include "publish/ui/DlgPublishProgress.h"
#include "publish/ui/DlgPublishRunAdvanced.h"
#include "publish/ui/MoravelID.h"
#include "publish/ui/MoravelInfo.h"
#include "publish/ui/PublishPages.h"
#include "publish/ui/PublishUi.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "ui/shell/PageFactory.h"
#include "ui/shell/PanelOutput.h"
#include "ui/shell/UIRegistry.h"
#include "support/EventWait.h"
#include "platform/imaging/VipsStartup.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Turns a wx assertion into a non-fatal test failure that names its place, instead of letting wx
// open its assertion dialog and wait for a user.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond.utf8_string() << " in " << func.utf8_string() << " (" << file.utf8_string()
                  << ":" << line << ") " << msg.utf8_string();
}

// Brings wx up before the first test and down after the last. If an ASSERT fails during set-up,
// GoogleTest runs none of the tests.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Has to come before wx starts and before settings are read, so that configuration goes to
        // a scratch folder and not to the user's own.
        setenv("XDG_CONFIG_HOME", MakeScratchFolder("publish_ui_config").c_str(), 1);
        wxSetAssertHandler(FailOnAssert);
        // wx goes on using argc and argv after wxEntryStart has returned, so they are static; the
        // array ends with a null pointer, as main's does.
        static int argc = 1;
        static char name[] = "publish_ui_tests";
        static char* argv[] = {name, nullptr};
        // Must be set before wxEntryStart, which would otherwise look for a registered factory to
        // create the application. wxEntryCleanup deletes the object.
        wxApp::SetInstance(new TestApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        // As the program does: the image library starts here, on the GUI thread, before any
        // worker could start it while the toolkit reads the environment.
        ASSERT_TRUE(EnsureVipsStarted());
    }
    void TearDown() override { wxEntryCleanup(); }
};

// Registered during static initialization, which puts it in place before the tests run. GoogleTest
// takes ownership and deletes it.
[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Handles what is waiting without entering a main loop. Handling one event can queue another of
// the other kind, so posted events and native events take turns for five rounds.
void PumpEvents()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
    }
}

// Keeps the GUI thread handling events until done() holds, because a worker's results can arrive
// as events. The condition is tested after each pump, and a timeout gives false. A timeout of zero
// or less returns false without asking done() at all.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kEventWaitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        PumpEvents();
        if (done())
            return true;
        // Gives worker threads time to run between two pumps instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Delivers a window message synchronously: ProcessEvent returns after the handler has run, so a
// test can check the result on the next line.
void Send(wxWindow* window, unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0)
{
    ViMessageEvent event(message, wParam, lParam);
    window->GetEventHandler()->ProcessEvent(event);
}

// Keeps passwords in a map that tests can inspect directly. Lookup leaves the password argument
// untouched when the account is unknown, and Store replaces an earlier password.
class MemorySecretStore : public SecretStore {
public:
    bool Lookup(const std::string& account, std::string& password) override
    {
        auto found = secrets.find(account);
        if (found == secrets.end())
            return false;
        password = found->second;
        return true;
    }
    bool Store(const std::string& account, const std::string& password) override
    {
        secrets[account] = password;
        return true;
    }
    std::map<std::string, std::string> secrets;
};

struct PublishUi : ::testing::Test {
    void SetUp() override
    {
        // The registered pointer refers to a member of this fixture, so TearDown has to withdraw
        // it before the fixture is destroyed.
        SetSecretStore(&secrets);
        // An account id stored by an earlier test would otherwise still be found and change which
        // page the run dialog opens.
        SetRegistryString("Moravel_ID", "");
        frame = new wxFrame(nullptr, wxID_ANY, "test", wxPoint(10, 10), wxSize(1000, 700));
        frame->Show();
        data->SetOutputMode(0);
        data->SetThemeMode(1);
        // Starts without photos; the tests that expect the "no image" message depend on it.
        data->FreePhotoList();
    }
    void TearDown() override
    {
        // Destroy only schedules a top-level window for deletion. The pump carries it out while
        // the password store is still registered.
        frame->Destroy();
        PumpEvents();
        SetSecretStore(nullptr);
    }
    wxFrame* frame = nullptr;
    CAppData* data = GetAppData();
    MemorySecretStore secrets;
    FakeUIServices ui;
};

} // namespace

TEST_F(PublishUi, OutputKindSwitchesPagesAndEnablesTheXmlName)
{
    RegisterPublishPages();
    wxWindow* step = CreatePage("CDialogStepPublish", frame);
    ASSERT_NE(step, nullptr);
    PumpEvents();
    auto* option = dynamic_cast<CDlgOutputOption*>(LookupUIWindow("CDlgOutputOption"));
    auto* publish = dynamic_cast<CDlgPublish*>(LookupUIWindow("CDlgPublish"));
    ASSERT_TRUE(option && publish);
    auto* xml = wxWindow::FindWindowById(1039, publish);

    // The new mode reaches the radio buttons and the publish page through SyncOutputMode, so each
    // change of mode is followed by that call.
    data->SetOutputMode(2);
    option->SyncOutputMode();
    EXPECT_EQ(option->GetRadioValue(), 2);
    EXPECT_TRUE(publish->IsShown());
    EXPECT_FALSE(xml->IsEnabled());

    data->SetOutputMode(0);
    option->SyncOutputMode();
    EXPECT_TRUE(xml->IsEnabled());

    // No disc page in this build: the publish page stays, "Publish Now!" reports the disc.
    data->SetOutputMode(1);
    option->SyncOutputMode();
    EXPECT_TRUE(publish->IsShown());
    EXPECT_TRUE(ui.CallsOf("MessageBox").empty());
}

TEST_F(PublishUi, PublishNowCompletesNamesAndNeedsPhotos)
{
    auto* publish = new CDlgPublish(frame);
    auto* swf = static_cast<wxTextCtrl*>(wxWindow::FindWindowById(1037, publish));
    auto* html = static_cast<wxTextCtrl*>(wxWindow::FindWindowById(1038, publish));
    auto* xml = static_cast<wxTextCtrl*>(wxWindow::FindWindowById(1039, publish));
    // Three cases of completing a name: an extension in capitals is accepted as it is, an empty
    // field gets the default name, and a bare "slides" gains ".xml". ChangeValue sets the text
    // without sending a text event.
    swf->ChangeValue("show.SWF");
    html->ChangeValue("");
    xml->ChangeValue("slides");
    publish->OnPublishNow();
    EXPECT_EQ(swf->GetValue(), "show.SWF");
    EXPECT_EQ(html->GetValue(), "myalbum.html");
    EXPECT_EQ(xml->GetValue(), "slides.xml");
    const auto boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "There is no image in current project, please add some images first.");
}

TEST_F(PublishUi, BurnRequestGoesAheadOnlyForTheCurrentDriveList)
{
    auto* publish = new CDlgPublish(frame);
    COpticalDriveManager current;
    COpticalDriveManager replaced;
    // The message carries the address of a drive list as an integer, and the page compares it with
    // this global.
    CurrentOpticalDriveManager = &current;
    // A request naming a list a rescan has since replaced is dropped: nothing runs, nothing asks.
    Send(publish, WM_START_BURN, reinterpret_cast<std::uintptr_t>(&replaced));
    EXPECT_TRUE(ui.CallsOf("MessageBox").empty());
    // The current list goes ahead (here as far as "no photos").
    Send(publish, WM_START_BURN, reinterpret_cast<std::uintptr_t>(&current));
    // Cleared before the local list it points to goes out of scope.
    CurrentOpticalDriveManager = nullptr;
    const auto boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "There is no image in current project, please add some images first.");
}

TEST_F(PublishUi, OverwriteQuestionListsSwfThenHtml)
{
    const std::string folder = MakeScratchFolder("publish_overwrite");
    std::ofstream(folder + "a.swf") << "x";
    std::ofstream(folder + "a.html") << "x";
    data->SetOutputFolder(folder);
    data->SetSwfName("a.swf");
    data->SetHtmlName("a.html");
    auto* publish = new CDlgPublish(frame);
    // Answers are used up in order. The No makes the first call return 1, which means stop, and
    // the Yes makes the second return 0, which means go ahead.
    ui.messageBoxAnswers = {UIServices::IDNO, UIServices::IDYES};
    EXPECT_EQ(publish->ConfirmOverwriteFiles(), 1);
    EXPECT_EQ(publish->ConfirmOverwriteFiles(), 0);
    const auto boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find(folder + "a.swf\n" + folder + "a.html"), std::string::npos);
}

TEST_F(PublishUi, RunDialogFollowsTheWorkersMessages)
{
    auto* run = new CDlgPublishRunAdvanced(frame, 0);
    CDlgPublishProgress* progress = run->GetProgressPage();
    // The parameters are the amount done and the total: 4 of 5 gives 80%, and 1 of 3 further down
    // is cut to 33%.
    Send(run, WM_PUBLISH_THUMBNAIL_PROGRESS, 4, 5);
    EXPECT_EQ(progress->GetBarText(), "Process thumbnail... 80%");
    EXPECT_EQ(progress->GetBarPos(), 80);
    // A total of zero gives no percentage, so the message has to leave the earlier text standing.
    Send(run, WM_MP3ENCODE_PROGRESS, 7, 0);
    EXPECT_EQ(progress->GetBarText(), "Process thumbnail... 80%");
    Send(run, WM_PUBLISH_PROGRESS, 1, 3);
    EXPECT_EQ(progress->GetBarText(), "33%");
    Send(run, WM_PUBLISH_MUSIC_STEP);
    EXPECT_EQ(progress->GetStatus(), "Process background music in progress, please wait...");

    // The No keeps the run going and the Yes sets the stop request.
    ui.messageBoxAnswers = {UIServices::IDNO, UIServices::IDYES};
    run->AskCancel();
    EXPECT_FALSE(run->IsStopRequested());
    run->AskCancel();
    EXPECT_TRUE(run->IsStopRequested());

    // The output mode decides which page follows WM_PUBLISH_DONE: mode 0 leads to the success
    // page, mode 2 to the account or album page.
    data->SetOutputMode(0);
    Send(run, WM_PUBLISH_DONE);
    EXPECT_TRUE(run->GetOkPage()->IsShown());
    // Pages keep their own texts where their ids meet the dialog's buttons.
    EXPECT_EQ(static_cast<wxControl*>(wxWindow::FindWindowById(1129, run->GetOkPage()))->GetLabelText(),
              "Upload to Internet & share");
    EXPECT_EQ(run->GetButton(CDlgPublishRun::kUpload)->GetLabel(), "Upload");
    EXPECT_EQ(run->GetUploadPage()->GetStatusText(), "");
    EXPECT_FALSE(run->GetButton(CDlgPublishRun::kCancel)->IsEnabled());
    EXPECT_TRUE(run->GetButton(wxID_OK)->IsEnabled());
    run->Destroy();
}

TEST_F(PublishUi, UploadModeShowsAccountOrAlbumPage)
{
    data->SetOutputMode(2);
    {
        auto* run = new CDlgPublishRunAdvanced(frame, 0);
        // No account is stored yet, so the dialog has to ask for one and offers Next in place of
        // Cancel.
        Send(run, WM_PUBLISH_DONE);
        EXPECT_TRUE(run->GetAccountPage()->IsShown());
        EXPECT_TRUE(run->GetButton(CDlgPublishRun::kNext)->IsShown());
        EXPECT_FALSE(run->GetButton(CDlgPublishRun::kCancel)->IsShown());
        // Next with an empty account stays on the page.
        wxCommandEvent next(wxEVT_BUTTON, CDlgPublishRun::kNext);
        run->GetEventHandler()->ProcessEvent(next);
        EXPECT_TRUE(run->GetAccountPage()->IsShown());
        ASSERT_EQ(ui.CallsOf("MessageBox").size(), 1u);
        run->Destroy();
    }
    // With an account stored beforehand, a second dialog skips the account page and offers Upload
    // straight away.
    ASSERT_TRUE(WriteAlbumAccount("anna", "pw"));
    auto* run = new CDlgPublishRunAdvanced(frame, 0);
    Send(run, WM_PUBLISH_DONE);
    EXPECT_TRUE(run->GetInfoPage()->IsShown());
    EXPECT_TRUE(run->GetButton(CDlgPublishRun::kUpload)->IsShown());
    EXPECT_FALSE(run->GetButton(CDlgPublishRun::kNext)->IsShown());
    run->Destroy();
}

TEST_F(PublishUi, SignInRefusesEmptyPasswordAndStoresAccount)
{
    CDlgAlbumSignIn dialog(frame);
    CMoravelID* page = dialog.GetAccountPage();
    page->GetIdEdit()->ChangeValue("anna");
    page->GetPasswordEdit()->ChangeValue("");
    // A result of 0 means refused and 1 accepted. Acceptance puts the login both in the password
    // store and in the application data.
    EXPECT_EQ(page->CheckAndApply(), 0);
    EXPECT_EQ(ui.CallsOf("MessageBox").at(0).text, "Please enter the password of your Tessaly account!");
    page->GetPasswordEdit()->ChangeValue("s3cret");
    EXPECT_EQ(page->CheckAndApply(), 1);
    EXPECT_EQ(secrets.secrets["anna"], "s3cret");
    std::string id, password;
    data->GetAlbumLogin(id, password);
    EXPECT_EQ(id, "anna");
    EXPECT_EQ(password, "s3cret");
}

TEST_F(PublishUi, UploadPageChecksTheSizeLimitAndUploads)
{
    data->SetThemeMode(0);
    const std::string folder = MakeScratchFolder("publish_upload_limit");
    data->SetOutputFolder(folder);
    data->SetSwfName("big.swf");
    data->SetAlbumLogin("anna", "pw");
    data->SetAlbumInfo("Title", "", "", -1);
    data->SetOpenMoravel(0);
    // Plays the album service: the closing request gets code 601 with two addresses, and any other
    // request gets 200.
    LocalHttpServer server([](const LocalHttpServer::Request& r) {
        return std::string(r.body.find("action=finished") != std::string::npos
                               ? "601\nhttp://albums/p,http://albums/m.swf\n"
                               : "200\nbig.swf\n");
    });
    ASSERT_TRUE(SetRegistryString("Moravel_Server", server.Url()));

    auto* run = new CDlgPublishRunAdvanced(frame, 0);
    CDlgAlbumUpload* upload = run->GetUploadPage();
    // The limit is 10 * 1024 * 1024 = 10485760 bytes. One byte more must be refused before a
    // request goes out, while exactly the limit, written below, must pass.
    std::ofstream(folder + "big.swf", std::ios::binary) << std::string(10485761, 'x');
    upload->Start();
    auto boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Exceed the upload size limit 10.0 mb, please delete some photo and try again later!");
    EXPECT_TRUE(server.Requests().empty());

    std::ofstream(folder + "big.swf", std::ios::binary | std::ios::trunc) << std::string(10485760, 'x');
    upload->Start();
    // Theme mode 0 takes two requests, the file and the closing one. The status text may change
    // later than the upload state, hence the second wait; the expectation after it shows the
    // actual text if that wait runs out.
    ASSERT_TRUE(PumpUntil([&] { return !upload->IsUploading() && server.Requests().size() == 2; }));
    PumpUntil([&] { return upload->GetStatusText().StartsWith("Upload successfully"); });
    EXPECT_EQ(upload->GetStatusText(), "Upload successfully.Please click the link below to open.");
    EXPECT_EQ(server.Requests()[0].path, "/services/upload.php");
    // The body holds form data around the file, so it is larger than the file itself.
    EXPECT_GT(server.Requests()[0].body.size(), 10485760u);
    // The local server ends with this test, so its address must not stay in the settings.
    SetRegistryString("Moravel_Server", "");
    run->Destroy();
    PumpEvents();
}

// "Open Output Folder" on the publish page and on the success page says so when the folder is
// not there yet, and opens it once it is.
TEST_F(PublishUi, OpenOutputFolderSaysWhenTheFolderIsMissing)
{
    const std::string output = MakeScratchFolder("publish_open_folder") + "out/";
    data->SetOutputFolder(output);
    data->SetHtmlName("album.html");
    const std::string album = data->GetAlbumOutputFolder();
    // Makes sure the folder is absent, whatever the calls above may have created.
    std::filesystem::remove_all(output);

    auto* publish = new CDlgPublish(frame);
    auto* ok = new CDlgPublishOK(frame);
    // Strip command 2 is the publish page's way to open the output folder; the success page opens
    // the album folder instead.
    Send(publish, WM_PUBLISH_STRIP_COMMAND, 2);
    wxCommandEvent click(wxEVT_BUTTON, CDlgPublishOK::kOpenFolder);
    click.SetEventObject(ok->FindWindow(CDlgPublishOK::kOpenFolder));
    ok->GetEventHandler()->ProcessEvent(click);
    const auto boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 2u);
    // A result of 0 from rfind with start position 0 means that the text begins with the given
    // words.
    EXPECT_EQ(boxes[0].text.rfind("The output folder " + output + " does not exist.", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[1].text.rfind("The output folder " + album + " does not exist.", 0), 0u) << boxes[1].text;
    EXPECT_TRUE(ui.CallsOf("OpenPath").empty());

    // Creates missing parents as well, so one call provides both folders.
    std::filesystem::create_directories(album);
    Send(publish, WM_PUBLISH_STRIP_COMMAND, 2);
    ok->GetEventHandler()->ProcessEvent(click);
    const auto opened = ui.CallsOf("OpenPath");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].text, output);
    EXPECT_EQ(opened[1].text, album);
    // The fake keeps its records for the whole test, so two boxes still means that no new one
    // appeared.
    EXPECT_EQ(ui.CallsOf("MessageBox").size(), 2u);
}
