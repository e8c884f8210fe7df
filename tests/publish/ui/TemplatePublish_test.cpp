/*
 * Publishes small real projects from start to end and examines the files, uploads and disc images
 * that result. Each test starts a new project, adds generated photos, loads the current template
 * and calls the publish page, which blocks in a modal run dialog. A timer keeps working inside
 * that dialog's event loop, where it presses buttons or ends a run that hangs. Projects,
 * templates, settings and the password store are process-wide, and wx must already be started.
 * Several checks call command line tools: xmllint, unzip, vipsheader, isoinfo and grep.
 */
#include "../core/LocalHttpServer.h"
#include "app/core/AppData.h"
#include "platform/settings/RegistryStore.h"
#include "publish/core/AlbumAccount.h"
#include "publish/ui/DlgAlbumUpload.h"
#include "publish/ui/DlgPublish.h"
#include "publish/ui/DlgPublishOK.h"
#include "publish/ui/DlgPublishRunAdvanced.h"
#include "publish/ui/MoravelInfo.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "media/disc/DiscBurn.h"
#include "media/disc/OpticalDriveManager.h"
#include "theme/model/ThemeTemplateManager.h"

#include <gtest/gtest.h>

#include <thread>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace {

// Keeps passwords in memory for one test. An unknown account gives false and leaves the password
// argument as it was.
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

// The publish page creates the run dialog itself, so a test holds no pointer to it and has to
// search wx's list of top-level windows. Gives null while no such dialog exists.
CDlgPublishRunAdvanced* OpenRunDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* run = dynamic_cast<CDlgPublishRunAdvanced*>(window))
            return run;
    return nullptr;
}

// Drives the modal run dialog from a timer: each tick hands the open dialog to step, which
// returns true once it has finished with it.
class DialogDriver : public wxTimer {
public:
    // Starts a repeating timer at 20 ms. The step may capture local variables by reference, so
    // these have to be declared before the driver and outlive it.
    explicit DialogDriver(std::function<bool(CDlgPublishRunAdvanced*)> step) : m_step(std::move(step)) { Start(20); }
    void Notify() override
    {
        // The dialog can exist before its modal loop begins and after it ends. The step sees it
        // only in between, when ending the modal loop is valid.
        if (CDlgPublishRunAdvanced* run = OpenRunDialog(); run && run->IsModal() && m_step(run))
            Stop();
        // Ticks count whether or not a dialog is open: 3000 ticks of 20 ms make 60 seconds. Ending
        // the modal loop lets the blocked publish call return, so the test can carry on and
        // report.
        if (++m_ticks > 3000) { // a minute: give up instead of hanging the suite
            ADD_FAILURE() << "run dialog did not reach the expected page";
            if (CDlgPublishRunAdvanced* run = OpenRunDialog(); run && run->IsModal())
                run->EndModal(wxID_CANCEL);
            Stop();
        }
    }

private:
    std::function<bool(CDlgPublishRunAdvanced*)> m_step;
    int m_ticks = 0;
};

// Sends the event straight to the dialog's handler, past the button itself. A disabled button
// would not stop it, so callers check the page or the button first.
void Click(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// True only for a regular file, reached through a symbolic link or not; a folder or a missing path
// gives false.
bool IsFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Zero means success. For a pipeline the status is that of its last command, so with grep at the
// end zero means that the text was found.
int Shell(const std::string& command)
{
    return std::system(command.c_str());
}

} // namespace

TEST(TemplatePublish, PublishNowBuildsTheAlbumAndUploadsIt)
{
    FakeUIServices ui;
    MemorySecretStore secrets;
    SetSecretStore(&secrets);
    // Saving a JPEG needs this handler. wx takes ownership, and deletes the new object if a
    // handler for the type is already present, so each test can add one.
    wxImage::AddHandler(new wxJPEGHandler);
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const std::string photos = MakeScratchFolder("publish_photos");
    for (int i = 0; i < 2; ++i) {
        wxImage image(64, 48);
        // The red value is 40 for the first photo and 140 for the second, so the two pictures
        // differ.
        image.SetRGB(wxRect(0, 0, 64, 48), 40 + 100 * i, 120, 200);
        const std::string path = photos + "p" + std::to_string(i) + ".jpg";
        ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_JPEG));
        data->AddPhoto(data->CreatePhotoNode(path));
    }
    data->SetMusicList({});
    data->SetThemeMode(1);
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    manager->LoadClassList(CThemeTemplateManager::kClassListFile, false);
    // Without a loaded template there is nothing to build the album from, so the test ends here if
    // loading fails.
    ASSERT_EQ(manager->LoadCurrentTemplate(), 1);

    const std::string out = MakeScratchFolder("publish_out");
    data->SetOutputFolder(out);
    data->SetOutputMode(2);
    data->SetOpenMoravel(0);
    // With a stored account the run dialog goes directly to the album page, which is the page the
    // driver below waits for.
    ASSERT_TRUE(WriteAlbumAccount("anna", "pw"));
    LocalHttpServer server([](const LocalHttpServer::Request& r) {
        return std::string(r.body.find("action=finished") != std::string::npos
                               ? "601\nhttp://albums/p,http://albums/m.swf\n"
                               : "200\nstored\n");
    });
    ASSERT_TRUE(SetRegistryString("Moravel_Server", server.Url()));

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(900, 600));
    frame->Show();
    auto* publish = new CDlgPublish(frame);
    publish->LoadOutputNames();

    bool uploadStarted = false;
    // Works in two stages over many ticks. The first sight of the album page presses Upload and
    // returns false to keep the timer going; later ticks wait until OK is enabled and then close
    // the dialog. The flag prevents a second upload.
    DialogDriver driver([&](CDlgPublishRunAdvanced* run) {
        if (!uploadStarted && run->GetInfoPage()->IsShown()) {
            uploadStarted = true;
            Click(run, CDlgPublishRun::kUpload);
            return false;
        }
        if (uploadStarted && run->GetButton(wxID_OK)->IsEnabled()) {
            Click(run, wxID_OK);
            return true;
        }
        return false;
    });
    // Returns after the driver has closed the dialog, so the checks below see a finished run.
    publish->OnPublishNow();

    // A successful run asks and reports nothing through the UI service, so each recorded call
    // becomes a failure showing its text.
    for (const auto& call : ui.Calls())
        ADD_FAILURE_AT(__FILE__, __LINE__) << call.kind << ": " << call.text;
    ASSERT_TRUE(uploadStarted);
    std::string album = data->GetAlbumOutputFolder();
    if (album.back() != '/')
        album += '/';
    EXPECT_TRUE(IsFile(album + "slides.xml")) << album;
    EXPECT_TRUE(IsFile(album + "myalbum.html"));
    // Checks that the file is well-formed XML, not that its content suits the template.
    EXPECT_EQ(Shell("xmllint --noout '" + album + "slides.xml'"), 0);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u); // thumbnail, archive, album
    // Theme mode 1 uses this path, unlike theme mode 0, which uploads to upload.php.
    for (const auto& request : requests)
        EXPECT_EQ(request.path, "/services/uploadNew.php");
    // The closing quote in the pattern ties the match to the end of a quoted file name in the form
    // data.
    EXPECT_NE(requests[0].body.find("Tessaly_thumbnail.jpg\""), std::string::npos);
    EXPECT_NE(requests[1].body.find("upload.zip\""), std::string::npos);
    std::string temp = data->GetTempFolder();
    EXPECT_EQ(Shell("unzip -tq '" + temp + "upload.zip' >/dev/null"), 0);
    // The album folder has the Flash player; the archive for the service leaves it out.
    EXPECT_TRUE(IsFile(album + "ruffle/ruffle.js"));
    EXPECT_EQ(Shell("unzip -l '" + temp + "upload.zip' | grep -q slides.xml"), 0);
    // An unreadable archive would also give no match here, but the integrity check and the search
    // for slides.xml above have already ruled that out.
    EXPECT_NE(Shell("unzip -l '" + temp + "upload.zip' | grep -qi -e ruffle -e wasm"), 0);
    EXPECT_EQ(Shell("vipsheader '" + temp + "Tessaly_thumbnail.jpg' | grep -q '120x90'"), 0);
    EXPECT_NE(requests[2].body.find("action=finished"), std::string::npos);

    // The log has to contain the second address from the server's reply to the closing request.
    std::ifstream log(data->GetUploadLogPath());
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("http://albums/m.swf"), std::string::npos);

    // Both the server and the password store are local to this test, so neither may stay
    // registered after it.
    SetRegistryString("Moravel_Server", "");
    SetSecretStore(nullptr);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

TEST(TemplatePublish, DiscOutputBurnsTheAlbumToTheChosenRecorder)
{
    FakeUIServices ui;
    wxImage::AddHandler(new wxJPEGHandler);
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const std::string photos = MakeScratchFolder("publish_disc_photos");
    wxImage image(64, 48);
    image.SetRGB(wxRect(0, 0, 64, 48), 200, 80, 40);
    ASSERT_TRUE(image.SaveFile(photos + "only.jpg", wxBITMAP_TYPE_JPEG));
    data->AddPhoto(data->CreatePhotoNode(photos + "only.jpg"));
    data->SetMusicList({});
    data->SetThemeMode(1);
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    manager->LoadClassList(CThemeTemplateManager::kClassListFile, false);
    ASSERT_EQ(manager->LoadCurrentTemplate(), 1);
    const std::string out = MakeScratchFolder("publish_disc_out");
    data->SetOutputFolder(out);
    data->SetOutputMode(1);

    ASSERT_EQ(InitBurningEngine(), 1);
    COpticalDriveManager drives;
    OpticalDeviceRecord record;
    const std::string iso = out + "disc.iso";
    // The "stdio:" name makes the recorder an ordinary file, which isoinfo can read afterwards.
    // snprintf keeps the path within the fixed-size field and ends it with a null.
    std::snprintf(record.drive_name, sizeof(record.drive_name), "stdio:%s", iso.c_str());
    drives.AddDeviceRecord(record);
    // Index 0 is the one record just added.
    drives.SelectDevice(0);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(900, 600));
    frame->Show();
    auto* publish = new CDlgPublish(frame);
    publish->LoadOutputNames();
    // The step never finishes, so this driver presses nothing and serves only as a time limit; the
    // run has to close its own dialog.
    DialogDriver watchdog([](CDlgPublishRunAdvanced*) { return false; });
    // The list is passed as an integer, as in the burn message, so it must stay alive until the
    // call returns.
    publish->PublishToDisc(reinterpret_cast<std::uintptr_t>(&drives));
    // A step that returns false never stops the timer, so it is stopped by hand.
    watchdog.Stop();

    const auto boxes = ui.CallsOf("MessageBox");
    ASSERT_FALSE(boxes.empty());
    // Other boxes may come earlier in the run; the last one has to report success.
    EXPECT_EQ(boxes.back().text, "Disc has been created successfully!");
    EXPECT_TRUE(ui.CallsOffThread(std::this_thread::get_id()).empty());
    // Lists the Joliet names, which keep long file names, and ignores case when matching.
    EXPECT_EQ(Shell("isoinfo -J -f -i '" + iso + "' | grep -qi 'myalbum.html'"), 0);
    EXPECT_EQ(Shell("isoinfo -J -f -i '" + iso + "' | grep -qi 'autorun.inf'"), 0);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

TEST(TemplatePublish, AFailedBurnSaysWhatFailed)
{
    FakeUIServices ui;
    wxImage::AddHandler(new wxJPEGHandler);
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const std::string photos = MakeScratchFolder("publish_failed_burn_photos");
    wxImage image(64, 48);
    ASSERT_TRUE(image.SaveFile(photos + "only.jpg", wxBITMAP_TYPE_JPEG));
    data->AddPhoto(data->CreatePhotoNode(photos + "only.jpg"));
    data->SetMusicList({});
    data->SetThemeMode(1);
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    manager->LoadClassList(CThemeTemplateManager::kClassListFile, false);
    ASSERT_EQ(manager->LoadCurrentTemplate(), 1);
    const std::string out = MakeScratchFolder("publish_failed_burn_out");
    data->SetOutputFolder(out);
    data->SetOutputMode(1);

    // A recorder that cannot be written: its image file would lie in a folder that is missing.
    ASSERT_EQ(InitBurningEngine(), 1);
    COpticalDriveManager drives;
    OpticalDeviceRecord record;
    // The missing parent folders keep the image file from being created, so the burn itself has to
    // fail.
    std::snprintf(record.drive_name, sizeof(record.drive_name), "stdio:%s", (out + "no/such/folder/disc.iso").c_str());
    drives.AddDeviceRecord(record);
    drives.SelectDevice(0);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(900, 600));
    frame->Show();
    auto* publish = new CDlgPublish(frame);
    publish->LoadOutputNames();
    DialogDriver watchdog([](CDlgPublishRunAdvanced*) { return false; });
    publish->PublishToDisc(reinterpret_cast<std::uintptr_t>(&drives));
    watchdog.Stop();

    const auto boxes = ui.CallsOf("MessageBox");
    ASSERT_FALSE(boxes.empty()) << "the run ended without a word";
    EXPECT_EQ(boxes.back().text.rfind("The disc could not be burned: ", 0), 0u) << boxes.back().text;
    // The fixed words and the full stop make 31 characters, so a longer text must hold a reason
    // between them.
    EXPECT_GT(boxes.back().text.size(), std::string("The disc could not be burned: .").size()) << "says what";
    // No box at any point in the run may claim success, not just the last.
    for (const auto& box : boxes)
        EXPECT_NE(box.text, "Disc has been created successfully!");
    // The disc thread told the window; only the window talked to the user.
    EXPECT_TRUE(ui.CallsOffThread(std::this_thread::get_id()).empty());
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

TEST(TemplatePublish, ThePublishedNamesStayWithThePublishedAlbum)
{
    FakeUIServices ui;
    wxImage::AddHandler(new wxJPEGHandler);
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const std::string photos = MakeScratchFolder("publish_names_photos");
    wxImage image(64, 48);
    ASSERT_TRUE(image.SaveFile(photos + "only.jpg", wxBITMAP_TYPE_JPEG));
    data->AddPhoto(data->CreatePhotoNode(photos + "only.jpg"));
    data->SetMusicList({});
    data->SetThemeMode(1);
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    manager->LoadClassList(CThemeTemplateManager::kClassListFile, false);
    ASSERT_EQ(manager->LoadCurrentTemplate(), 1);
    const CThemeTemplateItem_Root& root = manager->GetRoot();
    // These are copies, while root is a reference into the manager. Reading root again after the
    // run therefore compares its current names with those from before.
    const std::string templateXml = root.GetXmlConfigFile();
    const std::string templateSwf = root.GetSwfFile();
    // An empty name would let the comparison of the movie path at the end pass without proving
    // anything.
    ASSERT_FALSE(templateSwf.empty());
    const std::string out = MakeScratchFolder("publish_names_out");
    data->SetOutputFolder(out);
    data->SetOutputMode(0);
    // Names that differ from the template's own, so a name left behind on the template would show
    // up afterwards.
    data->SetSwfName("holiday.swf");
    data->SetXmlName("holiday.xml");
    data->SetHtmlName("holiday.html");

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(900, 600));
    frame->Show();
    auto* publish = new CDlgPublish(frame);
    publish->LoadOutputNames();
    std::string pageDuringRun;
    DialogDriver driver([&](CDlgPublishRunAdvanced* run) {
        if (!run->GetButton(wxID_OK)->IsEnabled())
            return false;
        // Read while the dialog is still open, because the output names are expected to be empty
        // again once the run is over.
        pageDuringRun = CDlgPublishOK::GetPageToView();
        Click(run, wxID_OK);
        return true;
    });
    publish->OnPublishNow();
    driver.Stop();

    const std::string album = data->GetAlbumOutputFolder();
    // The added slash works whether or not the folder already ends in one, since repeated slashes
    // count as one.
    EXPECT_TRUE(IsFile(album + "/holiday.swf")) << album;
    EXPECT_TRUE(IsFile(album + "/holiday.xml"));
    // "holiday.html" has 12 characters, so this compares the end of the path and leaves the folder
    // open.
    EXPECT_EQ(pageDuringRun.substr(pageDuringRun.size() - 12), "holiday.html");
    // The template previews under its own names again: the movie it plays and the parameter file
    // that movie reads are the ones the preview writes.
    EXPECT_EQ(root.GetXmlConfigFile(), templateXml);
    EXPECT_EQ(root.GetOutputSwfName(), "");
    EXPECT_EQ(root.GetOutputHtmlName(), "");
    const std::string movie = manager->GetPreviewSwfPath();
    // Compares only the tail of the preview path, as long as the template's own movie name.
    EXPECT_EQ(movie.substr(movie.size() - templateSwf.size()), templateSwf);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
