/*
 * Checks the card grid and the lists related to it: timeline, transitions and themes. Synthetic
 * mouse and key events go straight to each control's event handler, and the tests then look at the
 * selection, the list events sent, item rectangles and drawn pixels. Positions are mostly taken
 * from the control's own item rectangles, so they follow layout and scrolling. The transition drag
 * also needs an editor and a timeline registered with the UI data manager, since that is how the
 * drop target is found.
 */
#include "WxTestEnvironment.h"
#include "app/core/UIDataManager.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxMessageTarget.h"
#include "support/TestPaths.h"
#include "ui/controls/CardGridCtrl.h"
#include "ui/controls/ThemeListBox.h"
#include "ui/controls/TimelineListCtrl.h"
#include "ui/controls/TransitionListCtrl.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <algorithm>
#include <vector>

namespace {

// Keeps the list events in order of arrival as pairs of type and item index. The handlers hold a
// pointer to this object, so it must not be copied or moved once attached.
struct ListEvents {
    std::vector<std::pair<wxEventType, long>> events;
    void Attach(wxWindow* w)
    {
        auto record = [this](wxListEvent& e) { events.emplace_back(e.GetEventType(), e.GetIndex()); };
        w->Bind(wxEVT_LIST_ITEM_SELECTED, record);
        w->Bind(wxEVT_LIST_ITEM_DESELECTED, record);
        w->Bind(wxEVT_LIST_ITEM_ACTIVATED, record);
        w->Bind(wxEVT_LIST_BEGIN_DRAG, record);
    }
    int Count(wxEventType type) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.first == type;
        return n;
    }
};

// Handles the event at once, without touching the real pointer. Motion is reported with the left
// button held, so it counts as dragging; a release is reported with the button up.
void Press(wxWindow* w, wxEventType type, const wxPoint& p, bool ctrl = false, bool shift = false)
{
    wxMouseEvent event(type);
    event.SetEventObject(w);
    event.m_x = p.x;
    event.m_y = p.y;
    event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
    event.m_controlDown = ctrl;
    event.m_shiftDown = shift;
    w->GetEventHandler()->ProcessEvent(event);
}

void Click(wxWindow* w, const wxPoint& p, bool ctrl = false, bool shift = false)
{
    Press(w, wxEVT_LEFT_DOWN, p, ctrl, shift);
    Press(w, wxEVT_LEFT_UP, p, ctrl, shift);
}

// The middle of the card in client coordinates, read anew at each call so that it follows the
// current layout.
wxPoint Centre(CCardGridCtrl* grid, int index)
{
    const wxRect r = grid->GetItemRect(index);
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

class CardGridTest : public ::testing::Test {
protected:
    // Ten cards of 50 x 60 with gaps of 10 give a pitch of 60 x 70. Item i carries the data 100 +
    // i, which lets a test follow it when indices shift. Events are attached last, so filling the
    // grid is not recorded.
    CardGridTest() : grid(new CCardGridCtrl(frame.get(), 1004, wxPoint(0, 0), wxSize(250, 300)))
    {
        grid->SetCardSize(wxSize(50, 60));
        grid->SetSpacing(wxSize(10, 10));
        grid->SetMargin(5);
        for (int i = 0; i < 10; ++i)
            grid->AppendItem("photo " + std::to_string(i), -1, 100 + i);
        events.Attach(grid);
    }
    // Has to stay before the grid: members are initialised in this order, and the grid is created
    // inside the frame.
    TestFrame frame;
    CCardGridCtrl* grid;
    ListEvents events;
};

TEST_F(CardGridTest, CardsWrapToTheWidthAndHitTestSkipsGaps)
{
    // (250 - 10 + 10) / 60 = 4 columns.
    ASSERT_EQ(grid->GetColumnCount(), 4);
    EXPECT_EQ(grid->GetItemRect(0), wxRect(5, 5, 50, 60));
    // Item 5 is in row 1, column 1: x = 5 + 60 and y = 5 + 70.
    EXPECT_EQ(grid->GetItemRect(5), wxRect(65, 75, 50, 60));
    EXPECT_EQ(grid->HitTest(wxPoint(70, 80)), 5);
    // Column 0 ends before x = 55 and column 1 starts at 65, so 58 is in the gap.
    EXPECT_EQ(grid->HitTest(wxPoint(58, 10)), -1);   // between two cards
    EXPECT_EQ(grid->HitTest(wxPoint(2, 2)), -1);     // margin
    // The point falls in row 2, column 3, which would be item 11 of ten.
    EXPECT_EQ(grid->HitTest(wxPoint(200, 160)), -1); // past the last item (row 2 has 2 items)
    EXPECT_EQ(grid->GetItemRect(10), wxRect());

    grid->SetSize(130, 300);
    // (130 - 10 + 10) / 60 = 2 columns, which puts item 5 in row 2 at y = 5 + 2 * 70 = 145.
    EXPECT_EQ(grid->GetColumnCount(), 2);
    EXPECT_EQ(grid->GetItemRect(5), wxRect(65, 145, 50, 60));

    // Inserting and deleting keep data with their items.
    grid->InsertItem(0, "first", -1, 7);
    // The old item 0 has moved to index 1 with its data. After the deletion there are ten items
    // again, so index 10 is refused and item 9 has its own 109 back.
    EXPECT_EQ(grid->GetItemData(1), 100u);
    EXPECT_TRUE(grid->DeleteItem(0));
    EXPECT_FALSE(grid->DeleteItem(10));
    EXPECT_EQ(grid->GetItemData(9), 109u);
}

TEST_F(CardGridTest, ClicksSelectLikeAListControl)
{
    Click(grid, Centre(grid, 1));
    EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{1}));
    Click(grid, Centre(grid, 3), true); // ctrl adds
    EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{1, 3}));
    Click(grid, Centre(grid, 6), false, true); // shift: range from the anchor (3)
    EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(grid->GetFocusedItem(), 6);

    // Pressing on a selected item keeps the others until the release.
    Press(grid, wxEVT_LEFT_DOWN, Centre(grid, 4));
    EXPECT_EQ(grid->GetSelectedCount(), 4);
    Press(grid, wxEVT_LEFT_UP, Centre(grid, 4));
    EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{4}));

    Click(grid, wxPoint(240, 290)); // empty space clears
    EXPECT_EQ(grid->GetSelectedCount(), 0);
    // Selected: 1, then 3, then 4, 5 and 6, as 3 already was. Deselected: 1 by the range, then 3,
    // 5 and 6 by the release on 4, and 4 by the click on empty space. Items whose state stays the
    // same send nothing.
    EXPECT_EQ(events.Count(wxEVT_LIST_ITEM_SELECTED), 5);
    EXPECT_EQ(events.Count(wxEVT_LIST_ITEM_DESELECTED), 5);
}

TEST_F(CardGridTest, DraggingASelectionKeepsItAndReportsTheItem)
{
    Click(grid, Centre(grid, 2));
    Click(grid, Centre(grid, 3), true);
    const wxPoint start = Centre(grid, 3);
    Press(grid, wxEVT_LEFT_DOWN, start);
    // A small shake of the hand during a click must not start a drag.
    Press(grid, wxEVT_MOTION, start + wxPoint(1, 1)); // within the threshold
    EXPECT_EQ(events.Count(wxEVT_LIST_BEGIN_DRAG), 0);
    Press(grid, wxEVT_MOTION, start + wxPoint(20, 0));
    Press(grid, wxEVT_MOTION, start + wxPoint(40, 0)); // once per press
    // Without a drag, this release would reduce the selection to item 3. After one, both items
    // stay selected.
    Press(grid, wxEVT_LEFT_UP, start + wxPoint(40, 0));
    ASSERT_EQ(events.Count(wxEVT_LIST_BEGIN_DRAG), 1);
    // Being the last event recorded also shows that the release sent no selection change.
    EXPECT_EQ(events.events.back(), std::make_pair(wxEventType(wxEVT_LIST_BEGIN_DRAG), 3L));
    EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{2, 3}));
}

TEST_F(CardGridTest, SingleSelectionAndKeyboard)
{
    auto* single = new CCardGridCtrl(frame.get(), 1005, wxPoint(0, 0), wxSize(250, 300), wxLC_SINGLE_SEL);
    single->SetCardSize(wxSize(50, 60));
    for (int i = 0; i < 6; ++i)
        single->AppendItem("t");
    Click(single, Centre(single, 1));
    // In single selection the ctrl key does not add: item 2 replaces item 1, and SelectAll leaves
    // one item selected.
    Click(single, Centre(single, 2), true);
    EXPECT_EQ(single->GetSelectedItems(), (std::vector<int>{2}));
    single->SelectAll();
    EXPECT_EQ(single->GetSelectedCount(), 1);

    Click(grid, Centre(grid, 0));
    wxKeyEvent key(wxEVT_KEY_DOWN);
    // Down moves the focus by one row, from item 0 to item 4 in four columns. With shift held, the
    // whole range from the anchor is selected, not just the two ends.
    key.m_keyCode = WXK_DOWN;
    key.m_shiftDown = true;
    grid->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{0, 1, 2, 3, 4}));
    // Return activates the focused item, which is still 4.
    key.m_keyCode = WXK_RETURN;
    key.m_shiftDown = false;
    grid->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(events.events.back(), std::make_pair(wxEventType(wxEVT_LIST_ITEM_ACTIVATED), 4L));
}

TEST_F(CardGridTest, PainterDrawsTheCardsInViewAfterScrolling)
{
    // Sixty cards need 15 rows at four columns, far more than the 300 pixels of the window, so the
    // grid has to scroll.
    for (int i = 10; i < 60; ++i)
        grid->AppendItem("more");
    std::vector<int> drawn;
    // The result tells the grid whether the painter has drawn the card itself. Here it claims the
    // selected cards and leaves the others to the grid; each call is recorded either way.
    grid->SetItemPainter([&](wxDC&, int index, const wxRect&, unsigned state) {
        drawn.push_back(index);
        return (state & CCardGridCtrl::STATE_SELECTED) != 0; // selected cards are the painter's
    });
    grid->SelectItem(59);
    grid->EnsureVisible(59);
    // Item rectangles take the scroll position into account, so the last card must now lie inside
    // the client area, and hit testing must agree with it.
    const wxRect last = grid->GetItemRect(59);
    EXPECT_GE(last.y, 0);
    EXPECT_LE(last.GetBottom(), grid->GetClientSize().y);
    EXPECT_EQ(grid->HitTest(wxPoint(last.x + 5, last.y + 5)), 59);

    wxBitmap bitmap(250, 300, 24);
    {
        wxMemoryDC dc(bitmap);
        grid->Draw(dc);
    }
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 59), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), 0), drawn.end());
    // A window 300 pixels high touches at most six rows with a pitch of 70, and 6 * 4 = 24.
    EXPECT_LE(drawn.size(), 24u); // only the rows in view
}

TEST(TimelineListCtrl, HintWhileEmptyAndPictureHit)
{
    TestFrame frame;
    auto* list = new CTimelineListCtrl(frame.get(), 1004, wxPoint(0, 0), wxSize(400, 200));
    EXPECT_EQ(list->GetEmptyText(), "Please double-click here or click the \"Add\" button to get started.");
    // Counts pixels that are darker than 200 and have equal red and green, which finds grey text
    // on a light background. The DC is closed in its own block before the bitmap is converted.
    auto greyPixels = [&] {
        wxBitmap bitmap(400, 200, 24);
        {
            wxMemoryDC dc(bitmap);
            list->Draw(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        int grey = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                grey += image.GetRed(x, y) < 200 && image.GetRed(x, y) == image.GetGreen(x, y);
        return grey;
    };
    EXPECT_GT(greyPixels(), 20);
    list->SetCardSize(wxSize(110, 120));
    // The empty caption matters: with no text on the card, any grey pixel left would come from the
    // hint.
    list->AppendItem("");
    EXPECT_EQ(greyPixels(), 0);

    const wxRect bounds = list->GetItemRect(0);
    Press(list, wxEVT_LEFT_DOWN, bounds.GetTopLeft() + wxPoint(30, 60));
    Press(list, wxEVT_LEFT_UP, bounds.GetTopLeft() + wxPoint(30, 60));
    EXPECT_TRUE(list->m_pictureHit);
    Press(list, wxEVT_LEFT_DOWN, bounds.GetTopLeft() + wxPoint(30, 100)); // the caption area
    Press(list, wxEVT_LEFT_UP, bounds.GetTopLeft() + wxPoint(30, 100));
    EXPECT_FALSE(list->m_pictureHit);
    Press(list, wxEVT_LEFT_DOWN, bounds.GetTopLeft() + wxPoint(59, 82)); // last pixel of the box
    // Checked before the release: the flag is already set by the press.
    EXPECT_TRUE(list->m_pictureHit);
    Press(list, wxEVT_LEFT_UP, bounds.GetTopLeft() + wxPoint(59, 82));
}

// A storyboard stand-in: registered as the editor, with the timeline list inside it.
class FakeEditor : public wxPanel, public TransitionDropTarget {
public:
    // Placed at x = 300, to the right of the transition list with its width of 250, so that a
    // screen point belongs to one of them at most.
    explicit FakeEditor(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(300, 0), wxSize(300, 300))
    {
        timeline = new CTimelineListCtrl(this, 1004, wxPoint(0, 0), wxSize(300, 300));
        Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& e) {
            // The message carries the pointer position in screen coordinates, x in wParam and y in
            // lParam.
            if (e.GetMessage() == WM_TIMELINE_DRAG_OVER)
                dragOver.emplace_back(static_cast<int>(e.GetWParam()), static_cast<int>(e.GetLParam()));
        });
    }
    void DropTransition(const wxPoint& screenPoint) override { drops.push_back(screenPoint); }

    CTimelineListCtrl* timeline;
    std::vector<wxPoint> drops;
    std::vector<std::pair<int, int>> dragOver;
};

TEST(TransitionListCtrl, DropsOnlyOnTheStoryboard)
{
    TestFrame frame(700, 400);
    auto* transitions = new CTransitionListCtrl(frame.get(), 1190, wxPoint(0, 0), wxSize(250, 300));
    wxImage icon(32, 24);
    icon.SetRGB(wxRect(0, 0, 32, 24), 200, 30, 30);
    transitions->AppendItem("Wipe from left to right");
    transitions->SetTransitionIcon(0, wxBitmap(icon));
    auto* editor = new FakeEditor(frame.get());
    // FakeEditor has two base classes, so the pointer is converted to its wxWindow part before it
    // is registered.
    GetUIDataManager()->RegisterWindow("CDlgEditor", static_cast<wxWindow*>(editor));
    GetUIDataManager()->RegisterWindow("CTimelineListCtrl", static_cast<wxWindow*>(editor->timeline));
    // Pending window events are handled first, because the drag below works with screen positions.
    PumpEvents();

    const wxBitmap picture = transitions->CreateDragBitmap(0);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), wxSize(110, 120));
    EXPECT_EQ(PixelAt(picture, 50, 40), wxColour(200, 30, 30)); // the icon, scaled to 106 x 80
    // There is a single transition, so index 1 is out of range and gives an invalid bitmap.
    EXPECT_FALSE(transitions->CreateDragBitmap(1).IsOk());

    const wxPoint overStoryboard = editor->timeline->ClientToScreen(wxPoint(150, 150));
    const wxPoint elsewhere = transitions->ClientToScreen(wxPoint(100, 250));
    transitions->BeginTransitionDrag(0, transitions->ClientToScreen(wxPoint(50, 50)));
    EXPECT_TRUE(transitions->IsDragging());
    // Passing over the storyboard is not enough: the drop counts where the button is released, and
    // this one ends over the transition list.
    transitions->DragMoveTo(overStoryboard);
    transitions->DragMoveTo(elsewhere);
    transitions->DragDropAt(elsewhere);
    EXPECT_FALSE(transitions->IsDragging());
    EXPECT_TRUE(editor->drops.empty());

    transitions->BeginTransitionDrag(0, transitions->ClientToScreen(wxPoint(50, 50)));
    transitions->DragDropAt(overStoryboard);
    ASSERT_EQ(editor->drops.size(), 1u);
    EXPECT_EQ(editor->drops[0], overStoryboard);

    PumpEvents();
    // One message from both drags: the move over the storyboard sent it, while the move elsewhere
    // and the drop itself sent none.
    ASSERT_EQ(editor->dragOver.size(), 1u);
    EXPECT_EQ(editor->dragOver[0], std::make_pair(overStoryboard.x, overStoryboard.y));

    // Without a registered storyboard nothing is dropped.
    GetUIDataManager()->Clear();
    transitions->BeginTransitionDrag(0, overStoryboard);
    transitions->DragDropAt(overStoryboard);
    EXPECT_EQ(editor->drops.size(), 1u);
}

TEST(ThemeListBox, CaptionsAreNumberedAndTranslated)
{
    TestFrame frame;
    auto* themes = new CThemeListBox(frame.get(), 1098, wxPoint(0, 0), wxSize(200, 400));
    for (int i = 0; i < 11; ++i)
        themes->AddTheme(i == 10 ? "Ocean" : "Theme", wxImage(16, 12));
    // Numbers start at 1 and are padded to two digits, so index 10 becomes "11."; an index past
    // the end gives an empty caption.
    EXPECT_EQ(themes->GetItemCaption(0), "01.Theme");
    EXPECT_EQ(themes->GetItemCaption(10), "11.Ocean");
    EXPECT_EQ(themes->GetItemCaption(11), "");
    // The height comes first, then the width.
    themes->SetItemSize(136, 176);
    EXPECT_EQ(themes->GetItemHeight(), 136);
}

TEST(ThemeListBox, TheSelectedCardIsScrolledIntoViewOnceTheListHasItsSize)
{
    TestFrame frame;
    // Made without a size, as a hidden pane makes it; the selection comes before the layout.
    auto* themes = new CThemeListBox(frame.get(), 1098, wxPoint(0, 0), wxSize(0, 0));
    themes->SetItemSize(150, 180);
    themes->SetColumnWidth(180);
    for (int i = 0; i < 57; ++i)
        themes->AddTheme("Theme", wxImage(16, 12));
    // With a size of zero there is no view to scroll yet. The list has to remember the request and
    // carry it out after the SetSize below.
    themes->SetSelection(40);
    themes->SetSize(600, 320);
    PumpEvents();
    // Worked out from the client width, since a scroll bar may take part of the 600 pixels.
    ASSERT_EQ(themes->GetColumnCount(), themes->GetClientSize().x / 180);
    ASSERT_GE(themes->GetColumnCount(), 2);
    // Card 40 lies far below the first two rows; the rows that fit end with it.
    const wxRect card = themes->GetItemRect(40);
    EXPECT_GE(card.y, 0);
    EXPECT_LE(card.GetBottom(), themes->GetClientSize().y);
    EXPECT_EQ(themes->HitTest(wxPoint(card.x + 10, card.y + 10)), 40);
    // Once the list has its size, selecting scrolls at once, with no events to pump.
    themes->SetSelection(0);
    EXPECT_EQ(themes->GetItemRect(0).GetTopLeft(), wxPoint(0, 0));
}

TEST(ThemeListBox, PreviewFilesAreDrawnScaledAndMissingOnesLeftOut)
{
    TestFrame frame;
    auto* themes = new CThemeListBox(frame.get(), 1098, wxPoint(0, 0), wxSize(200, 400));
    const std::string folder = MakeScratchFolder("themelist");
    // 240 x 180 is scaled by two thirds to 160 x 120. With 8 pixels around it, that fills the 176
    // x 136 item exactly.
    wxImage red(240, 180);
    red.SetRGB(wxRect(0, 0, 240, 180), 220, 20, 20);
    ASSERT_TRUE(red.SaveFile(wxString::FromUTF8(folder + "red.png"), wxBITMAP_TYPE_PNG));
    themes->AddTheme("Red", folder + "red.png");
    themes->AddTheme("Gone", folder + "missing.png");
    themes->AddTheme("None", std::string());
    for (size_t n = 0; n < 3; ++n) {
        for (int pass = 0; pass < 2; ++pass) { // the second draw uses the picture read by the first
            wxBitmap canvas(176, 136);
            {
                wxMemoryDC dc(canvas);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                // Called directly with a rectangle at the origin, so the list needs neither layout
                // nor a paint event.
                themes->OnDrawItem(dc, wxRect(0, 0, 176, 136), n);
            }
            const wxImage drawn = canvas.ConvertToImage();
            // The picture is 160 x 120 at (8, 8): inside it red, just past it the background.
            const bool shown = drawn.GetRed(8 + 159, 8 + 119) == 220 && drawn.GetGreen(8, 8) == 20;
            EXPECT_EQ(shown, n == 0) << n << " pass " << pass;
            EXPECT_EQ(drawn.GetRed(8 + 161, 8 + 60), 255) << n;
        }
    }
}

} // namespace
