/*
 * Checks the small controls by driving real objects: static helpers are called directly for text,
 * geometry and error strings, while windows are built on a TestFrame. FakeUIServices stands
 * between the controls and the desktop: a test queues answers or a success flag in it, runs the
 * control, then reads the recorded calls back by name. Drawing is checked by reading pixels from a
 * bitmap after the drawing contexts have let go of it. The menu cases come last and follow one
 * item from its appended string to its record, its wx id and back to the command id.
 */
#include "WxTestEnvironment.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "ui/controls/FolderBrowser.h"
#include "ui/controls/HyperlinkStatic.h"
#include "ui/controls/IconButton.h"
#include "ui/controls/MemoryDC.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

namespace {

TEST(FolderBrowser, StatusTextIsCutAfter35Characters)
{
    // The limit itself passes unchanged. With a 36th character the result is the first 35 plus
    // three dots, so a shortened text is 38 characters long, longer than the input here.
    const std::string exact(35, 'a');
    EXPECT_EQ(CFolderBrowser::ShortenStatusText(exact), exact);
    EXPECT_EQ(CFolderBrowser::ShortenStatusText(exact + "b"), exact + "...");
    // Characters, not bytes: 36 two-byte letters keep 35 whole ones.
    std::string wide;
    for (int i = 0; i < 36; ++i)
        wide += "\xc3\xa9";
    // Each letter takes two bytes, so 36 letters are 72 bytes and the 35 that are kept end at byte
    // 70. Cutting at byte 35 would split a letter.
    EXPECT_EQ(CFolderBrowser::ShortenStatusText(wide), wide.substr(0, 70) + "...");
}

TEST(FolderBrowser, ChoiceOrCancelKeepsTheInitialFolder)
{
    FakeUIServices ui;
    // Answers are used up in order, and the empty one plays the user cancelling. DoModal returns 1
    // for a choice and 2 for a cancel. The cancel brings back the folder given to the constructor,
    // not the one chosen the time before.
    ui.fileAnswers = {"/home/user/Pictures/", ""};
    CFolderBrowser browser("/tmp/start/", 0, nullptr);
    EXPECT_EQ(browser.DoModal(), 1);
    EXPECT_EQ(browser.GetFolderPath(), "/home/user/Pictures/");
    EXPECT_EQ(browser.DoModal(), 2);
    EXPECT_EQ(browser.GetFolderPath(), "/tmp/start/");
    ASSERT_EQ(ui.CallsOf("ChooseFolder").size(), 2u);
}

TEST(HyperlinkStatic, ErrorTexts)
{
    EXPECT_EQ(CHyperlinkStatic::GetOpenErrorText(26), "A sharing violation occurred. ");
    // A code without a text of its own is shown by number. Zero is not such a code: it has its own
    // message.
    EXPECT_EQ(CHyperlinkStatic::GetOpenErrorText(4), "Unknown Error (4) occurred.");
    EXPECT_EQ(CHyperlinkStatic::GetOpenErrorText(0), "The operating system is out\nof memory or resources.");
}

TEST(HyperlinkStatic, FollowingTheLinkMarksItVisitedOrReportsTheFailure)
{
    TestFrame frame;
    FakeUIServices ui;
    // The frame owns its child windows and deletes them, so the raw pointer needs no delete.
    auto* link = new CHyperlinkStatic(frame.get(), 1200, "", wxPoint(10, 10), wxSize(300, 40));
    link->SetURL("https://example.org/help");
    // Setting the URL leaves the label empty, so the text has to be set before the control can be
    // fitted to it.
    EXPECT_EQ(link->GetLabel(), "");
    link->SetLabel("Help");
    link->FitWindowToText();
    EXPECT_LT(link->GetSize().x, 300); // fitted to its text
    EXPECT_EQ(link->GetPosition(), wxPoint(10, 10));

    EXPECT_EQ(link->GetCurrentColour(), wxColour(230, 238, 28));
    link->OpenLinkNow();
    EXPECT_TRUE(link->GetVisitedState());
    EXPECT_EQ(link->GetCurrentColour(), wxColour(0, 255, 0));
    ASSERT_EQ(ui.CallsOf("OpenUrl").size(), 1u);
    EXPECT_EQ(ui.CallsOf("OpenUrl")[0].text, "https://example.org/help");
    EXPECT_TRUE(ui.CallsOf("MessageBox").empty());

    ui.openSucceeds = false;
    // The successful open above left the link visited. Clearing that first lets the later check
    // prove that a failed open does not set it.
    link->SetVisitedState(false);
    link->OpenLinkNow();
    EXPECT_FALSE(link->GetVisitedState());
    const auto boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this compares the prefix
    // and leaves the wording of the reason open.
    EXPECT_EQ(boxes[0].text.rfind("Unable to open hyperlink:\n\n", 0), 0u);
}

TEST(HyperlinkStatic, EmptyUrlTakesTheTextAndCentredTextStaysCentred)
{
    TestFrame frame;
    // With no SetURL call, the text serves as the URL. The control shrinks around its text inside
    // the 400 by 40 area, so its middle must stay near (200, 20). One pixel of slack covers halves
    // lost to rounding.
    auto* link = new CHyperlinkStatic(frame.get(), 1201, "https://example.org", wxPoint(0, 0), wxSize(400, 40),
                                      wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    EXPECT_EQ(link->GetURL(), "https://example.org");
    const wxRect r = link->GetRect();
    EXPECT_NEAR(r.x + r.width / 2.0, 200, 1);
    EXPECT_NEAR(r.y + r.height / 2.0, 20, 1);
}

TEST(IconButton, FocusRectangleAndIconPlacement)
{
    // The inset depends on the height: 20 high gives 3 on each side (80 - 6 = 74, 20 - 6 = 14),
    // while 11 high gives 2 (76 by 7).
    EXPECT_EQ(CIconButton::FocusRect(wxRect(0, 0, 80, 20)), wxRect(3, 3, 74, 14));
    EXPECT_EQ(CIconButton::FocusRect(wxRect(0, 0, 80, 11)), wxRect(2, 2, 76, 7));

    const auto withCaption = CIconButton::ComputeGeometry(wxSize(100, 24), wxSize(16, 16), 40, true);
    EXPECT_EQ(withCaption.icon, wxPoint(4, 4));
    // Comes to 44: the free 32 pixels are halved to 16, then added to 8, the icon's 16 and a gap
    // of 4. The icon itself stays at the left, at (24 - 16) / 2 = 4 from the top.
    EXPECT_EQ(withCaption.textX, 8 + (100 - 8 - 16 - 4 - 40) / 2 + 16 + 4);
    const auto iconOnly = CIconButton::ComputeGeometry(wxSize(25, 25), wxSize(16, 16), 0, false);
    // The 9 spare pixels do not halve evenly, and the odd one goes to the right and bottom.
    EXPECT_EQ(iconOnly.icon, wxPoint(4, 4));

    TestFrame frame;
    ScopedDataFolder noIcons(MakeScratchFolder("icons"));
    auto* button = new CIconButton(frame.get(), 1230, "Play");
    EXPECT_FALSE(button->SetIcon(236, 16, 16));
    EXPECT_FALSE(button->HasIcon());
}

TEST(MemoryDC, CopiesOnlyTheClipBoxOnBackground)
{
    wxBitmap target(40, 30, 24);
    wxMemoryDC dc(target);
    dc.SetBackground(*wxBLUE_BRUSH);
    dc.Clear();
    // The brush changes after Clear, so the target is still blue everywhere. Green can therefore
    // only come from the buffer filling its own box.
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.SetClippingRegion(10, 5, 20, 10);
    {
        // The inner scope matters: the buffer's picture reaches dc when the buffer is destroyed,
        // which has to happen before the clipping is removed and the bitmap is released.
        CMemoryDC buffer(dc);
        EXPECT_TRUE(buffer.IsOffScreen());
        EXPECT_EQ(buffer.GetBox(), wxRect(10, 5, 20, 10));
        buffer.SetPen(*wxRED_PEN);
        buffer.DrawPoint(12, 7);
    }
    dc.DestroyClippingRegion();
    // A bitmap should not be read while a memory DC still has it selected.
    dc.SelectObject(wxNullBitmap);
    EXPECT_EQ(PixelAt(target, 12, 7), *wxRED);
    EXPECT_EQ(PixelAt(target, 20, 10), *wxGREEN); // the box starts from the background colour
    EXPECT_EQ(PixelAt(target, 5, 5), *wxBLUE);    // outside the box nothing changes
}

} // namespace

#include "ui/controls/OwnerDrawMenu.h"

namespace {

TEST(OwnerDrawMenu, ItemsShowTheTextBeforeTheFirstTab)
{
    COwnerDrawMenu menu;
    // Only the first tab splits the string, so the second one stays inside afterTab. An item
    // without a tab has no afterTab value at all, which differs from an empty one.
    menu.AppendItem(COwnerDrawMenu::MF_STRING, 60000, "[00] Random\tR\tmore");
    menu.AppendItem(COwnerDrawMenu::MF_CHECKED, 60052, "[52] No Transition");
    menu.AppendItem(COwnerDrawMenu::MF_GRAYED, 60001, std::string(130, 'x'));
    ASSERT_EQ(menu.GetRecords().size(), 3u);
    EXPECT_EQ(menu.GetRecords()[0].text, "[00] Random");
    EXPECT_EQ(menu.GetRecords()[0].afterTab, "R\tmore");
    EXPECT_FALSE(menu.GetRecords()[1].afterTab.has_value());
    // The 130 characters are cut to 127.
    EXPECT_EQ(menu.GetRecords()[2].text.size(), 127u);

    // Large command ids get a different id inside wx, so wx calls must go through WxIdOf and
    // events back through GetCommandId, which gives -1 for an id the menu does not know.
    const int random = menu.WxIdOf(60000);
    EXPECT_EQ(menu.GetCommandId(random), 60000);
    EXPECT_EQ(menu.GetCommandId(12345), -1);
    EXPECT_EQ(menu.GetLabelText(random), "[00] Random");
    EXPECT_EQ(menu.FindItem(random)->GetItemLabel(), "[00] Random"); // no accelerator part
    EXPECT_TRUE(menu.IsChecked(menu.WxIdOf(60052)));
    EXPECT_FALSE(menu.IsEnabled(menu.WxIdOf(60001)));

    // Small command ids stay as they are.
    menu.AppendItem(COwnerDrawMenu::MF_STRING, 1300, "Plain");
    EXPECT_EQ(menu.WxIdOf(1300), 1300);
}

} // namespace
