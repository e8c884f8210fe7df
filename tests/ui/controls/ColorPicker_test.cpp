/*
 * Checks how colour swatches are ranked by recent use, where the popup is placed, and how a choice
 * travels from popup or button to the parent window. Rank 1 is the most recently chosen of the
 * swatches and rank 20 the least. Tests of the ranking rules make their own table, while the popup
 * test works on the shared one, whose ranks last for the whole process. Window tests queue their
 * actions before opening the popup, because the modal call returns only when the popup closes.
 */
#include "WxTestEnvironment.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/ColorPickerButton.h"
#include "ui/controls/ColorPopupDialog.h"
#include "ui/controls/ColorTable.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>

#include <vector>

namespace {

constexpr std::uint32_t Rgb(unsigned r, unsigned g, unsigned b)
{
    return CColorTable::MakeColor(r, g, b);
}

// Lists the ranks by swatch index. Comparing the whole list also reveals two swatches sharing a
// rank, which a check of one entry would miss.
std::vector<int> Ranks(const CColorTable& table)
{
    std::vector<int> ranks;
    for (int i = 0; i < CColorTable::kCount; ++i)
        ranks.push_back(table.GetRank(i));
    return ranks;
}

TEST(ColorTable, ChoosingMovesTheSwatchToTheFrontAndShiftsTheMoreRecent)
{
    CColorTable table;
    EXPECT_EQ(Ranks(table), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2}));
    table.Choose(19); // white, rank 2
    // Only ranks smaller than the chosen one move: swatch 19 goes from 2 to 1, swatch 0 from 1 to
    // 2, and the rest stay.
    EXPECT_EQ(Ranks(table), (std::vector<int>{2, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 1}));
    table.Choose(10); // the least recent one
    // Choosing rank 20 pushes every other swatch back by one, so swatch 9 goes from 19 to 20.
    EXPECT_EQ(Ranks(table), (std::vector<int>{3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 1, 19, 17, 15, 13, 11, 9, 7, 5, 2}));
    table.Choose(10); // already first: nothing moves
    EXPECT_EQ(table.GetRank(10), 1);
    EXPECT_EQ(table.GetRank(19), 2);
}

TEST(ColorTable, OtherColourReplacesOnlyTheLeastRecentSwatch)
{
    CColorTable table;
    // Already in the table: chosen, nothing replaced.
    EXPECT_EQ(table.ChooseOther(Rgb(0, 128, 0)), 2);
    // Swatch 10 holds rank 20 and would be the one to lose its colour, so its unchanged value
    // shows that a match replaces nothing.
    EXPECT_EQ(table.GetColor(10), Rgb(255, 251, 240));
    EXPECT_EQ(table.GetRank(2), 1);

    // New: the swatch ranked 20 (at start RGB(255, 251, 240)) takes it.
    EXPECT_EQ(table.ChooseOther(Rgb(12, 34, 56)), 10);
    EXPECT_EQ(table.GetColor(10), Rgb(12, 34, 56));
    EXPECT_EQ(table.GetRank(10), 1);
    // The next new one replaces the swatch that is now least recent (index 9, was 19).
    EXPECT_EQ(table.GetRank(9), 20);
    EXPECT_EQ(table.ChooseOther(Rgb(1, 2, 3)), 9);
}

TEST(ColorPopup, OpensBelowTheButtonOrAboveItNearTheBottom)
{
    const wxRect screen(0, 0, 1600, 1000);
    const wxSize popup(120, 130);
    // Three cases: below, y = 200 + 22 = 222; above, since 900 + 22 + 130 = 1052 passes 1000, so y
    // = 900 - 130 = 770; and shifted left, since 1550 + 120 passes 1600, so x = 1600 - 120 = 1480.
    EXPECT_EQ(CColorPopupDialog::PlacePopup(wxRect(100, 200, 60, 22), popup, screen), wxPoint(100, 222));
    EXPECT_EQ(CColorPopupDialog::PlacePopup(wxRect(100, 900, 60, 22), popup, screen), wxPoint(100, 770));
    EXPECT_EQ(CColorPopupDialog::PlacePopup(wxRect(1550, 200, 40, 22), popup, screen), wxPoint(1480, 222));
    // Exactly fitting above the bottom edge stays below.
    EXPECT_EQ(CColorPopupDialog::PlacePopup(wxRect(0, 848, 60, 22), popup, screen), wxPoint(0, 870));
}

TEST(ColorPickerButton, ChoiceBecomesTheColourAndIsPostedToTheParent)
{
    TestFrame frame;
    std::vector<ViMessageEvent> received;
    frame->Bind(wxEVT_VI_MESSAGE, [&](ViMessageEvent& e) { received.push_back(e); });
    auto* button = new CColorPickerButton(frame.get(), 1085, wxPoint(10, 10), wxSize(60, 22));
    button->ApplyChosenIndex(13); // red
    // The message is posted, not sent directly, so it reaches the handler only once pending events
    // have been processed.
    PumpEvents();
    EXPECT_EQ(button->GetColor(), Rgb(255, 0, 0));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].GetMessage(), WM_COLOR_PICKED);
    EXPECT_EQ(received[0].GetWParam(), Rgb(255, 0, 0));
    EXPECT_EQ(received[0].GetLParam(), 1085);

    // The swatch is drawn in the colour; the arrow sits right of the separator.
    wxBitmap bitmap(60, 22, 24);
    {
        // The inner scope destroys the DC and so releases the bitmap before its pixels are read.
        wxMemoryDC dc(bitmap);
        button->Draw(dc);
    }
    EXPECT_EQ(PixelAt(bitmap, 20, 11), *wxRED);
    EXPECT_EQ(PixelAt(bitmap, 44, 11), wxColour(128, 128, 128)); // swatch outline at right - 16
    EXPECT_EQ(PixelAt(bitmap, 49, 8), wxColour(128, 128, 128));  // separator: grey at right - 11,
    EXPECT_EQ(PixelAt(bitmap, 50, 8), *wxWHITE);                 // white at right - 10
    EXPECT_EQ(PixelAt(bitmap, 54, 12), *wxBLACK);                // arrow tip at (right - 6, y + 1)
    // The pixel under the tip must not be black, which pins the arrow's lower end to row 12.
    EXPECT_NE(PixelAt(bitmap, 54, 13), *wxBLACK);
}

TEST(ColorPopup, SwatchClickChoosesAndRanks)
{
    TestFrame frame;
    auto* button = new CColorPickerButton(frame.get(), 1085, wxPoint(10, 10), wxSize(60, 22));
    CColorPopupDialog popup(button);
    // Earlier tests in the same process may have changed the shared ranks, so the rank is read
    // here, and it must be above 1 for the move to the front to be noticeable.
    const int rankBefore = CColorTable::Shared().GetRank(4);
    ASSERT_GT(rankBefore, 1);
    // Queued first, then run by the modal loop that ShowModal starts. Control id 5105 belongs to
    // swatch 4.
    popup.CallAfter([&] { popup.ChooseSwatch(5105); });
    EXPECT_EQ(popup.ShowModal(), wxID_OK);
    EXPECT_EQ(popup.GetChosenIndex(), 4);
    EXPECT_EQ(CColorTable::Shared().GetRank(4), 1);
}

} // namespace

namespace {

// Finds the popup while its modal loop is running, since ShowPopup hands no pointer to the test.
// Returns null if none is open.
CColorPopupDialog* OpenPopup()
{
    for (wxWindow* w : wxTopLevelWindows) {
        if (auto* popup = dynamic_cast<CColorPopupDialog*>(w); popup && popup->IsModal())
            return popup;
    }
    return nullptr;
}

TEST(ColorPopup, ClickOutsideClosesWithoutAChoice)
{
    TestFrame frame;
    int messages = 0;
    frame->Bind(wxEVT_VI_MESSAGE, [&](ViMessageEvent&) { ++messages; });
    auto* button = new CColorPickerButton(frame.get(), 1085, wxPoint(10, 10), wxSize(60, 22));
    button->SetColor(Rgb(1, 2, 3));
    bool seen = false;
    wxTheApp->CallAfter([&] {
        CColorPopupDialog* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        // A failed ASSERT inside the lambda leaves only the lambda, so this flag tells the outer
        // test that the popup was really found.
        seen = true;
        // Under the button, as the popup opens; its "Other..." button keeps its id.
        EXPECT_EQ(popup->GetPosition().y, button->GetScreenRect().GetBottom() + 1);
        wxWindow* other = popup->FindWindow(wxids::ToWx(CColorPopupDialog::kOtherId));
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->GetLabel(), "Other...");
        // A made-up deactivation event stands in for the click outside, so no real change of focus
        // is needed.
        wxActivateEvent lost(wxEVT_ACTIVATE, false);
        popup->GetEventHandler()->ProcessEvent(lost);
    });
    button->ShowPopup();
    // A wrongly posted message would still be waiting in the queue, so it is given the chance to
    // arrive before the count is checked.
    PumpEvents();
    EXPECT_TRUE(seen);
    EXPECT_EQ(button->GetColor(), Rgb(1, 2, 3));
    EXPECT_EQ(messages, 0);
}

} // namespace
