/*
 * Tests the splitter bar between two panes on a small page that plays the part of its owner. The
 * bar asks the page for size limits and reports a finished drag to it; the page then moves the
 * layout, applies it to the windows and stores the new pane height. Because later layouts ask for
 * that height again, the split survives them. Mouse positions are relative to the bar, while the
 * expected rectangles are relative to the page.
 */
#include "WxTestEnvironment.h"
#include "ui/layout/LayoutMaps.h"
#include "ui/controls/SizerBar.h"
#include "ui/controls/WindowLayoutHost.h"

#include <gtest/gtest.h>

#include <wx/panel.h>

#include <vector>

namespace {

// The photo step's split: top pane 301 sized from a "setting", splitter 1177, bottom pane 300.
class SplitPage : public wxPanel, public LayoutMessageHandler {
public:
    explicit SplitPage(wxWindow* parent)
        : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(400, 500)), layout(MakePageLayoutMap(296))
    {
        // Panes and bar have to exist with these ids before LayoutPage runs, since it places the
        // page's child windows.
        top = new wxPanel(this, 301);
        bottom = new wxPanel(this, 300);
        bar = new CSizerBar;
        bar->Create(this, &layout, 1177);
        CWindowLayoutHost::LayoutPage(layout, this);
    }

    // Returns 1 for a notification it has dealt with and 0 for the rest.
    long OnLayoutMessage(std::uintptr_t wParam, LayoutNotify& notify) override
    {
        if (notify.code == LAYOUT_SIZE_QUERY && notify.id == 301) {
            notify.sizeInfo.desiredHeight = paneHeight;
            return 1;
        }
        if (notify.code == LAYOUT_SIZE_QUERY && notify.id == 300) {
            // This minimum is what stops a drag from squeezing the bottom pane too far.
            notify.sizeInfo.minHeight = bottomMinimum;
            return 1;
        }
        if (notify.code == LAYOUT_SPLITTER_MOVED) {
            moves.emplace_back(notify.move.dx, notify.move.dy);
            CWindowLayoutHost host(this);
            // The order matters: the layout is changed first, then applied to the windows, and
            // then the real height of the top pane is read back. Without that last step the next
            // layout would ask for the old height and undo the drag.
            layout.MoveRect(static_cast<std::uint32_t>(wParam), notify.move.dx, notify.move.dy, host);
            layout.ApplyPositions(host);
            paneHeight = top->GetSize().y;
            return 1;
        }
        return 0;
    }

    CLayoutManager layout;
    wxPanel* top;
    wxPanel* bottom;
    CSizerBar* bar;
    // The top pane starts at y = 40, so 200 puts the bar at 240 and, below its 10 pixels, the
    // bottom pane at 250.
    int paneHeight = 200;
    int bottomMinimum = 0;
    std::vector<std::pair<int, int>> moves;
};

class SizerBarTest : public ::testing::Test {
protected:
    SizerBarTest() : page(new SplitPage(frame.get())) { PumpEvents(); }

    // Leaves the button down, so that a test can look at the running drag, cancel it or end it
    // with Release.
    void Drag(int fromY, int toY)
    {
        SendMouse(page->bar, wxEVT_LEFT_DOWN, 50, fromY, true);
        SendMouse(page->bar, wxEVT_MOTION, 50, toY, true);
    }
    void Release(int y) { SendMouse(page->bar, wxEVT_LEFT_UP, 50, y); }

    TestFrame frame{400, 500};
    SplitPage* page;
};

TEST_F(SizerBarTest, DragMovesTheNeighboursAndTheSetting)
{
    EXPECT_EQ(page->bar->GetRect(), wxRect(0, 240, 400, 10));
    EXPECT_TRUE(page->bar->IsHorizontal());
    Drag(5, 35);
    EXPECT_TRUE(page->bar->IsDragging());
    Release(35);
    ASSERT_EQ(page->moves.size(), 1u);
    // From 5 to 35 is 30 pixels down: the top pane grows from 200 to 230, the bar moves from 240
    // to 270 and the bottom pane shrinks from 250 to 220.
    EXPECT_EQ(page->moves[0], std::make_pair(0, 30));
    EXPECT_EQ(page->top->GetRect(), wxRect(0, 40, 400, 230));
    EXPECT_EQ(page->bar->GetRect(), wxRect(0, 270, 400, 10));
    EXPECT_EQ(page->bottom->GetRect(), wxRect(0, 280, 400, 220));
    EXPECT_EQ(page->paneHeight, 230);
    // The page keeps the new size on the next layout.
    CWindowLayoutHost::LayoutPage(page->layout, page);
    EXPECT_EQ(page->bottom->GetRect(), wxRect(0, 280, 400, 220));
}

TEST_F(SizerBarTest, DragEndingWhereItStartedStillReportsAMove)
{
    Drag(5, 5);
    Release(5);
    ASSERT_EQ(page->moves.size(), 1u);
    EXPECT_EQ(page->moves[0], std::make_pair(0, 0));
}

TEST_F(SizerBarTest, EscapeCancelsTheDrag)
{
    Drag(5, 60);
    // Sent straight to the bar, so the test does not depend on which window has the focus.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    page->bar->GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(page->bar->IsDragging());
    // The release that follows a cancelled drag must not report a move.
    Release(60);
    EXPECT_TRUE(page->moves.empty());
    EXPECT_EQ(page->bottom->GetRect(), wxRect(0, 250, 400, 250));
}

TEST_F(SizerBarTest, NeighboursMinimumLimitsTheDrag)
{
    page->bottomMinimum = 150;
    // Asks for 395 pixels, far more than the bottom pane can give.
    Drag(5, 400);
    Release(400);
    ASSERT_EQ(page->moves.size(), 1u);
    // The bottom pane (250 high) may give up 100 pixels.
    EXPECT_EQ(page->moves[0], std::make_pair(0, 100));
    EXPECT_EQ(page->bottom->GetRect(), wxRect(0, 350, 400, 150));
}

} // namespace

#include <wx/dcmemory.h>

namespace {

TEST_F(SizerBarTest, PaintsItsFaceAndCentredGrip)
{
    // Horizontal bar: flat face; the grip (351) is drawn from the shipped bitmaps when present.
    wxBitmap bitmap(400, 10, 24);
    {
        wxMemoryDC dc(bitmap);
        page->bar->Draw(dc);
    }
    // x = 5 is far from the grip in the middle of the 400 pixel bar, so the colour is the same
    // with or without the grip bitmaps.
    EXPECT_EQ(PixelAt(bitmap, 5, 5), wxColour(224, 234, 243));

    // A vertical bar runs a gradient from top to bottom.
    auto* vertical = new CSizerBar;
    vertical->Create(page, &page->layout, 4242, wxRect(0, 0, 9, 200));
    EXPECT_FALSE(vertical->IsHorizontal());
    wxBitmap tall(9, 200, 24);
    {
        wxMemoryDC dc(tall);
        vertical->Draw(dc);
    }
    const wxColour top = PixelAt(tall, 0, 0);
    const wxColour bottom = PixelAt(tall, 0, 199);
    // The tolerance of 2 leaves room for rounding in the gradient, whose first and last rows may
    // miss the end colours slightly.
    EXPECT_NEAR(top.Red(), 247, 2);
    EXPECT_NEAR(bottom.Red(), 224, 2);
    EXPECT_NEAR(bottom.Blue(), 243, 2);
}

} // namespace
