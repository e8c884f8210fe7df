/*
 * Drives the storyboard of the Photos step inside the running program and checks the project
 * records, the list rows and the status text against each other. Each test starts from an empty
 * project, writes small pictures into a scratch folder and adds them through the editor's own
 * commands. Events are mostly handed straight to a window's handler, which runs at once; only the
 * Ctrl+A test types real keys and has to wait for them. The program and its editor outlive the
 * single test, so a test that changes the file chooser, the language, the Exif setting or the pane
 * puts it back itself.
 */
#include "PhotosTestEnvironment.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "ui/shell/LangWindow.h"
#include "photos/ui/step/DialogPhotoProperties.h"
#include "photos/ui/step/DialogStepPhoto.h"
#include "photos/ui/step/DlgEditor.h"
#include "photos/ui/step/ListDragHelper.h"
#include "photos/ui/step/PhotoMessages.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/controls/OwnerDrawMenu.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/SlideshowApp.h"
#include "ui/controls/TimelineListCtrl.h"
#include "ui/controls/TransitionListCtrl.h"
#include "ui/shell/UIRegistry.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <vips/vips8>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <fstream>

using photostest::Pump;
using photostest::PumpUntil;

namespace {

// The black image only supplies the size. new_from_image fills it with one colour, red 40, green
// 120 and blue 200, which the rotation drawing test later looks for in the card. jpegsave writes
// JPEG data whatever extension the path has, so a.png below is a JPEG inside.
void WriteJpeg(const std::string& path, int w, int h)
{
    vips::VImage::black(w, h)
        .new_from_image({40, 120, 200})
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .jpegsave(path.c_str());
}

class StoryboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The project is emptied before the flag is cleared, and the list is reloaded after both,
        // because the editor still shows the rows of the test before. Later checks of IsModified
        // then see only what the test itself did.
        GetAppData()->NewProject();
        GetAppData()->SetModified(0);
        m_editor = dynamic_cast<CDlgEditor*>(LookupUIWindow("CDlgEditor"));
        ASSERT_NE(m_editor, nullptr);
        m_editor->ReloadPhotoList();
        m_list = m_editor->GetList();
        m_folder = MakeScratchFolder("Rome");
    }

    // n photos a.jpg, b.jpg, ... in the scratch folder, added through the folder command.
    void AddPhotos(int n)
    {
        // The letters run from 'a', so n should not exceed 26. The count check below expects a
        // list that was empty and a folder without other photos.
        for (int i = 0; i < n; ++i)
            WriteJpeg(m_folder + std::string(1, char('a' + i)) + ".jpg", 64, 48);
        m_editor->AddPhotosFromFolder(m_folder);
        ASSERT_EQ(m_list->GetItemCount(), n);
    }

    // Joins the titles in project order, not list order. With one-letter file names the result
    // reads as the sequence of photos: "cabde" means c comes first.
    std::string Names()
    {
        std::string names;
        for (const auto& node : GetAppData()->GetImageObj()->GetProjectPtrList())
            names += node->title;
        return names;
    }

    // Clears first, so afterwards exactly the given rows are selected; an empty list would leave
    // none.
    void Select(std::initializer_list<int> items)
    {
        m_list->ClearSelection();
        for (int i : items)
            m_list->SelectItem(i, true);
    }

    // Belongs to the fixture object, which gtest creates anew for each test. It records message
    // boxes and supplies the answers for the main window's choosers.
    FakeUIServices m_ui;
    CDlgEditor* m_editor = nullptr;
    CTimelineListCtrl* m_list = nullptr;
    std::string m_folder;
};

TEST_F(StoryboardTest, RegistersItselfAndStartsEmptyWithTheHint)
{
    EXPECT_EQ(LookupUIWindow("CTimelineListCtrl"), m_list);
    EXPECT_NE(LookupUIWindow("CDialogStepPhoto"), nullptr);
    EXPECT_NE(LookupUIWindow("CDialogAlbumPhoto"), nullptr);
    EXPECT_NE(LookupUIWindow("CDialogPhotoProperties"), nullptr);
    EXPECT_EQ(m_list->GetItemCount(), 0);
    EXPECT_FALSE(m_list->GetEmptyText().empty());
    // Without a selection only adding is offered on the link bar.
    for (int command = 0; command < 6; ++command) {
        // A button's position need not equal its command, so the bar is searched by command id.
        // The search has no end check and relies on commands 0 to 5 all being on the bar.
        int index = 0;
        while (m_editor->GetLinkBar()->GetButton(index).commandId != command)
            ++index;
        EXPECT_EQ(m_editor->GetLinkBar()->GetButton(index).enabled, command == 0 || command == 5) << command;
    }
}

TEST_F(StoryboardTest, FolderAddsItsPhotosRenamesTheDefaultAlbumAndCountsThem)
{
    // b is written before a and has its extension in capitals, yet the rows must come out as a, b.
    // The GIF and the text file must be passed over, which leaves two photos.
    for (const char* name : {"b.JPG", "a.png"})
        WriteJpeg(m_folder + name, 50, 40);
    std::ofstream(m_folder + "c.gif") << "GIF89a";
    std::ofstream(m_folder + "notes.txt") << "x";
    GetAppData()->SetTitle("My Album");
    // The result agrees with the row of the last photo added: 1 for two photos here, 3 for four in
    // the Exif test.
    EXPECT_EQ(m_editor->AddPhotosFromFolder(m_folder), 1);
    EXPECT_EQ(m_list->GetItemCount(), 2);
    EXPECT_EQ(m_list->GetItemText(0), "a");
    EXPECT_EQ(m_list->GetItemText(1), "b");
    EXPECT_EQ(GetAppData()->GetPhotoCount(), 2);
    EXPECT_TRUE(GetAppData()->IsModified());
    // m_folder ends in a slash, so that is cut off before the last path part is taken: /x/Rome/
    // gives Rome.
    std::string folderName = m_folder.substr(0, m_folder.size() - 1);
    folderName = folderName.substr(folderName.rfind('/') + 1);
    EXPECT_EQ(GetAppData()->GetTitle(), folderName);
    EXPECT_EQ(GetAppData()->GetLastFolder(), m_folder);
    EXPECT_EQ(photostest::MainWindow()->GetStatusText(), "Total Images : 2");

    // Any other title stays.
    GetAppData()->SetTitle("Holiday");
    m_editor->AddPhotoFile(m_folder + "a.png");
    EXPECT_EQ(GetAppData()->GetTitle(), "Holiday");
    // A file that does not exist gives -1 and adds no row. The count of 3 is the two folder photos
    // plus a.png, which was accepted a second time.
    EXPECT_EQ(m_editor->AddPhotoFile(m_folder + "missing.jpg"), -1);
    EXPECT_EQ(m_list->GetItemCount(), 3);
}

TEST_F(StoryboardTest, FolderPhotosKeepWhatTheirExifSays)
{
    // Read off the GUI thread while the folder is added: each photo still gets its own block.
    WriteJpeg(m_folder + "a.jpg", 32, 24);
    // With -n exiftool takes the orientation as a number; 6 means the picture has to be turned 90
    // degrees clockwise to be upright. The tool must be installed, or the test stops here.
    ASSERT_EQ(std::system(("exiftool -q -overwrite_original -n -Orientation=6 -Make=Kamera '" + m_folder + "a.jpg'")
                              .c_str()),
              0);
    WriteJpeg(m_folder + "b.jpg", 32, 24);
    // Cannot be decoded but has a photo's extension, so it still gets a record, with no rotation
    // and no camera name.
    std::ofstream(m_folder + "c.jpg") << "not a picture";
    ASSERT_EQ(std::system(("cp '" + m_folder + "a.jpg' '" + m_folder + "d.jpg'").c_str()), 0);
    CAppData* data = GetAppData();
    // The setting belongs to the shared application data, so the old value is kept and put back
    // after the add.
    const int autoLoad = data->m_settings.bAutoLoadExif;
    data->m_settings.bAutoLoadExif = 1;
    EXPECT_EQ(m_editor->AddPhotosFromFolder(m_folder), 3);
    data->m_settings.bAutoLoadExif = autoLoad;
    const auto& nodes = data->GetImageObj()->GetProjectPtrList();
    ASSERT_EQ(nodes.size(), 4u);
    // One entry each for a, b, c and d. Photos with and without Exif alternate in such a way that
    // a block landing on the neighbouring photo would show as a wrong angle or a misplaced
    // "Kamera".
    const int rotations[] = {90, 0, 0, 90};
    const int* rotation = rotations;
    for (const auto& node : nodes) {
        EXPECT_EQ(node->rotate_angle, *rotation) << node->title;
        EXPECT_EQ(node->description.find("Kamera") != std::string::npos, *rotation != 0) << node->title;
        ++rotation;
    }
}

TEST_F(StoryboardTest, ShellDropTakesOnlyPhotoFiles)
{
    WriteJpeg(m_folder + "a.JPG", 30, 30);
    std::ofstream(m_folder + "b.gif") << "GIF89a";
    std::ofstream(m_folder + "c.txt") << "x";
    // Four paths, one row: the GIF and the text file fail on their type, and gone.jpg has the
    // right extension but is not on disk.
    m_editor->OnDropFiles({m_folder + "a.JPG", m_folder + "b.gif", m_folder + "c.txt", m_folder + "gone.jpg"});
    ASSERT_EQ(m_list->GetItemCount(), 1);
    EXPECT_EQ(m_list->GetItemText(0), "a");
}

TEST_F(StoryboardTest, FileDialogAddsTheChosenFilesInItsOrder)
{
    WriteJpeg(m_folder + "x.jpg", 30, 30);
    WriteJpeg(m_folder + "y.jpg", 30, 30);
    std::string initial;
    // Stands in for the file dialog. It answers y before x, so the expected "yx" shows that the
    // chosen order is kept and not sorted by name. Each call overwrites the noted folder, so the
    // check further down sees the one from the blank image command.
    CDlgEditor::SetPhotoFileChooser([&](wxWindow*, const std::string& folder) {
        initial = folder;
        return std::vector<std::string>{m_folder + "y.jpg", m_folder + "x.jpg"};
    });
    GetAppData()->SetLastFolder("/");
    m_editor->OnAddPhotos();
    EXPECT_EQ(Names(), "yx");
    // Blank images are chosen from the program's own folder of them.
    m_editor->OnAddBlankImage();
    // The chooser is static and the lambda refers to locals of this test, so it has to be taken
    // out before the test ends.
    CDlgEditor::SetPhotoFileChooser(nullptr);
    EXPECT_EQ(initial, photostest::DataFolder() + "blank_images");
    EXPECT_EQ(Names(), "yxyx");
    EXPECT_EQ(m_editor->GetLastFolder(), m_folder);
    EXPECT_TRUE(GetAppData()->IsModified());
}

TEST_F(StoryboardTest, ThumbnailsAreDecodedInTheBackgroundIntoTheSharedCache)
{
    AddPhotos(2);
    // Update paints at once what Refresh has marked, and painting the cards is what asks for their
    // thumbnails.
    m_list->Refresh();
    m_list->Update();
    const std::string path = m_folder + "a.jpg";
    // The decoding finishes later than the paint, so the cache is asked again and again while
    // events are pumped. A single lookup here could still find nothing.
    ASSERT_TRUE(PumpUntil([&] { return GetThumbnailCache()->Lookup(path, 0, 0) != nullptr; }));
    const auto image = GetThumbnailCache()->Lookup(path, 0, 0);
    EXPECT_EQ(image->GetWidth(), 64);
    EXPECT_EQ(image->GetHeight(), 48);
}

TEST_F(StoryboardTest, RotationWrapsAndMarksTheProject)
{
    AddPhotos(2);
    GetAppData()->SetModified(0);
    Select({1});
    // Four quarter turns run through 90, 180 and 270 and back to 0, never 360. One turn back from
    // 0 must then give 270, not -90.
    for (int expected : {90, 180, 270, 0}) {
        m_editor->RotateSelectedClockwise();
        EXPECT_EQ(m_editor->RecordAt(1)->rotate_angle, expected);
    }
    m_editor->RotateSelectedCounterclockwise();
    EXPECT_EQ(m_editor->RecordAt(1)->rotate_angle, 270);
    EXPECT_EQ(m_editor->RecordAt(0)->rotate_angle, 0);
    EXPECT_TRUE(GetAppData()->IsModified());
    Pump();
}

TEST_F(StoryboardTest, DeleteKeyRemovesTheSelectionWithoutAQuestion)
{
    AddPhotos(4);
    Select({1, 3});
    // The event is built by hand and sent to the list, as if the key had been pressed there.
    // ProcessEvent returns after the handlers have run, so the result can be checked without
    // pumping.
    wxListEvent key(wxEVT_LIST_KEY_DOWN, m_list->GetId());
    key.SetEventObject(m_list);
    key.m_code = WXK_DELETE;
    m_list->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(Names(), "ac");
    EXPECT_EQ(m_list->GetItemCount(), 2);
    EXPECT_TRUE(m_ui.CallsOf("MessageBox").empty());
    EXPECT_EQ(photostest::MainWindow()->GetStatusText(), "Total Images : 2");
}

TEST_F(StoryboardTest, TransitionMenuNamesTheEffectsAndSetsTheSelection)
{
    AddPhotos(3);
    GetAppData()->SetModified(0);
    COwnerDrawMenu* menu = m_editor->GetTransitionMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 68u);
    // Labels count from one while the stored effect counts from zero: position 52 reads "[53]",
    // and choosing command 60052 below stores 52.
    EXPECT_EQ(menu->FindItemByPosition(52)->GetItemLabel(), "[53] No Transition");
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel(), "[01] Random");
    Select({0, 2});
    wxCommandEvent choose(wxEVT_MENU, menu->WxIdOf(60052));
    choose.SetEventObject(m_editor);
    m_editor->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(m_editor->RecordAt(0)->transition_effect, 52);
    EXPECT_EQ(m_editor->RecordAt(1)->transition_effect, 0);
    EXPECT_EQ(m_editor->RecordAt(2)->transition_effect, 52);
    EXPECT_TRUE(GetAppData()->IsModified());
}

TEST_F(StoryboardTest, ShellMenuCommandsReachTheStoryboard)
{
    AddPhotos(3);
    CMarquillDialog* main = photostest::MainWindow();
    main->RunCommand(shellid::kSelectAll);
    EXPECT_EQ(m_editor->GetSelectedPhotoCount(), 3);
    // Puts the same question the toolkit asks when it updates its menus. Remove is enabled while
    // photos are selected; once they are gone, the same kind of question for Rotate must come back
    // disabled.
    wxUpdateUIEvent ask(wxids::ToWx(shellid::kRemoveSelectedPhotos));
    m_editor->GetEventHandler()->ProcessEvent(ask);
    EXPECT_TRUE(ask.GetEnabled());
    main->RunCommand(shellid::kRemoveSelectedPhotos);
    EXPECT_EQ(m_list->GetItemCount(), 0);
    wxUpdateUIEvent again(wxids::ToWx(shellid::kRotateClockwise));
    m_editor->GetEventHandler()->ProcessEvent(again);
    EXPECT_FALSE(again.GetEnabled());

    // Photos > Add Photos From Folder: the folder chosen in the main window's chooser.
    m_ui.fileAnswers = {m_folder};
    main->RunCommand(shellid::kAddPhotosFromFolder);
    EXPECT_EQ(Names(), "abc");
}

TEST_F(StoryboardTest, DraggedPhotosMoveBeforeTheTargetAndStaySelected)
{
    AddPhotos(5);
    GetAppData()->SetModified(0);
    // Selects a, b and d. Without them c and e remain; putting the three before row 4, which is e,
    // gives c, a, b, d, e, and they keep their order and their selection as rows 1 to 3.
    Select({0, 1, 3});
    m_editor->MoveSelectedPhotos(4);
    EXPECT_EQ(Names(), "cabde");
    EXPECT_EQ(m_list->GetSelectedItems(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_list->GetItemText(1), "a");
    EXPECT_TRUE(GetAppData()->IsModified());
    // A target of -1 means the end: a, b and d go behind c and e.
    m_editor->MoveSelectedPhotos(-1);
    EXPECT_EQ(Names(), "ceabd");
}

TEST_F(StoryboardTest, TransitionDropChangesOnlyTheCardUnderThePointer)
{
    AddPhotos(3);
    auto* transitions = new CTransitionListCtrl(photostest::MainWindow(), 1190, wxPoint(0, 0), wxSize(10, 10));
    // Ten rows are needed so that row 7 exists. The index of the selected row is the effect that
    // the drop must store.
    for (int i = 0; i < 10; ++i)
        transitions->AppendItem("effect");
    transitions->SelectItem(7);
    RegisterUIWindow("CTransitionListCtrl", transitions);
    m_list->SetClientSize(800, 400);
    const wxRect second = m_list->GetItemRect(1);
    // Two pixels below the bottom edge of the second cell, so the pointer is over no card.
    const wxPoint gap = m_list->ClientToScreen(wxPoint(second.x + 10, second.GetBottom() + 2));

    // The message carries the pointer in screen coordinates, x in the first parameter and y in the
    // second. It alone puts the editor into the transition drag.
    ViMessageEvent overGap(WM_TIMELINE_DRAG_OVER, static_cast<std::uintptr_t>(gap.x), gap.y);
    m_editor->GetEventHandler()->ProcessEvent(overGap);
    EXPECT_TRUE(m_editor->IsTransitionDrag());
    // A drop that misses returns -1 and changes no photo, but it still ends the drag.
    EXPECT_EQ(m_editor->DropTransitionAt(gap), -1);
    EXPECT_FALSE(m_editor->IsTransitionDrag());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_editor->RecordAt(i)->transition_effect, 0);

    const wxPoint onSecond = m_list->ClientToScreen(second.GetTopLeft() + wxPoint(100, 60));
    ViMessageEvent over(WM_TIMELINE_DRAG_OVER, static_cast<std::uintptr_t>(onSecond.x), onSecond.y);
    m_editor->GetEventHandler()->ProcessEvent(over);
    EXPECT_EQ(m_list->GetDropHighlight(), 1);
    // Frame 4 marks the card under the pointer during a transition drag. The drop then stores the
    // effect, selects the card and removes the highlight.
    EXPECT_EQ(m_editor->FrameOf(1), 4);
    EXPECT_EQ(m_editor->DropTransitionAt(onSecond), 1);
    EXPECT_EQ(m_editor->RecordAt(1)->transition_effect, 7);
    EXPECT_TRUE(m_list->IsSelected(1));
    EXPECT_EQ(m_list->GetDropHighlight(), -1);
    transitions->Destroy();
    Pump();
}

TEST_F(StoryboardTest, CardsShowThePhotosOwnOrTheAlbumsSecondsAndTheRightFrame)
{
    AddPhotos(2);
    GetAppData()->SetDurations(4, 6);
    // The first photo gets 5 seconds of its own; the second has none and so falls back on the
    // album's 6.
    m_editor->RecordAt(0)->show_duration = 5;
    m_editor->ApplyTransitionToAll(3, 0, 0);
    // Nothing is selected yet, so the call returns -1 and the effect 3 just given to all photos
    // stays. With one photo selected it returns 1 and leaves the other photo alone.
    EXPECT_EQ(m_editor->ApplyTransitionToSelected(1, 2, 2), -1);
    Select({0});
    EXPECT_EQ(m_editor->ApplyTransitionToSelected(9, 3, 5), 1);
    EXPECT_EQ(m_editor->RecordAt(0)->transition_effect, 9);
    EXPECT_EQ(m_editor->RecordAt(0)->transition_duration, 3);
    EXPECT_EQ(m_editor->RecordAt(1)->transition_effect, 3);
    // Frame 1 is a selected card, 0 a plain one and 2 a selected card whose picture is hit.
    EXPECT_EQ(m_editor->FrameOf(0), 1);
    EXPECT_EQ(m_editor->FrameOf(1), 0);
    m_list->m_pictureHit = true;
    EXPECT_EQ(m_editor->FrameOf(0), 2);
    m_list->m_pictureHit = false;

    // The show box of the second card is light grey with the album's 6 seconds in it.
    wxBitmap card(CDlgEditor::kCellWidth, CDlgEditor::kCardHeight);
    {
        // The device context must be gone before the bitmap is read, hence the inner block.
        wxMemoryDC dc(card);
        m_editor->RenderItemImage(dc, 1, wxRect(0, 0, CDlgEditor::kCellWidth, CDlgEditor::kCardHeight), 0);
    }
    const wxImage pixels = card.ConvertToImage();
    EXPECT_EQ(pixels.GetRed(191, 109), 240);
    bool dark = false;
    // The shape of the digit depends on the font, so the loop only asks whether some pixel in the
    // box is dark.
    for (int x = 190; x < 219; ++x)
        for (int y = 108; y < 122; ++y)
            dark = dark || pixels.GetRed(x, y) < 128;
    EXPECT_TRUE(dark) << "no duration text in the show box";
}

TEST_F(StoryboardTest, PropertiesFollowTheSelection)
{
    AddPhotos(3);
    auto* properties = dynamic_cast<CDialogPhotoProperties*>(LookupUIWindow("CDialogPhotoProperties"));
    ASSERT_NE(properties, nullptr);
    Select({1});
    EXPECT_EQ(properties->GetPhoto(), m_editor->RecordAt(1));
    EXPECT_TRUE(properties->GetTitleEdit()->IsEnabled());
    EXPECT_EQ(properties->GetTitleEdit()->GetValue(), "b");
    GetAppData()->SetModified(0);
    // The title is stored as the field changes, with no apply step, and 120 letters are cut to
    // 100. Links are cut at 255, as the last check shows.
    properties->GetTitleEdit()->SetValue(wxString(120, 'T'));
    EXPECT_EQ(m_editor->RecordAt(1)->title, std::string(100, 'T'));
    EXPECT_TRUE(GetAppData()->IsModified());

    // With two photos selected there is no single record to edit, so title and description are
    // locked. The link stays open because it can be applied to several photos at once.
    Select({0, 2});
    EXPECT_EQ(properties->GetPhoto(), nullptr);
    EXPECT_FALSE(properties->GetTitleEdit()->IsEnabled());
    EXPECT_FALSE(properties->GetDescriptionEdit()->IsEnabled());
    EXPECT_TRUE(properties->GetLinkEdit()->IsEnabled());
    properties->GetLinkEdit()->SetValue("https://example.org/");
    properties->OnApplyToSelected();
    EXPECT_EQ(m_editor->RecordAt(0)->link, "https://example.org/");
    EXPECT_NE(m_editor->RecordAt(1)->link, "https://example.org/");
    EXPECT_EQ(m_editor->RecordAt(2)->link, "https://example.org/");
    properties->GetLinkEdit()->SetValue(wxString(300, 'l'));
    properties->OnApplyToAll();
    EXPECT_EQ(m_editor->RecordAt(1)->link, std::string(255, 'l'));
}

// Keys typed on the keyboard, as the window system delivers them to the focused window.
TEST_F(StoryboardTest, CtrlASelectsAllPhotosOnlyWhileTheStoryboardHasTheFocus)
{
    AddPhotos(3);
    auto* properties = dynamic_cast<CDialogPhotoProperties*>(LookupUIWindow("CDialogPhotoProperties"));
    ASSERT_NE(properties, nullptr);
    CMarquillDialog* main = photostest::MainWindow();
    main->Raise();
    main->SetFocus();
    // The title field has to be on screen to take the focus, so its pane is brought up first; pane
    // 0 is restored at the end for the tests that follow.
    if (auto* step = dynamic_cast<CDialogStepPhoto*>(LookupUIWindow("CDialogStepPhoto")))
        step->SelectPane(2);
    Select({1});
    wxTextCtrl* title = properties->GetTitleEdit();
    ASSERT_TRUE(title->IsEnabled());
    title->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == title; }, 10000)) << "no keyboard focus";
    // Leaves no text selected, so a selection from 0 to the end can only come from Ctrl+A.
    title->SetInsertionPointEnd();

    wxUIActionSimulator keys;
    keys.Char('a', wxMOD_CONTROL);
    // The test expects the storyboard not to react, and there is no condition to wait for, so a
    // fixed time is given for a wrong reaction to show.
    Pump(200);
    EXPECT_EQ(m_editor->GetSelectedPhotoCount(), 1) << "the text field's Ctrl+A reached the storyboard";
    EXPECT_TRUE(title->IsEnabled());
    long from = -1, to = -1;
    title->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, title->GetLastPosition()) << "Ctrl+A selects the field's text";

    m_list->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == m_list; }, 10000));
    keys.Char('a', wxMOD_CONTROL);
    // Real keys arrive through the window system some time after the call, so the selection is
    // polled.
    EXPECT_TRUE(PumpUntil([&] { return m_editor->GetSelectedPhotoCount() == 3; }, 10000));
    if (auto* step = dynamic_cast<CDialogStepPhoto*>(LookupUIWindow("CDialogStepPhoto")))
        step->SelectPane(0);
}

TEST_F(StoryboardTest, RotatedPhotosAreDrawnTurnedFromTheSameThumbnail)
{
    AddPhotos(1); // 64 x 48, drawn at its own size in the middle of the 160 x 120 box
    m_list->Refresh();
    m_list->Update();
    ASSERT_TRUE(PumpUntil([&] { return GetThumbnailCache()->Lookup(m_folder + "a.jpg", 0, 0) != nullptr; }));
    auto render = [&] {
        wxBitmap card(CDlgEditor::kCellWidth, CDlgEditor::kCardHeight);
        {
            wxMemoryDC dc(card);
            m_editor->RenderItemImage(dc, 0, wxRect(0, 0, CDlgEditor::kCellWidth, CDlgEditor::kCardHeight), 0);
        }
        return card.ConvertToImage();
    };
    // JPEG changes the colour a little, so red and blue may each be up to 19 off from what
    // WriteJpeg put in.
    auto isPhoto = [](const wxImage& image, int x, int y) {
        return std::abs(image.GetRed(x, y) - 40) < 20 && std::abs(image.GetBlue(x, y) - 200) < 20;
    };
    const wxImage flat = render();
    // The picture reaches 32 pixels sideways and 24 up and down from its centre; turned, it is the
    // other way round. The first point lies where only the wide picture reaches and the second
    // where only the tall one does, so both answers must swap after the rotation.
    EXPECT_TRUE(isPhoto(flat, 112, 64));  // left part of the landscape picture
    EXPECT_FALSE(isPhoto(flat, 140, 36)); // above it
    Select({0});
    m_editor->RotateSelectedClockwise();
    const wxImage turned = render();
    EXPECT_FALSE(isPhoto(turned, 112, 64));
    EXPECT_TRUE(isPhoto(turned, 140, 36));
}

TEST_F(StoryboardTest, DragAboveTheListScrollsItUntilThePointerComesBack)
{
    AddPhotos(12);
    // A view this small cannot show twelve cards, so there is room to scroll. The -1 in the next
    // line leaves the horizontal position as it is, and the check on the start position makes sure
    // the list really moved down.
    m_list->SetClientSize(240, 160);
    m_list->Scroll(-1, 20);
    Pump();
    int x = 0, before = 0;
    m_list->GetViewStart(&x, &before);
    ASSERT_GT(before, 0);
    const int visible = m_list->HitTest(wxPoint(50, 50));
    ASSERT_GE(visible, 0);
    Select({visible});
    wxListEvent begin(wxEVT_LIST_BEGIN_DRAG, m_list->GetId());
    begin.SetEventObject(m_list);
    begin.m_itemIndex = visible;
    begin.m_pointDrag = wxPoint(50, 50);
    m_list->GetEventHandler()->ProcessEvent(begin);
    ASSERT_TRUE(m_editor->GetDragHelper()->IsDragging());

    // The editor handles the mouse during the drag, so a point 20 pixels above the list is
    // converted to the screen and then into the editor's own coordinates.
    const wxPoint above = m_editor->ScreenToClient(m_list->ClientToScreen(wxPoint(50, -20)));
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(above);
    m_editor->GetEventHandler()->ProcessEvent(move);
    EXPECT_TRUE(m_editor->IsAutoScrolling());
    // Direction 1 is upwards: the view start must become smaller while events are pumped.
    EXPECT_EQ(m_editor->GetScrollDirection(), 1);
    Pump(300);
    int after = 0;
    m_list->GetViewStart(&x, &after);
    EXPECT_LT(after, before);

    const wxPoint inside = m_editor->ScreenToClient(m_list->ClientToScreen(wxPoint(50, 50)));
    move.SetPosition(inside);
    m_editor->GetEventHandler()->ProcessEvent(move);
    EXPECT_FALSE(m_editor->IsAutoScrolling());

    // Released with Ctrl held: nothing moves.
    const std::string order = Names();
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(inside);
    up.SetControlDown(true);
    m_editor->GetEventHandler()->ProcessEvent(up);
    EXPECT_FALSE(m_editor->GetDragHelper()->IsDragging());
    EXPECT_EQ(Names(), order);
}

TEST_F(StoryboardTest, LanguageChangeRenamesTheTransitionMenuAndTheStatus)
{
    AddPhotos(2);
    // 57583 names the seventh entry of the context menu, 57528 the second transition and 102 the
    // status text, where %d takes the photo count. The single ampersand must come out doubled in
    // the label, or the menu would take it for a shortcut mark.
    std::ofstream(photostest::DataFolder() + "qxw_lang/lang_tst.ini")
        << "[General]\nLanguage=Testish\n[STRING]\n57583=Uebergang\n57528=Wischen & Co\n102=Bilder: %d\n";
    const std::string previous = GetLanguageIni();
    SetLanguageIni("lang_tst.ini");
    BroadcastLanguageChanged(photostest::MainWindow());
    // The texts are collected first and compared after the old language is back. The last check
    // then also proves that the menu follows the change in both directions.
    const wxString transition = m_editor->GetContextMenu()->FindItemByPosition(6)->GetItemLabel();
    const wxString wipe = m_editor->GetTransitionMenu()->FindItemByPosition(1)->GetItemLabel();
    const std::string status = photostest::MainWindow()->GetStatusText();
    SetLanguageIni(previous);
    BroadcastLanguageChanged(photostest::MainWindow());
    EXPECT_EQ(transition, "Uebergang");
    EXPECT_EQ(wipe, "[02] Wischen && Co");
    EXPECT_EQ(status, "Bilder: 2");
    EXPECT_EQ(m_editor->GetTransitionMenu()->FindItemByPosition(1)->GetItemLabel(), "[02] Wipe from top left corner");
}

// The commands with a desktop icon show it: the toolkit draws a bitmap only for an item that had
// it before it joined the menu.
TEST_F(StoryboardTest, ContextMenuCommandsShowTheirIcons)
{
    wxMenu* menu = m_editor->GetContextMenu();
    int withIcon = 0;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (!item->GetBitmap().IsOk())
            continue;
        ++withIcon;
        // The GTK image menu item is deprecated, and the check would otherwise raise a compiler
        // warning.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        EXPECT_TRUE(GTK_IS_IMAGE_MENU_ITEM(item->GetMenuItem())) << item->GetItemLabelText();
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
    // Without this count the loop would also pass if no entry had an icon.
    EXPECT_EQ(withIcon, 5);
}

TEST_F(StoryboardTest, DoubleClickOpensOneEditorOrTheFileDialogWhenEmpty)
{
    int dialogs = 0;
    // An empty answer is like a cancelled dialog: the opening is counted and no photo is added.
    CDlgEditor::SetPhotoFileChooser([&](wxWindow*, const std::string&) {
        ++dialogs;
        return std::vector<std::string>{};
    });
    m_list->SetClientSize(800, 400);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition(wxPoint(400, 200));
    m_list->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dialogs, 1);

    AddPhotos(2);
    Select({1});
    // The main window would open the editor; count the requests reaching it instead.
    int edits = 0;
    auto* main = photostest::MainWindow();
    // A handler bound later is called earlier, so this one sees the edit request before the main
    // window's own. Returning without Skip stops the request here, while other messages go on as
    // usual. The first parameter is the row of the photo, 1 here.
    auto counter = [&](ViMessageEvent& event) {
        if (event.GetMessage() == WM_EDIT_PHOTO) {
            ++edits;
            EXPECT_EQ(event.GetWParam(), 1u);
            return;
        }
        event.Skip();
    };
    main->Bind(wxEVT_VI_MESSAGE, counter);
    click.SetPosition(m_list->GetItemRect(1).GetTopLeft() + wxPoint(100, 60));
    m_list->GetEventHandler()->ProcessEvent(click);
    Pump();
    // Unbind finds a lambda by its address, so it needs the same object that was bound. It must
    // happen here because the counter refers to locals of this test.
    EXPECT_TRUE(main->Unbind(wxEVT_VI_MESSAGE, counter));
    CDlgEditor::SetPhotoFileChooser(nullptr);
    EXPECT_EQ(edits, 1);
    // Still 1: a double click on a card asks for the editor and does not open the file dialog.
    EXPECT_EQ(dialogs, 1);
}

TEST_F(StoryboardTest, AReloadFollowsTheProject)
{
    AddPhotos(2);
    Select({1});
    // The project list changes under the storyboard: nothing stale is drawn until the reload.
    GetAppData()->NewProject();
    // Row 1 belonged to the old project, so asking for its record must give null and not a pointer
    // to a record that is gone.
    EXPECT_EQ(m_editor->RecordAt(1), nullptr);
    // This message makes the editor rebuild the list from the new project, which is empty.
    ViMessageEvent loaded(WM_PROJECT_LOADED, 0, 0);
    m_editor->GetEventHandler()->ProcessEvent(loaded);
    EXPECT_EQ(m_list->GetItemCount(), 0);
}

} // namespace
