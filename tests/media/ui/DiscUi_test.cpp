/*
 * Drives the real disc burning and audio CD import windows, so it needs a display. A global
 * environment starts wxWidgets once; no main loop runs, so the tests pump events themselves until
 * the work they started has reported back. Cue sheets serve as discs, and the import dialog finds
 * its drive through the global CurrentOpticalDriveManager, which must be reset before the local
 * manager it points to goes away. Message boxes go to FakeUIServices, except in one test that
 * answers the real ones through a modal hook.
 */
#include "app/core/AppData.h"
#include "media/ui/DiscPages.h"
#include "media/ui/DlgImportAudioCD.h"
#include "media/ui/DlgBurnDisc.h"
#include "media/disc/DiscBurn.h"
#include "media/disc/DiscCheck.h"
#include "media/disc/OpticalDriveManager.h"
#include "app/core/Localisation.h"
#include "platform/wx/WxUIServices.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxMessageTarget.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "ui/shell/PageFactory.h"
#include "ui/shell/UIRegistry.h"
#include "support/EventWait.h"
#include "platform/imaging/VipsStartup.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include <sys/stat.h>

namespace {
// Only gives wxWidgets an application object. The tests never enter its main loop.
class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Brings the toolkit up before the first test and down after the last. A fatal failure in SetUp
// keeps googletest from running the tests at all.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Set before the toolkit starts, so that settings kept under this folder do not mix with
        // the user's own.
        setenv("XDG_CONFIG_HOME", MakeScratchFolder("disc_ui_config").c_str(), 1);
        // Static, because the toolkit may keep pointers to the arguments after this function
        // returns.
        static int argc = 1;
        static char name[] = "disc_ui_tests";
        static char* argv[] = {name, nullptr};
        // Must come before wxEntryStart, which would otherwise have no such object to use.
        // wxWidgets owns it from here and deletes it during cleanup.
        wxApp::SetInstance(new TestApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        // As the program does: the image library starts here, on the GUI thread, before any
        // worker could start it while the toolkit reads the environment.
        ASSERT_TRUE(EnsureVipsStarted());
    }
    void TearDown() override { wxEntryCleanup(); }
};
// The initialiser does the work: it registers the environment before main runs. googletest takes
// ownership of the object.
[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Handles what is waiting now and returns; it does not wait for work still running. Events posted
// from code, such as CallAfter, and native toolkit events sit in separate queues, so both are
// emptied. Handling one event may queue another, hence several rounds.
void PumpEvents()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
    }
}

// Waits for work on other threads while the window stays alive. done runs on the GUI thread after
// each pumping, so it may look at controls. The result is false on timeout, and a timeout of 0
// returns false without asking done.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kEventWaitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        PumpEvents();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A click on the dialog's button with this id, as the button sends it.
void Click(wxWindow& dialog, int id)
{
    // A fatal assertion leaves only this function, so the calling test goes on after a missing
    // button.
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    // Runs the handlers before it returns, so a caller can check the effect of the click at once.
    // The event goes straight to the handler and says nothing about whether the button is enabled.
    button->GetEventHandler()->ProcessEvent(click);
}

// Stands in for the main window and records what reaches it.
class RecordingWindow : public wxWindow {
public:
    // Skip passes the message on after it is noted. wxWidgets calls the handler bound last first,
    // so where a test binds its own handler without Skip, that one takes the message and this list
    // stays empty.
    explicit RecordingWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY)
    {
        Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
            messages.push_back(event.GetMessage());
            event.Skip();
        });
    }
    std::vector<unsigned> messages;
};
} // namespace

TEST(DlgBurnDisc, FactoryScansOnceLoadsOptionsAndBurnsNothingWithoutRecorder)
{
    FakeUIServices ui;
    // These are the program-wide options. They are filled in before the page exists, so the
    // controls checked below can only have got the values by loading them.
    BurnOptions* options = GetAppData()->GetBurnOptions();
    options->speed_index = 2;
    options->test_burn = 1;
    options->include_photos = 0;
    options->volume_label = "Holiday";

    RegisterDiscPages();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(700, 320));
    auto* main = new RecordingWindow(frame);
    // Makes the recorder the window found under this name, so that a request from the page to the
    // main window would show up in messages.
    RegisterUIWindow("CMarquillDialog", main);
    wxWindow* created = CreatePage("CDlgBurnDisc", frame);
    // Null both when the factory made nothing and when it made another type.
    auto* page = dynamic_cast<CDlgBurnDisc*>(created);
    ASSERT_NE(page, nullptr);
    frame->Show();
    page->StartEngineInit();
    // A second call while the first may still be running. The single message box counted below
    // shows that only one scan took place.
    page->StartEngineInit();
    ASSERT_TRUE(PumpUntil([&] { return page->IsScanDone(); }));
    // Delivers whatever the end of the scan may still have queued, before the controls are read.
    PumpEvents();

    auto* speed = dynamic_cast<wxChoice*>(page->FindWindow(CDlgBurnDisc::kSpeedCombo));
    auto* label = dynamic_cast<wxTextCtrl*>(page->FindWindow(CDlgBurnDisc::kLabelEdit));
    auto* test = dynamic_cast<wxCheckBox*>(page->FindWindow(CDlgBurnDisc::kTestBurn));
    auto* photos = dynamic_cast<wxCheckBox*>(page->FindWindow(CDlgBurnDisc::kIncludePhotos));
    auto* recorders = dynamic_cast<wxChoice*>(page->FindWindow(CDlgBurnDisc::kRecorderCombo));
    ASSERT_TRUE(speed && label && test && photos && recorders);
    EXPECT_EQ(speed->GetCount(), 5u);
    EXPECT_EQ(speed->GetSelection(), 2);
    EXPECT_EQ(label->GetValue(), "Holiday");
    EXPECT_TRUE(test->GetValue());
    EXPECT_FALSE(photos->GetValue());

    // This machine has no recorder: one message, an empty list, no program-wide manager.
    ASSERT_EQ(page->GetDriveManager() ? page->GetDriveManager()->GetDeviceCount() : 0, 0);
    EXPECT_EQ(recorders->GetCount(), 0u);
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 1u);
    EXPECT_EQ(ui.CallsOf("MessageBox")[0].text, "No device found");
    EXPECT_EQ(CurrentOpticalDriveManager.load(), nullptr);

    // After the first scan the page keeps what the user typed.
    label->ChangeValue("Winter");
    speed->SetSelection(4);
    page->StartEngineInit();
    PumpEvents();
    EXPECT_EQ(label->GetValue(), "Winter");
    // Still the one box from the first scan.
    EXPECT_EQ(ui.CallsOf("MessageBox").size(), 1u);

    // Start Burn without a recorder says so, and asks the main window for nothing.
    page->OnStartBurn();
    PumpEvents();
    // Starting a burn stores the controls in the options before it reports the missing recorder,
    // so the user's choices are kept even then.
    EXPECT_EQ(options->volume_label, "Winter");
    EXPECT_EQ(options->speed_index, 4);
    EXPECT_TRUE(main->messages.empty());
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 2u);
    EXPECT_EQ(ui.CallsOf("MessageBox")[1].text,
              "No CD or DVD recorder was found on this computer, so no disc can be burned.");

    // The registry points to main, a child of the frame, so it is cleared before the frame goes.
    ClearUIRegistry();
    // Destroy only schedules the deletion of a top-level window; the pumping after it carries it
    // out.
    frame->Destroy();
    PumpEvents();
}

// The questions that ask for another disc show the real message box with Retry and Cancel;
// Retry reads the disc again, Cancel gives up.
TEST(DlgBurnDisc, AnotherDiscIsAskedForWithRetryAndCancel)
{
    struct Seen {
        wxString message, ok, cancel;
    };
    // Stands in for the user at each message box: notes what it shows and answers it.
    class Answerer : public wxModalDialogHook {
    public:
        std::vector<Seen> seen;
        std::deque<int> answers;
        // wxWidgets calls this before a modal dialog is shown. Any value but wxID_NONE becomes the
        // result of ShowModal and the dialog never appears, while wxID_NONE lets dialogs other
        // than message boxes go ahead.
        int Enter(wxDialog* dialog) override
        {
            auto* box = dynamic_cast<wxMessageDialog*>(dialog);
            if (!box)
                return wxID_NONE;
            // The labels as the toolkit keeps them ("_Retry", "gtk-cancel"), without mnemonics.
            auto plain = [](wxString label) {
                // "_Retry" and "&Retry" both become "retry". A stock label such as "gtk-cancel"
                // keeps its prefix, which is why Cancel is later searched for and not compared
                // whole.
                label.Replace("_", "");
                label.Replace("&", "");
                return label.Lower();
            };
            seen.push_back({box->GetMessage(), plain(box->GetOKLabel()), plain(box->GetCancelLabel())});
            // Without a queued answer the box is cancelled, so one question too many ends the
            // check and does not loop.
            const int answer = answers.empty() ? wxID_CANCEL : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        }
        void Exit(wxDialog*) override {}
    } answerer;
    answerer.Register();
    WxUIServices services;
    // services and the hook are local objects; both are taken out again at the end of the test,
    // before they are destroyed.
    SetUIServices(&services);

    COpticalDriveManager manager;
    manager.AddDeviceRecord(OpticalDeviceRecord{});
    manager.SelectDevice(0);
    BurnOptions options;
    // A pressed DVD, then the same again, then a blank DVD-R.
    std::deque<int> profiles = {0x10, 0x10, 0x11};
    auto probe = [&](const std::string&) {
        DiscState state;
        state.opened = state.ready = state.infoRead = state.blank = true;
        state.type = DiscTypeFromProfile(profiles.front());
        if (profiles.size() > 1)
            profiles.pop_front();
        return state;
    };
    // Retry is the relabelled OK button, so the dialog reports it as wxID_OK.
    answerer.answers = {wxID_OK, wxID_OK};
    EXPECT_EQ(CheckDiscForBurn(&manager, &options, probe), 1);
    ASSERT_EQ(answerer.seen.size(), 2u);
    for (const Seen& seen : answerer.seen) {
        EXPECT_EQ(seen.message.utf8_string(), LoadLangString(161));
        EXPECT_EQ(seen.ok, "retry");
        EXPECT_NE(seen.cancel.Find("cancel"), wxNOT_FOUND) << seen.cancel;
    }

    // A written CD-R: Cancel ends the check.
    answerer.seen.clear();
    answerer.answers = {wxID_CANCEL};
    EXPECT_EQ(CheckDiscForBurn(&manager, &options,
                               [](const std::string&) {
                                   DiscState state;
                                   // blank keeps its default here, and the check treats the disc
                                   // as written: it asks with text 163, not 161.
                                   state.opened = state.ready = state.infoRead = true;
                                   state.type = DiscTypeFromProfile(0x09);
                                   return state;
                               }),
              0);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].message.utf8_string(), LoadLangString(163));
    EXPECT_EQ(answerer.seen[0].ok, "retry");

    // In German the buttons speak German too, as the program installs them.
    SetLanguageIni("lang_deu.ini");
    // The function receives the English word and returns the one for the button, so the labels
    // follow the language set above.
    services.SetButtonWords([](const std::string& english) { return TranslateWord(english); });
    answerer.seen.clear();
    answerer.answers = {wxID_CANCEL};
    // Only 0x11 was left in the script, and that disc would pass without a question.
    profiles = {0x10};
    EXPECT_EQ(CheckDiscForBurn(&manager, &options, probe), 0);
    // Switched back before the assertions, so a failure there does not leave German on for later
    // tests.
    SetLanguageIni("lang_eng.ini");
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].ok, "wiederholen");
    EXPECT_EQ(answerer.seen[0].cancel, "abbrechen");

    SetUIServices(nullptr);
    answerer.Unregister();
}

TEST(DlgImportAudioCD, ListsTracksAndExtractsTheSelectedRowWhenNoneIsChecked)
{
    FakeUIServices ui;
    GetAppData()->SetTempFolder(MakeScratchFolder("import_cd"));
    COpticalDriveManager manager;
    ASSERT_EQ(manager.AddDevice(DISC_FIXTURES "disc.cue"), 1);
    manager.SelectDevice(0);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    auto* pane = new RecordingWindow(frame);
    std::vector<std::string> imported;
    // Each finished track is announced by a message whose payload is the path of its file. The
    // path is copied, as the event is gone after the handler.
    pane->Bind(wxEVT_VI_MESSAGE, [&](ViMessageEvent& event) {
        const std::string* path = event.GetPayload<std::string>();
        ASSERT_TRUE(path);
        imported.push_back(*path);
    });
    {
        // Lives in its own block, so the dialog is destroyed before the manager pointer is cleared
        // and the parent frame is deleted.
        CDlgImportAudioCD dialog(frame);
        dialog.SetNotifyTarget(pane, WM_USER + 9429);
        dialog.Show();
        // Without a drive manager the dialog waits for one.
        EXPECT_EQ(dialog.GetTrackList()->GetItemCount(), 0);
        EXPECT_EQ(dialog.GetStatusText(), "Please insert an Audio CD");
        CurrentOpticalDriveManager = &manager;
        // Called directly, so the list is filled here and the test need not wait for the dialog's
        // own polling.
        dialog.PollDriveManager();
        ASSERT_EQ(dialog.GetTrackList()->GetItemCount(), 2);
        wxListCtrl* list = dialog.GetTrackList();
        EXPECT_EQ(list->GetItemText(0, 1), "Track 01");
        // 150 sectors at 75 a second are two seconds.
        EXPECT_EQ(list->GetItemText(1, 2), "00:02");
        EXPECT_EQ(dialog.GetStatusText(), "No tracks selected.");

        // The row is selected but not checked. Extract falls back to the selection and checks that
        // row itself, as seen further down.
        list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog.Extract();
        // Extract only starts the work and returns; the result arrives through events, so the test
        // pumps until the mode is idle again.
        EXPECT_EQ(dialog.GetWorkMode(), CDlgImportAudioCD::kRipping);
        ASSERT_TRUE(PumpUntil([&] { return dialog.GetWorkMode() == CDlgImportAudioCD::kIdle; }));
        PumpEvents();
        EXPECT_TRUE(list->IsItemChecked(1));
        EXPECT_FALSE(list->IsItemChecked(0));
        EXPECT_EQ(list->GetItemText(1, 3), "Extracted OK");
        EXPECT_EQ(dialog.GetStatusText(), "Audio CD tracks ripped successfully!");

        // Playing a track from the disc: started, then the row is cleared when it has played.
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog.Play();
        EXPECT_EQ(dialog.GetWorkMode(), CDlgImportAudioCD::kPreviewing);
        // Waits until playback is under way, so the cancel hits a running preview and not one that
        // has yet to start.
        ASSERT_TRUE(PumpUntil([&] { return list->GetItemText(0, 3) == "Start playing..."; }));
        dialog.CancelWork();
        ASSERT_TRUE(PumpUntil([&] { return dialog.GetWorkMode() == CDlgImportAudioCD::kIdle; }));
        PumpEvents();
        EXPECT_NE(list->GetItemText(0, 3), "Operation cancelled");
        dialog.Hide();
    }
    CurrentOpticalDriveManager = nullptr;
    // Only the extracted track was announced; the preview sent nothing.
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_NE(imported[0].find("/AudioCD/DISC#"), std::string::npos);
    // "Track 02.wav" is 12 characters long.
    EXPECT_EQ(imported[0].substr(imported[0].size() - 12), "Track 02.wav");
    // 352800 bytes of samples and the 44 bytes of a plain PCM WAV header make 352844.
    EXPECT_EQ(std::filesystem::file_size(imported[0]), 150u * 2352u + 44u);
    frame->Destroy();
    PumpEvents();
}

TEST(DlgImportAudioCD, AFailedRipSaysWhatFailedAndImportsNothing)
{
    FakeUIServices ui;
    const std::string blocked = MakeScratchFolder("import_cd_blocked") + "temp";
    // The temporary stream closes at the end of the statement, so the file exists from here on. No
    // folder can be created beneath a regular file, whatever rights the user has, so the rip is
    // sure to fail.
    std::ofstream(blocked) << "a file where the temporary folder should be";
    GetAppData()->SetTempFolder(blocked);
    COpticalDriveManager manager;
    ASSERT_EQ(manager.AddDevice(DISC_FIXTURES "disc.cue"), 1);
    manager.SelectDevice(0);
    CurrentOpticalDriveManager = &manager;

    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    auto* pane = new RecordingWindow(frame);
    int imported = 0;
    // Counts each message that reaches the pane, whatever it carries.
    pane->Bind(wxEVT_VI_MESSAGE, [&](ViMessageEvent&) { ++imported; });
    {
        CDlgImportAudioCD dialog(frame);
        dialog.SetNotifyTarget(pane, WM_USER + 9429);
        dialog.Show();
        dialog.PollDriveManager();
        wxListCtrl* list = dialog.GetTrackList();
        ASSERT_EQ(list->GetItemCount(), 2);
        // Checks the row this time, where the test above relies on the selection.
        list->CheckItem(0, true);
        dialog.Extract();
        ASSERT_TRUE(PumpUntil([&] { return dialog.GetWorkMode() == CDlgImportAudioCD::kIdle; }));
        PumpEvents();
        const std::string status = dialog.GetStatusText().utf8_string();
        // Only the start is compared; the folder of the disc, the file name and a reason may
        // follow.
        EXPECT_EQ(status.rfind("Cannot create the file " + blocked + "/AudioCD/", 0), 0u) << status;
        EXPECT_NE(list->GetItemText(0, 3), "Extracted OK");
        dialog.Hide();
    }
    CurrentOpticalDriveManager = nullptr;
    EXPECT_EQ(imported, 0);
    // Asks for user interface calls made on threads other than this one. There must be none, even
    // when the rip fails.
    EXPECT_TRUE(ui.CallsOffThread(std::this_thread::get_id()).empty());
    frame->Destroy();
    PumpEvents();
}

TEST(DlgImportAudioCD, CancelKeepsTheWindowAnsweringWhileASlowTrackEnds)
{
    FakeUIServices ui;
    GetAppData()->SetTempFolder(MakeScratchFolder("import_cd_slow"));
    COpticalDriveManager manager;
    ASSERT_EQ(manager.AddDevice(DISC_FIXTURES "disc.cue"), 1);
    manager.SelectDevice(0);
    CurrentOpticalDriveManager = &manager;

    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    auto* pane = new RecordingWindow(frame);
    std::vector<std::string> imported;
    pane->Bind(wxEVT_VI_MESSAGE, [&](ViMessageEvent& event) {
        const std::string* path = event.GetPayload<std::string>();
        ASSERT_TRUE(path);
        imported.push_back(*path);
    });
    {
        CDlgImportAudioCD dialog(frame);
        dialog.SetNotifyTarget(pane, WM_USER + 932);
        dialog.Show();
        dialog.PollDriveManager();
        wxListCtrl* list = dialog.GetTrackList();
        ASSERT_EQ(list->GetItemCount(), 2);
        list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // A normal rip first: it yields the path of the track's file, which the test needs to put
        // a pipe in its place.
        dialog.Extract();
        ASSERT_TRUE(PumpUntil([&] { return dialog.GetWorkMode() == CDlgImportAudioCD::kIdle; }));
        PumpEvents();
        ASSERT_EQ(imported.size(), 1u);

        // The track's file becomes a pipe nobody reads: the next rip hangs in the drive's stead
        // until this test reads it.
        const std::string wav = imported[0];
        // mkfifo fails if the path already exists, so the finished file has to go first.
        std::filesystem::remove(wav);
        ASSERT_EQ(mkfifo(wav.c_str(), 0600), 0);
        // The row is still checked from the first rip, so the same track is written to the same
        // path. Opening a pipe for writing blocks until somebody opens it for reading.
        dialog.Extract();
        ASSERT_EQ(dialog.GetWorkMode(), CDlgImportAudioCD::kRipping);
        // A cancel before the track has started ends the rip at once; wait until it is under way
        // (its row then says so: "Start ripping..." or how far it has got).
        ASSERT_TRUE(PumpUntil([&] { return !list->GetItemText(1, 3).empty(); }));

        // Cancel and Close come back at once while the read is stuck; the window answers.
        dialog.CancelWork();
        // Cancelling is only a request: the flag is set at once, but the mode stays kRipping until
        // the worker has returned.
        EXPECT_TRUE(dialog.IsCancelling());
        EXPECT_EQ(dialog.GetWorkMode(), CDlgImportAudioCD::kRipping) << "the stuck read has not ended";
        EXPECT_FALSE(dialog.FindWindow(CDlgImportAudioCD::kExtract)->IsEnabled()) << "nothing more to cancel";
        EXPECT_TRUE(dialog.FindWindow(CDlgImportAudioCD::kClose)->IsEnabled());
        bool answered = false;
        // The callback runs only if events are still handled, so it proves that the GUI thread is
        // not waiting for the worker.
        frame->CallAfter([&] { answered = true; });
        EXPECT_TRUE(PumpUntil([&] { return answered; })) << "the window did not answer";
        // The wish to close is remembered, and the dialog hides itself once the rip has ended.
        Click(dialog, CDlgImportAudioCD::kClose);
        EXPECT_TRUE(dialog.IsShown()) << "closes only when the work has ended";

        // The drive ends its read: the rip winds up and the dialog closes as asked. The pipe is
        // opened without blocking and held open until then, so the rip's writer can open it.
        const int pipe = open(wav.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(pipe, 0);
        char buffer[65536];
        EXPECT_TRUE(PumpUntil([&] {
            // The pipe holds only a limited amount, so it is emptied on each round or the writer
            // would block again. read returns 0 without a writer and -1 when nothing is waiting;
            // both end the inner loop and let the pumping go on.
            while (read(pipe, buffer, sizeof buffer) > 0) {}
            return dialog.GetWorkMode() == CDlgImportAudioCD::kIdle && !dialog.IsShown();
        }));
        // Closed only after the rip has ended, as writing to a pipe without a reader raises
        // SIGPIPE.
        close(pipe);
        EXPECT_FALSE(dialog.IsCancelling());
        PumpEvents();
        // The one entry comes from the first rip.
        EXPECT_EQ(imported.size(), 1u) << "a cancelled track is not announced";
    }
    CurrentOpticalDriveManager = nullptr;
    frame->Destroy();
    PumpEvents();
}

// A disc taken out of the drive empties the list; another put in lists its tracks, without a
// click on Refresh TOC.
TEST(DlgImportAudioCD, TheListFollowsADiscTakenOutAndPutIn)
{
    FakeUIServices ui;
    // Works on a copy, because the test renames and rewrites the cue sheet and the shared fixture
    // must stay as it is.
    const std::string drive = MakeScratchFolder("import_cd_drive");
    std::filesystem::copy_file(DISC_FIXTURES "disc.bin", drive + "disc.bin",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(DISC_FIXTURES "disc.cue", drive + "disc.cue",
                               std::filesystem::copy_options::overwrite_existing);
    COpticalDriveManager manager;
    ASSERT_EQ(manager.AddDevice(drive + "disc.cue"), 1);
    manager.SelectDevice(0);
    CurrentOpticalDriveManager = &manager;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    {
        CDlgImportAudioCD dialog(frame);
        dialog.Show();
        dialog.PollDriveManager();
        wxListCtrl* list = dialog.GetTrackList();
        ASSERT_EQ(list->GetItemCount(), 2);

        // Without its cue sheet the drive's path no longer opens, which is how an empty drive
        // looks here. PollDriveManager is not called again: the dialog has to notice the change by
        // itself while events are pumped.
        std::filesystem::rename(drive + "disc.cue", drive + "away.cue");
        EXPECT_TRUE(PumpUntil([&] { return list->GetItemCount() == 0; })) << "the disc was taken out";
        EXPECT_EQ(dialog.GetStatusText(), "Please insert an Audio CD");

        // The new sheet makes one track of the whole disc.bin: 75 and 150 sectors are 225, or
        // three seconds at 75 a second, hence "00:03" below.
        std::ofstream(drive + "disc.cue") << "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
        ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() == 1; })) << "another disc was put in";
        EXPECT_EQ(list->GetItemText(0, 2), "00:03");
        EXPECT_EQ(dialog.GetStatusText(), "No tracks selected.");
        dialog.Hide();
    }
    CurrentOpticalDriveManager = nullptr;
    frame->Destroy();
    PumpEvents();
}

// Volume opens the desktop's mixer, started as a program of its own; without one the user is told.
TEST(DlgImportAudioCD, VolumeOpensTheDesktopsMixer)
{
    FakeUIServices ui;
    const std::string bin = MakeScratchFolder("import_cd_volume_bin");
    const std::string marker = bin + "started";
    // A marker left by an earlier run would make the test pass without the program being started.
    std::filesystem::remove(marker);
    {
        // The block closes the script before it is run; Linux refuses to execute a file that is
        // still open for writing.
        std::ofstream script(bin + "pavucontrol");
        // $# is the number of arguments, so "started 0" means the mixer was started with none. The
        // text goes to a .part file that is then renamed, so the marker never appears half
        // written. mv has a full path because PATH will hold only the two scratch folders.
        script << "#!/bin/sh\necho \"started $#\" > '" << marker << ".part' && /bin/mv '" << marker << ".part' '"
               << marker << "'\n";
    }
    std::filesystem::permissions(bin + "pavucontrol", std::filesystem::perms::owner_all);
    const std::string empty = MakeScratchFolder("import_cd_volume_none");
    const char* oldPath = std::getenv("PATH");
    // Copied, because the pointer from getenv may no longer be valid after setenv. An unset PATH
    // is kept as an empty string.
    const std::string savedPath = oldPath ? oldPath : "";

    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    {
        CDlgImportAudioCD dialog(frame);
        dialog.Show();
        // The empty folder comes first, so the search has to go on to the second entry to find the
        // mixer.
        setenv("PATH", (empty + ":" + bin).c_str(), 1);
        Click(dialog, CDlgImportAudioCD::kVolume);
        EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(marker); })) << "the mixer was not started";
        std::ifstream started(marker);
        std::string line;
        std::getline(started, line);
        EXPECT_EQ(line, "started 0");
        EXPECT_TRUE(ui.CallsOf("MessageBox").empty());

        setenv("PATH", empty.c_str(), 1);
        Click(dialog, CDlgImportAudioCD::kVolume);
        // Put back right after the click and before the assertion, which could leave the test
        // early and pass the empty PATH on to later tests.
        setenv("PATH", savedPath.c_str(), 1);
        ASSERT_EQ(ui.CallsOf("MessageBox").size(), 1u);
        EXPECT_NE(ui.CallsOf("MessageBox")[0].text.find("No volume control was found"), std::string::npos);
        dialog.Hide();
    }
    frame->Destroy();
    PumpEvents();
}
