/*
 * Checks the photo step page inside the running main window: switching its tabs, moving the
 * splitter between the upper panel and the storyboard, and following window resizes. It also
 * covers the dialog that picks effects for random transitions. The tests find the page through the
 * window registry and feed it layout notifications directly instead of dragging with a mouse.
 * Page, main window and application data are shared by the tests, so one that changes the tab, the
 * registry or the window size puts it back at its end.
 */
#include "PhotosTestEnvironment.h"

#include "app/core/AppData.h"
#include "app/core/UIDataManager.h"
#include "photos/ui/step/DialogStepPhoto.h"
#include "photos/ui/step/DlgRandomTransitionSet.h"
#include "photos/ui/step/PhotoMessages.h"
#include "platform/wx/WxMessageTarget.h"
#include "support/FakeUIServices.h"
#include "ui/controls/CardGridCtrl.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/PanelPhotoInfo.h"
#include "ui/shell/PanelStep1Top.h"
#include "ui/shell/UIRegistry.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>

#include <map>

namespace {

// Gives null when no window is registered under the name or when it has another type, so callers
// can assert on it.
CDialogStepPhoto* StepPage()
{
    return dynamic_cast<CDialogStepPhoto*>(LookupUIWindow("CDialogStepPhoto"));
}

// Bit n stands for the button with command id n, not for its place in the strip. 0b110 therefore
// means commands 1 and 2 are enabled and 0 is disabled. Ids have to be small enough for a bit in
// an int.
int EnabledMask(CImageButtonStrip* strip)
{
    int mask = 0;
    for (int i = 0; i < strip->GetButtonCount(); ++i)
        if (strip->GetButton(i).enabled)
            mask |= 1 << strip->GetButton(i).commandId;
    return mask;
}

TEST(PhotoStep, TabsShowTheirPaneAndDisableTheirOwnButton)
{
    CDialogStepPhoto* step = StepPage();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(EnabledMask(step->GetTabStrip()), 0b110);
    // Sends the message a tab click would cause, with pane 2 as its value, so the route through
    // the event handler is tested too; SelectPane below is called directly. Afterwards bit 2 is
    // the cleared one.
    ViMessageEvent click(WM_PHOTO_PANE_SELECTED, 2, 0);
    step->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(step->GetTopPanel()->GetPhotoInfo()->IsShown());
    EXPECT_EQ(EnabledMask(step->GetTabStrip()), 0b011);
    step->SelectPane(1);
    EXPECT_EQ(EnabledMask(step->GetTabStrip()), 0b101);
    step->SelectPane(7); // no such pane: nothing changes
    EXPECT_EQ(EnabledMask(step->GetTabStrip()), 0b101);
    // Returns to the first pane, the state this test itself expects at its start.
    step->SelectPane(0);
    EXPECT_EQ(EnabledMask(step->GetTabStrip()), 0b110);
}

TEST(PhotoStep, MissingTopPanelIsReported)
{
    FakeUIServices ui;
    CDialogStepPhoto* step = StepPage();
    wxWindow* top = LookupUIWindow("CPanelStep1Top");
    // Only the registry entry is removed; the panel itself lives on. It is registered again before
    // the checks, because a failing ASSERT would leave the test and later ones would not find the
    // panel.
    GetUIDataManager()->UnregisterWindow("CPanelStep1Top");
    step->SelectPane(1);
    GetUIDataManager()->RegisterWindow("CPanelStep1Top", top);
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 1u);
    EXPECT_EQ(ui.CallsOf("MessageBox")[0].text, "Unexptected error!");
}

TEST(PhotoStep, SplitterDragStoresTheNewTopHeight)
{
    CDialogStepPhoto* step = StepPage();
    photostest::Pump(50);
    LayoutNotify notify;
    notify.id = CDialogStepPhoto::kSplitterId;
    notify.code = LAYOUT_SPLITTER_MOVED;
    notify.move.dx = 0;
    // Room below first: the splitter stops where the storyboard would lose its last row of cards.
    notify.move.dy = -100;
    // Moving up by 100 first makes sure the 50 down that follows cannot run into the limit and be
    // cut short.
    step->OnLayoutMessage(notify.id, notify);
    // Measured after the upward move, so the later comparison sees the second move alone.
    const int before = step->GetTopPanel()->GetClientSize().y;
    notify.move.dy = 50;
    EXPECT_EQ(step->OnLayoutMessage(notify.id, notify), 1);
    EXPECT_EQ(step->GetTopPanel()->GetClientSize().y, before + 50);
    EXPECT_EQ(GetAppData()->GetSplitPhotoStep(), before + 50);

    // A size query answers with the panel's height; other controls are not answered.
    LayoutNotify query;
    query.id = 301;
    query.code = LAYOUT_SIZE_QUERY;
    // A recognisable width is put in to show that the answer fills in the height and leaves the
    // width alone.
    query.sizeInfo.desiredWidth = 333;
    EXPECT_EQ(step->OnLayoutMessage(301, query), 1);
    EXPECT_EQ(query.sizeInfo.desiredHeight, before + 50);
    EXPECT_EQ(query.sizeInfo.desiredWidth, 333);
    query.id = 300;
    EXPECT_EQ(step->OnLayoutMessage(300, query), 0);
}

TEST(PhotoStep, TheStoryboardKeepsAWholeRowOfCardsAtCommonWindowSizes)
{
    CDialogStepPhoto* step = StepPage();
    CMarquillDialog* main = photostest::MainWindow();
    auto* cards = dynamic_cast<CCardGridCtrl*>(LookupUIWindow("CTimelineListCtrl"));
    ASSERT_TRUE(step && main && cards);
    const wxSize before = main->GetSize();
    // Kept so that the end of the test can restore the split as well as the window.
    const int topBefore = step->GetTopPanel()->GetSize().y;
    // A positive dy moves the splitter down, which makes the upper panel taller and the storyboard
    // shorter.
    auto dragSplitter = [&](int dy) {
        LayoutNotify notify;
        notify.id = CDialogStepPhoto::kSplitterId;
        notify.code = LAYOUT_SPLITTER_MOVED;
        notify.move.dx = 0;
        notify.move.dy = dy;
        step->OnLayoutMessage(notify.id, notify);
    };
    auto oneRowShows = [&] { return cards->GetClientSize().y >= cards->GetOneRowHeight(); };

    // On a tall window the user drags the splitter as far down as it goes...
    main->SetSize(1366, 1000);
    photostest::PumpUntil([&] { return main->GetSize() == wxSize(1366, 1000); }, 5000);
    photostest::Pump(100);
    // The distance is twice the window's height, so the page's own limit has to stop the splitter.
    dragSplitter(2000);
    photostest::Pump(50);
    EXPECT_TRUE(oneRowShows()) << "the splitter went past the last row";

    // ...and the window later gets the common sizes of smaller screens.
    for (const wxSize size : {wxSize(1366, 768), wxSize(1024, 768)}) {
        main->SetSize(size);
        photostest::PumpUntil([&] { return main->GetSize() == size; }, 5000);
        photostest::Pump(100);
        EXPECT_TRUE(oneRowShows()) << size.x << "x" << size.y << ": " << cards->GetClientSize().y << " < "
                                   << cards->GetOneRowHeight();
    }

    main->SetSize(before);
    photostest::PumpUntil([&] { return main->GetSize() == before; }, 5000);
    photostest::Pump(100);
    // The window gets its old size first, because the room for the splitter depends on it. The
    // drag is then the difference: a panel meant to be 300 high that is now 340 gets dy -40.
    dragSplitter(topBefore - step->GetTopPanel()->GetSize().y);
    photostest::Pump(50);
}

// A window made small squeezes the explorer only while it is small: made large again, the window
// gives the explorer back the height the user dragged it to, and no resize changes the stored
// split (it would come back on every later start).
TEST(PhotoStep, TheExplorerFollowsTheWindowBothWaysAndOnlyADragStoresTheSplit)
{
    CDialogStepPhoto* step = StepPage();
    CMarquillDialog* main = photostest::MainWindow();
    ASSERT_TRUE(step && main);
    const wxSize before = main->GetSize();
    auto topHeight = [&] { return step->GetTopPanel()->GetSize().y; };
    // The window takes the size once its events have run; the panels follow in the same events.
    auto resize = [&](wxSize size) {
        main->SetSize(size);
        // The window does not go below its minimum size, so the wait has to expect the larger of
        // the two values. Asking for 500 x 400 would otherwise time out.
        const wxSize expected(std::max(size.x, main->GetMinSize().x), std::max(size.y, main->GetMinSize().y));
        EXPECT_TRUE(photostest::PumpUntil([&] { return main->GetSize() == expected; }, 5000)) << size.y;
        photostest::Pump(100);
    };
    auto dragSplitter = [&](int dy) {
        LayoutNotify notify;
        notify.id = CDialogStepPhoto::kSplitterId;
        notify.code = LAYOUT_SPLITTER_MOVED;
        notify.move.dx = 0;
        notify.move.dy = dy;
        step->OnLayoutMessage(notify.id, notify);
    };

    resize(wxSize(1366, 1000));
    // The user drags the explorer taller than a small window has room for.
    dragSplitter(480 - topHeight());
    photostest::Pump(50);
    // Read back instead of assumed to be 480, since the limit may stop the splitter sooner. The
    // check for more than 400 below makes sure the small windows really have something to squeeze.
    const int dragged = topHeight();
    const int stored = GetAppData()->GetSplitPhotoStep();
    // The stored split is the panel's client height, while topHeight measures the whole panel, so
    // the two values are kept apart.
    ASSERT_EQ(stored, step->GetTopPanel()->GetClientSize().y);
    ASSERT_GT(dragged, 400);

    // The order matters: 768 is reached once from a large window and once from a smaller one, and
    // the large size returns after each group of small ones.
    struct Step {
        wxSize size;
        bool squeezed;
    } steps[] = {
        {wxSize(500, 400), true}, // clamped to the smallest window
        {wxSize(1366, 1000), false},
        {wxSize(1024, 768), true},
        {wxSize(1024, 720), true},
        {wxSize(1024, 768), true},
        {wxSize(1366, 1000), false},
    };
    std::map<int, int> squeezedHeights;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.size.x) + "x" + std::to_string(s.size.y));
        resize(s.size);
        if (s.squeezed) {
            // The map is keyed by the requested window height. The first visit to 768 stores the
            // panel height; on the second, emplace inserts nothing and hands back the stored entry
            // for comparison.
            EXPECT_LT(topHeight(), dragged);
            // The same window height gives the same explorer, whatever came between.
            const auto [known, first] = squeezedHeights.emplace(s.size.y, topHeight());
            if (!first) {
                EXPECT_EQ(topHeight(), known->second);
            }
        } else
            EXPECT_TRUE(photostest::PumpUntil([&] { return topHeight() == dragged; }, 5000))
                << topHeight() << " != " << dragged;
        // Checked after every resize, so a size that overwrites the split is named by the trace.
        EXPECT_EQ(GetAppData()->GetSplitPhotoStep(), stored);
    }

    resize(before);
}

// Effects are numbered from 1 and rows from 0, so a check in row 6 is reported as effect 7.
std::vector<int> Checked(CDlgRandomTransitionSet& dialog)
{
    std::vector<int> effects;
    for (unsigned i = 0; i < dialog.GetList()->GetCount(); ++i)
        if (dialog.GetList()->IsChecked(i))
            effects.push_back(static_cast<int>(i) + 1);
    return effects;
}

TEST(RandomTransitionSetDialog, OpensWithTheSettingAndStoresTheChecks)
{
    std::string& setting = GetAppData()->m_settings.transitionArray;
    // The empty entry and 70, which lies beyond the 67 effects, are dropped on opening. Storing
    // then writes back the clean text 1,2.
    setting = "1,,70,2";
    {
        CDlgRandomTransitionSet dialog(nullptr);
        ASSERT_EQ(dialog.GetList()->GetCount(), 67u);
        EXPECT_EQ(dialog.GetList()->GetString(51), "[52] No Transition");
        EXPECT_EQ(Checked(dialog), (std::vector<int>{1, 2}));
        dialog.StoreChoice();
        EXPECT_EQ(setting, "1,2");
    }
    setting = "3,7";
    {
        CDlgRandomTransitionSet dialog(nullptr);
        // Rows 9 and 10 are effects 10 and 11. The list holds several selected rows at once, and
        // CheckSelected adds them to 3 and 7 already checked.
        dialog.GetList()->SetSelection(9);
        dialog.GetList()->SetSelection(10);
        dialog.CheckSelected(true);
        EXPECT_EQ(Checked(dialog), (std::vector<int>{3, 7, 10, 11}));
        // Without this, rows 9 and 10 would still be selected and lose their checks along with row
        // 2, which is effect 3.
        dialog.GetList()->DeselectAll();
        dialog.GetList()->SetSelection(2);
        dialog.CheckSelected(false);
        EXPECT_EQ(Checked(dialog), (std::vector<int>{7, 10, 11}));
        // Closing without OK keeps the old text.
    }
    EXPECT_EQ(setting, "3,7");
    {
        // The OK button stores the choice.
        CDlgRandomTransitionSet dialog(nullptr);
        dialog.ClearAll();
        // The dialog is never shown; its handler gets the button event directly. With nothing
        // checked, the stored setting becomes an empty text.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.GetEventHandler()->ProcessEvent(ok);
    }
    EXPECT_EQ(setting, "");
}

} // namespace
