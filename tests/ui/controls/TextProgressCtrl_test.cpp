/*
 * Draws the progress bar into a bitmap and judges it by pixel colours, since the fill edge and the
 * two text colours cannot be read from the control's state. Render produces the image, and Near
 * and CountNear compare it with the control's own colour constants. The second half watches the
 * redraw counter to see that position changes too small to move the fill edge cost no repaint.
 */
#include "WxTestEnvironment.h"
#include "ui/controls/TextProgressCtrl.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>

namespace {

bool Near(const wxImage& image, int x, int y, const wxColour& c)
{
    // Adds up the differences of the three channels and allows less than 30 in total, so being off
    // by 10 in each already fails. This leaves room for slight blending but not for another of the
    // bar's colours.
    return std::abs(image.GetRed(x, y) - c.Red()) + std::abs(image.GetGreen(x, y) - c.Green()) +
               std::abs(image.GetBlue(x, y) - c.Blue()) <
           30;
}

int CountNear(const wxImage& image, int x0, int x1, const wxColour& c)
{
    int count = 0;
    // Columns run from x0 up to but not including x1. The top and bottom rows are skipped to keep
    // the border out of the count.
    for (int x = x0; x < x1; ++x)
        for (int y = 1; y < image.GetHeight() - 1; ++y)
            count += Near(image, x, y, c);
    return count;
}

wxImage Render(CTextProgressCtrl* bar)
{
    const wxSize size = bar->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    bar->Draw(dc);
    // Releases the bitmap from the DC before it is converted.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

TEST(TextProgressCtrl, HalfwayShowsThePercentInBothColours)
{
    TestFrame frame;
    auto* bar = new CTextProgressCtrl(frame.get(), 1001, wxPoint(0, 0), wxSize(202, 24));
    bar->SetPos(50);
    EXPECT_EQ(bar->GetDisplayText(), "50%");
    const wxImage image = Render(bar);
    EXPECT_TRUE(Near(image, 0, 0, CTextProgressCtrl::kBorderColour));
    EXPECT_TRUE(Near(image, 3, 3, CTextProgressCtrl::kBarColour));
    // Pixels 100 and 101 pin the edge exactly: at 50% of a 202 pixel bar the first is the last
    // filled column and the second is the first empty one.
    EXPECT_TRUE(Near(image, 100, 3, CTextProgressCtrl::kBarColour));
    EXPECT_TRUE(Near(image, 101, 3, CTextProgressCtrl::kBackgroundColour));
    EXPECT_TRUE(Near(image, 198, 3, CTextProgressCtrl::kBackgroundColour));
    // The centred text crosses the fill edge: light over the bar, blue over the rest.
    EXPECT_GT(CountNear(image, 1, 101, CTextProgressCtrl::kTextOverBar), 0);
    EXPECT_GT(CountNear(image, 101, 201, CTextProgressCtrl::kTextOverBackground), 0);
    // Away from the text each side is plain.
    EXPECT_EQ(CountNear(image, 1, 60, CTextProgressCtrl::kTextOverBar), 0);
    EXPECT_EQ(CountNear(image, 140, 201, CTextProgressCtrl::kTextOverBackground), 0);

    bar->SetText("Saving");
    EXPECT_EQ(bar->GetDisplayText(), "Saving");
    EXPECT_EQ(bar->GetLabel(), "Saving");
    // Clearing the label does not blank the bar. It drops the custom text and the percentage shows
    // again.
    bar->SetLabel("");
    EXPECT_EQ(bar->GetDisplayText(), "50%");
}

TEST(TextProgressCtrl, RepaintsOnlyWhenTheFilledWidthChanges)
{
    CTextProgressCtrl unborn;
    // A bar whose window was never created refuses the position with -1. Otherwise SetPos returns
    // the previous position, as the 0, 10 and 11 below show.
    EXPECT_EQ(unborn.SetPos(30), -1);

    TestFrame frame;
    auto* bar = new CTextProgressCtrl(frame.get(), 1001, wxPoint(0, 0), wxSize(50, 20));
    EXPECT_EQ(bar->SetPos(10), 0);
    EXPECT_EQ(bar->GetLastFilledWidth(), 5);
    const int redraws = bar->GetRedrawCount();
    // One percent is about half a pixel at this width, so 11 still fills 5 pixels and must not
    // repaint, while 12 fills 6 and repaints once.
    EXPECT_EQ(bar->SetPos(11), 10);
    EXPECT_EQ(bar->GetRedrawCount(), redraws);
    EXPECT_EQ(bar->SetPos(12), 11);
    EXPECT_EQ(bar->GetLastFilledWidth(), 6);
    EXPECT_EQ(bar->GetRedrawCount(), redraws + 1);

    // The new range keeps position 12. One step of 100 gives 112, which is 56% of 200.
    bar->SetRange(0, 200);
    bar->SetStep(100);
    bar->StepIt();
    EXPECT_EQ(bar->GetPos(), 112);
    EXPECT_EQ(bar->GetDisplayText(), "56%");
}

} // namespace
