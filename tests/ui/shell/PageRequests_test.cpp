/*
 * Sends menu commands through the shared main window and checks which page windows hear of them,
 * in what order, and which step and output mode result; two further tests time the splash window.
 * RecordingPages puts plain panels in the window registry under page names, and each test compares
 * the whole log, so an extra, missing or reordered delivery fails. The main window and the
 * application data outlive each test, so tests set the state they rely on and put back what they
 * moved.
 */
#include "ShellTestEnvironment.h"

#include "app/core/AppData.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "support/FakeUIServices.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/PanelWorkspace.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/ShellRequests.h"
#include "ui/shell/SplashWnd.h"
#include "ui/shell/UIRegistry.h"
#include "support/EventWait.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

using namespace shelltest;

namespace {

// Windows registered under the names of other subsystems' pages, recording what reaches them.
class RecordingPages {
public:
    explicit RecordingPages(std::initializer_list<const char*> names)
    {
        m_host = new wxFrame(MainWindow(), wxID_ANY, "pages");
        for (const char* name : names) {
            auto* page = new wxPanel(m_host);
            // An entry holds the message as its offset from WM_USER: WM_USER + 3850 sent to
            // CDlgPublish is logged as "CDlgPublish:3850". The captured name is a bare pointer, so
            // callers must pass strings that outlive the page, such as literals.
            page->Bind(wxEVT_VI_MESSAGE, [this, name](ViMessageEvent& event) {
                log.push_back(std::string(name) + ":" + std::to_string(event.GetMessage() - WM_USER));
            });
            page->Bind(wxEVT_MENU, [this, name](wxCommandEvent& event) {
                // The text is added only when the event carries some, giving "CDlgEditor:menu
                // 32781" without it and "CDlgEditor:menu 32812 /photos/summer/" with it.
                log.push_back(std::string(name) + ":menu " + std::to_string(wxids::FromWx(event.GetId())) +
                              (event.GetString().empty() ? "" : " " + event.GetString().utf8_string()));
            });
            RegisterUIWindow(name, page);
        }
    }
    ~RecordingPages()
    {
        // Destroy only schedules the frame's deletion. Pumping carries it out while log still
        // exists, which matters because the page handlers write to it through this.
        m_host->Destroy();
        Pump();
    }
    std::vector<std::string> log;

private:
    wxFrame* m_host;
};

} // namespace

TEST(PageRequests, ProjectLoadedReachesThePagesInOrder)
{
    // Registered in exactly the reverse of the order expected for 1007, so a delivery that merely
    // followed registration would fail.
    RecordingPages pages({"CDialogStepThemeContainer", "CDlgPublish", "CDialogThemeTemplate", "CDialogThemeMusic",
                          "CDialogThemeOption", "CDlgEditor"});
    // With no unsaved changes the new project starts without a question, for which this test has
    // no answers prepared.
    GetAppData()->SetModified(0);
    MainWindow()->RunCommand(shellid::kNewProject);
    Pump();
    // An edit still open in the theme pages reaches the project before the question about it.
    const std::vector<std::string> expected = {
        "CDialogThemeOption:3850",   "CDialogThemeMusic:3850",  "CDialogThemeTemplate:3850",
        "CDlgEditor:1007",           "CDialogThemeOption:1007", "CDialogThemeMusic:1007",
        "CDialogThemeTemplate:1007", "CDlgPublish:1007",        "CDialogStepThemeContainer:1007"};
    EXPECT_EQ(pages.log, expected);
}

TEST(PageRequests, MenuCommandsReachTheirPages)
{
    FakeUIServices ui;
    RecordingPages pages({"CDlgEditor", "CDialogThemeMusic", "CDlgOutputOption"});
    CMarquillDialog* main = MainWindow();
    // Starting from the theme page makes the jump to the photo step below a visible effect of the
    // rotate command.
    main->RunCommand(shellid::kThemePage);
    main->RunCommand(shellid::kRotateClockwise);
    EXPECT_EQ(main->GetWorkspace()->GetCurrentStep(), CPanelWorkspace::kPhotoStep);
    main->RunCommand(shellid::kAddMusicFile);
    EXPECT_EQ(main->GetWorkspace()->GetCurrentStep(), CPanelWorkspace::kThemeStep);
    main->RunCommand(shellid::kCreateSlideShowUpload);
    EXPECT_EQ(GetAppData()->GetOutputMode(), 2);
    EXPECT_EQ(main->GetWorkspace()->GetCurrentStep(), CPanelWorkspace::kPublishStep);
    // The folder the fake dialog gives back travels to CDlgEditor as the string of the menu event.
    ui.fileAnswers = {"/photos/summer/"};
    main->RunCommand(shellid::kAddPhotosFromFolder);
    const std::vector<std::string> expected = {"CDlgEditor:menu 32781", "CDialogThemeMusic:menu 32813",
                                               "CDlgOutputOption:3851", "CDlgOutputOption:3852",
                                               "CDlgEditor:menu 32812 /photos/summer/"};
    EXPECT_EQ(pages.log, expected);
    // Back to the photo step and output mode 0 for the tests that share this window.
    main->RunCommand(shellid::kPhotoPage);
    GetAppData()->SetOutputMode(0);
}

TEST(PageRequests, SavingCommitsTheThemePagesFirst)
{
    FakeUIServices ui;
    RecordingPages pages({"CDialogThemeOption", "CDialogThemeMusic", "CDialogThemeTemplate"});
    ui.fileAnswers = {""}; // the project is empty: nothing is written, nothing asked
    MainWindow()->RunCommand(shellid::kSave);
    const std::vector<std::string> expected = {"CDialogThemeOption:3850", "CDialogThemeMusic:3850",
                                               "CDialogThemeTemplate:3850"};
    EXPECT_EQ(pages.log, expected);
}

TEST(PageRequests, OnlyLeavingForPhotosOrPublishSyncsTheThemeMusic)
{
    int syncs = 0;
    CPanelWorkspace::SetLeaveThemeStepHandler([&syncs] { ++syncs; });
    CMarquillDialog* main = MainWindow();
    main->RunCommand(shellid::kThemePage);
    EXPECT_EQ(syncs, 0);
    main->RunCommand(shellid::kPhotoPage);
    EXPECT_EQ(syncs, 1);
    // This move starts from the photo step, not the theme step, and still raises the count to 2:
    // the handler runs on going to either page.
    main->RunCommand(shellid::kPublishPage);
    EXPECT_EQ(syncs, 2);
    // The handler refers to the local counter, so it has to be removed before the test returns.
    CPanelWorkspace::SetLeaveThemeStepHandler(nullptr);
    main->RunCommand(shellid::kPhotoPage);
}

TEST(PageRequests, SplashClosesItselfAndComesOnce)
{
    CSplashWnd::ShowSplash(MainWindow());
    CSplashWnd* first = CSplashWnd::GetCurrent();
    ASSERT_NE(first, nullptr);
    CSplashWnd::ShowSplash(MainWindow());
    EXPECT_EQ(CSplashWnd::GetCurrent(), first);
    EXPECT_TRUE(PumpUntil([] { return CSplashWnd::GetCurrent() == nullptr; }, kEventWaitMs));
}

// At start the program makes its pages right after showing the splash, and no event runs
// meanwhile: the splash still shows for its 1.2 seconds once it is drawn.
TEST(PageRequests, SplashShowsItsTimeAfterABusyStart)
{
    CSplashWnd::ShowSplash(MainWindow());
    CSplashWnd* splash = CSplashWnd::GetCurrent();
    ASSERT_NE(splash, nullptr);
    // Sleeping dispatches no events, so a 1.2 second period counted from creation would be over
    // before the first paint.
    wxMilliSleep(1500); // the busy start: longer than the splash's whole time
    // The comparison comes first so that WasPainted is not called on a splash that has already
    // been destroyed. Either outcome ends the wait, and the next assertion tells them apart.
    ASSERT_TRUE(PumpUntil([&] { return CSplashWnd::GetCurrent() != splash || splash->WasPainted(); }, kEventWaitMs));
    ASSERT_EQ(CSplashWnd::GetCurrent(), splash) << "gone before it was drawn";
    wxStopWatch shown;
    EXPECT_TRUE(PumpUntil([] { return CSplashWnd::GetCurrent() == nullptr; }, kEventWaitMs));
    // Counted from a little after the first paint, so a little less than the whole time.
    EXPECT_GE(shown.Time(), 1100);
}
