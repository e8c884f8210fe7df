/*
 * Drives an image button strip with made-up mouse events and reads back what it posts and paints.
 * The fixture writes four small bitmaps to a scratch data folder, loads them into a strip of three
 * buttons and points its notifications at a recording target. Clicks are checked through the
 * recorded messages, and painting by drawing the strip into a bitmap and comparing single pixels.
 * The bitmaps are already loaded when a test body starts, so a file rewritten later shows up after
 * a language change.
 */
#include "WxTestEnvironment.h"
#include "platform/core/Messages.h"
#include "platform/core/RecordingMessageTarget.h"
#include "platform/wx/WxMessageTarget.h"
#include "support/TestPaths.h"
#include "ui/controls/ImageButtonStrip.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <memory>

namespace {

constexpr unsigned kMessage = WM_USER + 4321;
// The position in the array picks the state, and the number names the file: 9001 is saved below as
// UI/controls/9001.png.
const unsigned kBitmapIds[4] = {9001, 9002, 9003, 9004}; // normal, hover, pressed, disabled

// The state colours all differ, so one pixel tells which bitmap a button was drawn from. PNG keeps
// them exact, which lets the tests compare for equality.
const wxColour kGrey(100, 100, 100), kRed(255, 0, 0), kGreen(0, 200, 0), kYellow(255, 255, 0);
const wxColour kHover(0, 255, 255), kPressed(255, 0, 255), kDisabled(0, 0, 0);

class ImageButtonStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = MakeScratchFolder("strip");
        // Set before the strip exists, because the strip finds its bitmaps through the data
        // folder. For the same reason all four files are written before SetButtons.
        dataFolder = std::make_unique<ScopedDataFolder>(data);
        // The normal bitmap marks the columns the stretching copies: 20 yellow, 34 (W - 6) red,
        // 35 and on green.
        wxImage normal(40, 10);
        normal.SetRGB(wxRect(0, 0, 40, 10), kGrey.Red(), kGrey.Green(), kGrey.Blue());
        normal.SetRGB(wxRect(20, 0, 1, 10), 255, 255, 0);
        normal.SetRGB(wxRect(34, 0, 1, 10), 255, 0, 0);
        normal.SetRGB(wxRect(35, 0, 5, 10), 0, 200, 0);
        wxFileName::Mkdir(wxString::FromUTF8(data) + "UI/controls", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(normal.SaveFile(wxString::FromUTF8(data) + "UI/controls/9001.png", wxBITMAP_TYPE_PNG));
        ASSERT_TRUE(WriteSolidBitmap(data, 9002, 40, 10, kHover));
        ASSERT_TRUE(WriteSolidBitmap(data, 9003, 40, 10, kPressed));
        ASSERT_TRUE(WriteSolidBitmap(data, 9004, 40, 10, kDisabled));

        strip = new CImageButtonStrip(frame.get(), 1214, wxPoint(0, 0), wxSize(60, 10));
        // After the first field come the command, x, y, width, height and the tool tip's string
        // id. The buttons cover x 0 to 29, so x = 55 in the 60 pixel strip hits none.
        const ImageButtonRecord buttons[] = {
            {1, 7, 0, 0, 10, 10, 0},
            {1, 8, 10, 0, 10, 10, 0},
            {1, 9, 20, 0, 10, 10, 0},
        };
        strip->SetButtons(3, buttons, kBitmapIds);
        strip->SetNotify(&target, kMessage);
    }

    // Sizes the strip to the wanted width and draws it straight into a bitmap, without waiting for
    // a paint event. The height stays 10, that of the source bitmaps, so just the width is
    // stretched.
    wxBitmap Render(int width)
    {
        wxBitmap bitmap(width, 10, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        strip->SetClientSize(width, 10);
        strip->Draw(dc);
        // The bitmap has to be released from the DC before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }

    // Press and release may lie on different buttons; y = 5 is the middle of the strip.
    void Click(int downX, int upX)
    {
        SendMouse(strip, wxEVT_LEFT_DOWN, downX, 5, true);
        SendMouse(strip, wxEVT_LEFT_UP, upX, 5);
    }

    std::string data;
    std::unique_ptr<ScopedDataFolder> dataFolder;
    TestFrame frame;
    CImageButtonStrip* strip = nullptr;
    RecordingMessageTarget target;
};

TEST_F(ImageButtonStripTest, ClickPostsTheButtonUnderThePointerOnRelease)
{
    // Pressed on command 7 and released on command 8: the release decides, so both clicks post 8.
    Click(5, 15);
    Click(15, 15);
    ASSERT_EQ(target.Messages().size(), 2u);
    for (const auto& m : target.Messages()) {
        EXPECT_EQ(m.message, kMessage);
        EXPECT_EQ(m.wParam, 8u);
        EXPECT_EQ(m.lParam, 0);
    }
    EXPECT_EQ(strip->GetPressedIndex(), -1);
    EXPECT_FALSE(strip->HasCapture());
}

TEST_F(ImageButtonStripTest, DisabledButtonsAndOutsideReleasesPostNothing)
{
    strip->DisableButton(9, 0);
    Click(5, 25);  // released over the disabled button
    Click(25, 25); // pressed and released on it
    Click(5, 55);  // released where no button is
    EXPECT_TRUE(target.Messages().empty());
    // The last release was at x = 55, past the third button, so no button is left hovered.
    EXPECT_EQ(strip->GetHoverIndex(), -1);

    strip->EnableAllButtons(0);
    Click(25, 25);
    ASSERT_EQ(target.Messages().size(), 1u);
    EXPECT_EQ(target.Messages()[0].wParam, 9u);
}

TEST_F(ImageButtonStripTest, WithoutTargetClicksOnlyRepaint)
{
    // The cast chooses the MessageTarget overload; SetNotify also accepts a window, as a later
    // test does.
    strip->SetNotify(static_cast<MessageTarget*>(nullptr), kMessage);
    Click(5, 5);
    EXPECT_TRUE(target.Messages().empty());
    EXPECT_EQ(strip->GetPressedIndex(), -1);
}

TEST_F(ImageButtonStripTest, EnableAndDisableResults)
{
    EXPECT_EQ(strip->DisableButton(42, 1), 3); // unknown command: the number of buttons
    // Buttons are switched by command but read by index: command 8 is the button at index 1.
    EXPECT_EQ(strip->DisableButton(8, 1), 1);
    EXPECT_EQ(strip->GetButton(1).enabled, 0);
    EXPECT_EQ(strip->EnableButton(8, 0), 0);
    EXPECT_EQ(strip->GetButton(1).enabled, 1);
}

TEST_F(ImageButtonStripTest, PaintsStretchedBackgroundAndButtonStates)
{
    // Narrower than the bitmap: its left part as it is.
    wxBitmap narrow = Render(30);
    EXPECT_EQ(PixelAt(narrow, 20, 5), kYellow);
    EXPECT_EQ(PixelAt(narrow, 29, 5), kGrey);

    // Wider: left W - 6 columns, column W - 6 stretched, then ten columns from W - 10 at right - 6.
    wxBitmap wide = Render(60);
    EXPECT_EQ(PixelAt(wide, 20, 5), kYellow);
    EXPECT_EQ(PixelAt(wide, 34, 5), kRed);
    EXPECT_EQ(PixelAt(wide, 53, 5), kRed);
    EXPECT_EQ(PixelAt(wide, 55, 5), kGrey);
    EXPECT_EQ(PixelAt(wide, 58, 5), kRed);
    EXPECT_EQ(PixelAt(wide, 59, 5), kGreen);

    // Hover, then pressed (which wins), and a disabled button, each from its own bitmap.
    SendMouse(strip, wxEVT_MOTION, 15, 5);
    EXPECT_EQ(strip->GetHoverIndex(), 1);
    EXPECT_EQ(PixelAt(Render(60), 15, 5), kHover);
    SendMouse(strip, wxEVT_LEFT_DOWN, 5, 5, true);
    strip->DisableButton(9, 0);
    wxBitmap states = Render(60);
    EXPECT_EQ(PixelAt(states, 5, 5), kPressed);
    // The press at x = 5 took the hover away from this button, so it is back to the normal bitmap.
    EXPECT_EQ(PixelAt(states, 15, 5), kGrey);
    EXPECT_EQ(PixelAt(states, 25, 5), kDisabled);
    // Ends the press, so the strip is not destroyed in the middle of one.
    SendMouse(strip, wxEVT_LEFT_UP, 5, 5);
}

TEST_F(ImageButtonStripTest, LanguageChangeReloadsTheBitmaps)
{
    // Overwrites the file after the strip has loaded it. The first Render still shows the old
    // black, which proves that drawing alone does not read the file again.
    ASSERT_TRUE(WriteSolidBitmap(data, 9004, 40, 10, kGreen));
    strip->DisableButton(7, 0);
    EXPECT_EQ(PixelAt(Render(60), 5, 5), kDisabled);
    ViMessageEvent changed(WM_LANGUAGE_CHANGED);
    strip->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(PixelAt(Render(60), 5, 5), kGreen);
    EXPECT_EQ(strip->GetNormalBitmapSize(), wxSize(40, 10));
}

TEST_F(ImageButtonStripTest, ToolTipsAreLanguageStrings)
{
    const ImageButtonRecord buttons[] = {{1, 0, 0, 0, 10, 10, 57490}, {1, 1, 10, 0, 10, 10, 0}};
    strip->SetButtons(2, buttons, kBitmapIds);
    strip->CreateToolTips(0);
    EXPECT_EQ(strip->GetButtonToolTip(0), "Please double-click here or click the \"Add\" button to get started.");
    EXPECT_EQ(strip->GetButtonToolTip(1), "");
    // Index 2 is past the two buttons set here and gives an empty text, just as string id 0 does.
    EXPECT_EQ(strip->GetButtonToolTip(2), "");
}

TEST_F(ImageButtonStripTest, WindowTargetReceivesTheMessageAsAnEvent)
{
    std::vector<std::pair<unsigned, std::uintptr_t>> received;
    frame->Bind(wxEVT_VI_MESSAGE, [&](ViMessageEvent& e) { received.emplace_back(e.GetMessage(), e.GetWParam()); });
    strip->SetNotify(frame.get(), WM_STEP_SELECTED);
    Click(25, 25);
    // Lets a queued message arrive before the vector is checked.
    PumpEvents();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, WM_STEP_SELECTED);
    EXPECT_EQ(received[0].second, 9u);
}

} // namespace
