/*
 * Runs the theme step's panes, button strips and album previews in real windows and compares what
 * they show with the application data. A test puts windows under a TestFrame, sends the events a
 * user would cause, pumps the queue because strips post their commands, and then reads windows and
 * project. The application data is one object shared by the tests, so they set up a new project or
 * an empty music list first, and several put changed settings back at the end. Message boxes are
 * recorded by FakeUIServices, and modal dialogs are answered by timers, since ShowModal does not
 * return to the test until something closes the dialog.
 */
#include "WxTestEnvironment.h"

#include "app/core/AppData.h"
#include "project/ProjectFile.h"
#include "platform/wx/WxMessageTarget.h"
#include "support/EventWait.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"
#include "theme/ui/DialogStepTheme.h"
#include "theme/ui/DialogStepThemeContainer.h"
#include "theme/ui/DialogStepThemeNew.h"
#include "theme/ui/DialogStepThemeNewBkMusic.h"
#include "theme/ui/DialogStepThemeNewOper.h"
#include "theme/ui/DialogStepThemeNewPropertyPanel.h"
#include "theme/ui/MusicControlBar.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/PreviewControlBar.h"
#include "theme/ui/DialogStepThemeNewPresetPanel.h"
#include "theme/ui/DialogStepThemeNewRightPanel.h"
#include "theme/ui/DialogThemeMusic.h"
#include "theme/ui/DlgPreviewData.h"
#include "theme/ui/DialogThemeOption.h"
#include "theme/ui/DialogThemeTemplate.h"
#include "theme/ui/DlgSwitchThemeMode.h"
#include "platform/imaging/ImageObj.h"
#include "ui/controls/ColorPickerButton.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/controls/ThemeListBox.h"
#include "theme/ui/MusicControlBar.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/PresetListBox.h"
#include "theme/ui/ThemeStepWindows.h"
#include "theme/model/ThemeTemplateClassItem.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxIds.h"
#include "media/ui/DlgBurnDisc.h"
#include "media/ui/DlgImportAudioCD.h"
#include "app/core/UIDataManager.h"
#include "theme/model/ThemeTemplateManager.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/UIRegistry.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/splitter.h>
#include <wx/timer.h>
#include <wx/vlbox.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <thread>

namespace {

// A 16-bit mono 44.1 kHz WAV file lasting seconds.
std::string WriteWav(const std::string& folder, const std::string& name, int seconds)
{
    const std::string path = folder + "/" + name;
    std::ofstream out(path, std::ios::binary);
    // The integers are written as they lie in memory. WAV wants the low byte first, so the file is
    // right on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // 44100 samples of 2 bytes on one channel make 88200 bytes per second. The longest file here,
    // 3700 seconds, comes to 326,340,000 bytes and still fits the 32-bit size field.
    const std::uint32_t dataSize = 88200u * seconds;
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format block with
    // its header and 8 for the data header make 36, and then come the samples.
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    // The data block is built in memory as one string before it is written, which for the longest
    // file takes over 300 MB. The samples are all alike, because the tests depend on the length
    // and not on the sound.
    out << std::string(dataSize, '\x10');
    return path;
}

} // namespace

// Follows the list through adding, saving, deleting and loading. AddMusicFile returns the position
// of the new row, and the list control, the selection and the project's list are compared after
// each stage.
TEST(ThemeMusicPanel, ChecksFilesAndKeepsTheSelectionOnDelete)
{
    FakeUIServices ui;
    TestFrame frame;
    GetAppData()->SetMusicList({});
    auto* panel = new CDialogStepThemeNewBkMusic(frame.get());
    const std::string folder = MakeScratchFolder("theme_ui_music");
    // Six seconds are accepted below while five are refused with a message, so these two files
    // enclose the shortest length the panel takes.
    const std::string first = WriteWav(folder, "first.wav", 6);
    const std::string second = WriteWav(folder, "second.wav", 3700);
    const std::string shortOne = WriteWav(folder, "short.wav", 5);

    // A missing file is passed over without a message. The result is 0, as it is for a first row,
    // so the number alone does not tell whether something was added; the row count further down
    // does.
    EXPECT_EQ(panel->AddMusicFile(folder + "/missing.mp3"), 0);
    EXPECT_TRUE(ui.CallsOf("MessageBox").empty());
    panel->AddMusicFile(shortOne);
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 1u);
    EXPECT_NE(ui.CallsOf("MessageBox")[0].text.find("short.wav"), std::string::npos);

    EXPECT_EQ(panel->AddMusicFile(first), 0);
    EXPECT_EQ(panel->AddMusicFile(second), 1);
    EXPECT_EQ(panel->AddMusicFile(first), 2); // the same file may be listed twice
    wxListCtrl* list = panel->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(1, 0), "second.wav");
    // 3700 seconds are 3600 + 60 + 40, so hours, minutes and seconds each have to be right.
    EXPECT_EQ(list->GetItemText(1, 1), "01:01:40");
    EXPECT_EQ(list->GetItemText(1, 2), wxString::FromUTF8(folder + "/"));

    panel->SaveMusicList();
    EXPECT_EQ(*GetAppData()->GetMusicList(), (std::vector<std::string>{first, second, first}));

    // Deleting the last item selects the new last one; deleting the only one leaves none.
    list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    panel->DeleteSelected();
    EXPECT_EQ(panel->GetSelection(), 1);
    panel->DeleteSelected();
    EXPECT_EQ(panel->GetSelection(), 0);
    panel->DeleteSelected();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(panel->GetSelection(), -1);
    // With nothing selected this asks for a selection in a message box, the second one after the
    // box for short.wav.
    panel->DeleteSelected();
    EXPECT_EQ(ui.CallsOf("MessageBox").size(), 2u); // "select a music file" without a selection

    // A file that disappeared since the project was saved drops out at the next load.
    GetAppData()->SetMusicList({first, folder + "/gone.wav"});
    panel->LoadMusicList();
    EXPECT_EQ(panel->GetPaths(), (std::vector<std::string>{first}));

    // A track ripped from a CD arrives with its path.
    ViMessageEvent ripped(WM_USER + 9429, 0, 0, second);
    // ProcessEvent runs the handler before it returns, so the new row can be checked without
    // pumping the queue.
    panel->GetEventHandler()->ProcessEvent(ripped);
    EXPECT_EQ(panel->GetPaths(), (std::vector<std::string>{first, second}));
    GetAppData()->SetMusicList({});
}

// Presses and releases the mouse over a strip button; the strip posts its command.
static void ClickStripButton(CImageButtonStrip* strip, int index)
{
    // Aims at the middle of the button as the strip's own record places it. PumpEvents at the end
    // is what carries the command out. If the command opens a modal dialog, that call returns
    // after the dialog has closed, so a timer to answer it must be running beforehand.
    const ImageButtonRecord& button = strip->GetButton(index);
    const int x = button.x + button.width / 2;
    const int y = button.y + button.height / 2;
    SendMouse(strip, wxEVT_LEFT_DOWN, x, y, true);
    SendMouse(strip, wxEVT_LEFT_UP, x, y);
    PumpEvents();
}

namespace {

// Answers every "Switch Theme Mode" tip that opens with OK or Cancel and counts them.
class SwitchTipAnswerer : public wxTimer {
public:
    // Ticks every 20 ms. The modal loop of the tip delivers timer events too, and that is how
    // Notify gets to run while the test itself waits inside the click.
    explicit SwitchTipAnswerer(int answer) : m_answer(answer) { Start(20); }
    void Notify() override
    {
        // The check for IsModal passes over a tip that is not open yet or has already been
        // answered, so one tip is not counted twice.
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* tip = dynamic_cast<CDlgSwitchThemeMode*>(window); tip && tip->IsModal()) {
                ++shown;
                // Set before the answer is given, because afterwards the dialog no longer looks at
                // the box.
                tip->GetDontShowCheck()->SetValue(tickDontShow);
                if (m_answer == wxID_OK) {
                    // OK is sent as a button event, so that the dialog's own handler runs. Cancel
                    // ends the modal loop directly with its result.
                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                    tip->GetEventHandler()->ProcessEvent(ok);
                } else {
                    tip->EndModal(wxID_CANCEL);
                }
            }
    }
    int shown = 0;
    // To be set before the click that opens the tip.
    bool tickDontShow = false;

private:
    int m_answer;
};

} // namespace

// Switches between the basic step and the template step, first cancelled and then confirmed. After
// that the durations, the colour and the music list make the round trip twice. The strip button of
// the step on show is the disabled one.
TEST(ThemeContainer, StripButtonsShowTheBasicAndTheTemplateStepAndKeepTheAlbumSettings)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    ASSERT_EQ(data->GetThemeMode(), 1) << "a new project starts with the templates";
    const std::string song = WriteWav(MakeScratchFolder("theme_ui_modes"), "song.wav", 7);
    data->SetMusicList({song});
    TestFrame frame(1000, 700);
    auto* container = new CDialogStepThemeContainer(frame.get());
    container->SetSize(frame->GetClientSize());
    PumpEvents();
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    CImageButtonStrip* strip = container->GetFamilyStrip();

    EXPECT_TRUE(container->GetTemplateStep()->IsShown());
    EXPECT_FALSE(container->GetBasicStep()->IsShown());
    EXPECT_TRUE(strip->GetButton(0).enabled);
    EXPECT_FALSE(strip->GetButton(1).enabled);
    // Both shipped template classes are offered.
    ASSERT_EQ(manager->GetClassCount(), 2) << "shipped templates missing";
    auto* presets = dynamic_cast<CDialogStepThemeNewPresetPanel*>(LookupUIWindow("CDialogStepThemeNewPresetPanel"));
    ASSERT_TRUE(presets);
    EXPECT_EQ(presets->GetCombo()->GetCount(), 2u);
    ASSERT_TRUE(manager->GetCurrentClassItem());
    EXPECT_EQ(data->GetThemeXmlFile(), manager->GetCurrentClassItem()->GetFileName());

    // Cancel in the tip: no switch, nothing changed.
    data->m_settings.bDonotShowSwitchThemeTip = 0;
    CThemeTemplateClassItem* shownTemplate = manager->GetCurrentClassItem();
    {
        // The block ends the timer before the next one starts. Two of them running with different
        // answers would compete for the same tip.
        SwitchTipAnswerer cancel(wxID_CANCEL);
        // The box is ticked and the tip is then cancelled. The setting must remain 0 below, so a
        // cancelled tip does not silence the later ones.
        cancel.tickDontShow = true;
        ClickStripButton(strip, 0);
        EXPECT_EQ(cancel.shown, 1);
    }
    EXPECT_EQ(data->GetThemeMode(), 1);
    EXPECT_TRUE(container->GetTemplateStep()->IsShown());
    EXPECT_FALSE(container->GetBasicStep()->IsShown());
    EXPECT_TRUE(strip->GetButton(0).enabled);
    EXPECT_FALSE(strip->GetButton(1).enabled);
    EXPECT_EQ(data->m_settings.bDonotShowSwitchThemeTip, 0);
    EXPECT_EQ(manager->GetCurrentClassItem(), shownTemplate);

    // OK: the basic step, theme mode 0, its own button disabled.
    {
        SwitchTipAnswerer ok(wxID_OK);
        ClickStripButton(strip, 0);
        EXPECT_EQ(ok.shown, 1);
    }
    EXPECT_EQ(data->GetThemeMode(), 0);
    EXPECT_TRUE(container->GetBasicStep()->IsShown());
    EXPECT_FALSE(container->GetTemplateStep()->IsShown());
    EXPECT_FALSE(strip->GetButton(0).enabled);
    EXPECT_TRUE(strip->GetButton(1).enabled);
    auto* basicMusic = LookupThemeWindow<CDialogThemeMusic>("CDialogThemeMusic");
    ASSERT_TRUE(basicMusic);
    // The music list entered before the windows existed has to be in the basic pane too, as both
    // steps show the project's one list.
    EXPECT_EQ(basicMusic->GetPaths(), std::vector<std::string>{song});

    // Durations of 2 and 2 seconds and a colour chosen in the basic step survive the way to the
    // templates and back, even after the editor is rebuilt from the template.
    auto* options = LookupThemeWindow<CDialogThemeOption>("CDialogThemeOption");
    ASSERT_TRUE(options);
    auto* transitionChoice = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1042, options));
    auto* showChoice = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1043, options));
    auto* colour = dynamic_cast<CColorPickerButton*>(wxWindow::FindWindowById(1033, options));
    ASSERT_TRUE(transitionChoice && showChoice && colour);
    // The lists begin at one second, so index 1 is two seconds.
    transitionChoice->SetSelection(1);
    showChoice->SetSelection(1);
    colour->SetColor(0x00336699);
    options->SaveOptions();
    // With this setting on, the switch opens no tip, so the clicks below need no timer to answer
    // them.
    data->m_settings.bDonotShowSwitchThemeTip = 1;
    // The second round starts from what the first one left, so a value that was changed on the way
    // is noticed as well.
    for (int round = 0; round < 2; ++round) {
        ClickStripButton(strip, 1);
        ASSERT_EQ(data->GetThemeMode(), 1);
        EXPECT_TRUE(container->GetTemplateStep()->IsShown());
        EXPECT_FALSE(container->GetBasicStep()->IsShown());
        EXPECT_TRUE(strip->GetButton(0).enabled);
        EXPECT_FALSE(strip->GetButton(1).enabled);
        // The editor is made again from the template's items. If the chosen durations had reached
        // its rows but not the items, the template's own would come back here and replace them in
        // the project.
        if (auto* properties = LookupThemeWindow<CDialogStepThemeNewPropertyPanel>("CDialogStepThemeNewPropertyPanel"))
            properties->RebuildEditor();
        ClickStripButton(strip, 0);
        ASSERT_EQ(data->GetThemeMode(), 0);
        int transition = 0, show = 0;
        data->GetDurations(transition, show);
        EXPECT_EQ(transition, 2) << "round " << round;
        EXPECT_EQ(show, 2) << "round " << round;
        EXPECT_EQ(data->GetBackgroundColor(), 0x00336699u);
        EXPECT_EQ(transitionChoice->GetSelection(), 1);
        EXPECT_EQ(showChoice->GetSelection(), 1);
        EXPECT_EQ(*data->GetMusicList(), std::vector<std::string>{song});
    }

    // The operations panel stays between 80 and 380 pixels wide.
    ClickStripButton(strip, 1);
    for (const auto& [asked, kept] : {std::pair{20, 80}, std::pair{200, 200}, std::pair{600, 380}}) {
        // The handler corrects the position inside the event, and that is what the check reads: 20
        // becomes 80, 200 stays and 600 becomes 380.
        wxSplitterEvent drag(wxEVT_SPLITTER_SASH_POS_CHANGING, container->GetTemplateStep()->GetSplitter());
        drag.SetSashPosition(asked);
        container->GetTemplateStep()->GetSplitter()->GetEventHandler()->ProcessEvent(drag);
        EXPECT_EQ(drag.GetSashPosition(), kept);
    }
    // The application data outlives this test, so the song and the durations are put back for the
    // others.
    data->SetMusicList({});
    data->SetDurations(2, 2);
}

TEST(ThemeContainer, OperationsPanelStartsAtItsContentsWidthAndKeepsTheWidthDraggedTo)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    // A width of 0 stands for no choice yet, which makes the container work the width out from the
    // panel's contents.
    data->m_settings.SplitThemeOper = 0;
    {
        // The first container lives in its own block, so that the stored setting is the one way
        // for the width to reach the second.
        TestFrame frame(1000, 700);
        auto* container = new CDialogStepThemeContainer(frame.get());
        container->SetSize(frame->GetClientSize());
        PumpEvents();
        wxSplitterWindow* splitter = container->GetTemplateStep()->GetSplitter();
        CDialogStepThemeNewOper* oper = container->GetTemplateStep()->GetOper();
        // Before any choice: what the panel's controls ask for, within 80..380; the category
        // combo and a whole template card fit.
        EXPECT_EQ(splitter->GetSashPosition(), std::clamp(oper->GetBestSize().x, 80, 380));
        CDialogStepThemeNewPresetPanel* presets = oper->GetPresetPanel();
        EXPECT_GE(oper->GetSize().x, presets->GetCombo()->GetBestSize().x);
        EXPECT_GE(presets->GetList()->GetClientSize().x, 196);

        // The width dragged to is kept as the setting the next start begins with.
        wxSplitterEvent dragged(wxEVT_SPLITTER_SASH_POS_CHANGED, splitter);
        // This is the event at the end of a drag. The one sent while dragging limits the position,
        // and this one stores it.
        dragged.SetSashPosition(250);
        splitter->GetEventHandler()->ProcessEvent(dragged);
        EXPECT_EQ(data->m_settings.SplitThemeOper, 250u);
    }
    // Works off what the closing frame left in the queue before a second container of the same
    // kind is made.
    PumpEvents();
    TestFrame frame(1000, 700);
    auto* again = new CDialogStepThemeContainer(frame.get());
    again->SetSize(frame->GetClientSize());
    PumpEvents();
    EXPECT_EQ(again->GetTemplateStep()->GetSplitter()->GetSashPosition(), 250);
    // Back to 0, so that other tests start with the computed width.
    data->m_settings.SplitThemeOper = 0;
}

// Compares each strip with a table of bitmap size and first tip, then follows the commands that
// swap panels and steps.
TEST(ThemeStrips, ShowTheirBitmapsAndTipsAndCarryOutTheirCommands)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    data->SetThemeMode(1);
    TestFrame frame(1000, 700);
    auto* container = new CDialogStepThemeContainer(frame.get());
    container->SetSize(frame->GetClientSize());
    PumpEvents();
    CDialogStepThemeNewOper* oper = container->GetTemplateStep()->GetOper();
    ASSERT_TRUE(oper);
    auto* previewBar =
        dynamic_cast<CPreviewControlBar*>(wxWindow::FindWindowById(CPreviewControlBar::kDialogId, container));
    auto* musicBar = dynamic_cast<CMusicControlBar*>(wxWindow::FindWindowById(CMusicControlBar::kDialogId, container));
    ASSERT_TRUE(previewBar);
    ASSERT_TRUE(musicBar);

    // Each strip's bitmaps are loaded at the size of its buttons, with the tooltips of the table.
    const struct {
        CImageButtonStrip* strip;
        wxSize size;
        const char* firstTip;
    } strips[] = {
        {container->GetFamilyStrip(), wxSize(339, 40), "Basic Theme [ Photos embedded into Flash ]"},
        {previewBar->GetStrip(0), wxSize(82, 27), "Rebuild all and play: Resize image files, create thumbnail etc."},
        {previewBar->GetStrip(1), wxSize(84, 27), "Build and play: Apply configuration and play"},
        {previewBar->GetStrip(2), wxSize(82, 27), "Stop preview"},
        {oper->GetPresetPanel()->GetStrip(), wxSize(182, 27), "Customize properties"},
        {oper->GetPropertyPanel()->GetStrip(), wxSize(246, 27), "Goto preset panel"},
        {musicBar->GetStrip(), wxSize(235, 27), "Add backgroud music"},
    };
    // One loop serves all the strips. The first tip is added to the message, so that a failure
    // names the strip concerned.
    for (const auto& s : strips) {
        ASSERT_TRUE(s.strip);
        EXPECT_EQ(s.strip->GetNormalBitmapSize(), s.size) << s.firstTip;
        EXPECT_EQ(s.strip->GetButtonToolTip(0), s.firstTip);
    }
    // Tips are compared letter by letter with the program's own table, so a tip changed there has
    // to be changed here as well.
    EXPECT_EQ(container->GetFamilyStrip()->GetButtonToolTip(1), "Advanced Theme [ XML driven, external photos ]");
    EXPECT_EQ(musicBar->GetStrip()->GetButtonToolTip(2), "Get music from Aduio CD");

    // Customize shows the property panel, Goto Preset Panel the presets again.
    ClickStripButton(oper->GetPresetPanel()->GetStrip(), 0);
    // The two panels take turns in the same place, so both are checked after each click: one shown
    // and the other hidden.
    EXPECT_TRUE(oper->GetPropertyPanel()->IsShown());
    EXPECT_FALSE(oper->GetPresetPanel()->IsShown());
    ClickStripButton(oper->GetPropertyPanel()->GetStrip(), 0);
    EXPECT_TRUE(oper->GetPresetPanel()->IsShown());
    EXPECT_FALSE(oper->GetPropertyPanel()->IsShown());

    // Delete is offered only with a music file selected.
    EXPECT_FALSE(musicBar->GetStrip()->GetButton(1).enabled);

    // The basic theme button shows the basic step and becomes the chosen (disabled) one.
    data->m_settings.bDonotShowSwitchThemeTip = 1;
    // The setting above keeps the tip from opening, so the click returns without anyone having to
    // answer a dialog.
    ClickStripButton(container->GetFamilyStrip(), 0);
    EXPECT_EQ(data->GetThemeMode(), 0);
    EXPECT_TRUE(container->GetBasicStep()->IsShown());
    EXPECT_EQ(container->GetFamilyStrip()->GetButton(0).enabled, 0);
    EXPECT_EQ(container->GetFamilyStrip()->GetButton(1).enabled, 1);
}

namespace {

// True when every class in the combo and every template in the list is one the manager owns.
bool PresetPanelShowsOnlyLiveTemplates(CDialogStepThemeNewPresetPanel* presets)
{
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    // Compares addresses and never looks through the pointer it is given, because that one may
    // belong to a template already freed. The known side of the comparison comes from the manager.
    auto owned = [manager](const void* pointer, bool classes) {
        for (int c = 0; c < manager->GetClassCount(); ++c) {
            CThemeTemplateClass* templateClass = manager->GetClass(c);
            if (classes && pointer == templateClass)
                return true;
            // When classes are wanted, the loop condition is false at once and the items are
            // skipped.
            for (int i = 0; !classes && i < templateClass->GetItemCount(); ++i)
                if (pointer == templateClass->GetItem(i))
                    return true;
        }
        return false;
    };
    for (unsigned i = 0; i < presets->GetCombo()->GetCount(); ++i)
        if (!owned(presets->GetCombo()->GetClientData(i), true))
            return false;
    for (size_t i = 0; i < presets->GetList()->GetItemCount(); ++i)
        if (!owned(presets->GetList()->GetItem(static_cast<int>(i)), false))
            return false;
    // An empty combo and an empty list also end up here, so callers that need entries have to
    // check the counts themselves.
    return true;
}

} // namespace

// Reading a project can bring in another template class and replace the items that the preset
// panel still shows. The test opens such a project with the panel on screen and checks its
// pointers twice: right after reading, and again after the loaded message.
TEST(ThemeContainer, OpeningAProjectOfTheOtherClassWhileTheStepIsShownKeepsNoFreedTemplates)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    // No photos: nothing starts a preview on the way.
    const std::string folder = MakeScratchFolder("theme_ui_other_family");
    data->SetThemeMode(1);
    TestFrame frame(1000, 700);
    auto* container = new CDialogStepThemeContainer(frame.get());
    container->SetSize(frame->GetClientSize());
    PumpEvents();
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    auto* presets = dynamic_cast<CDialogStepThemeNewPresetPanel*>(LookupUIWindow("CDialogStepThemeNewPresetPanel"));
    ASSERT_TRUE(presets);
    ASSERT_EQ(presets->GetCombo()->GetCount(), 2u);

    // A project saved with a template of the second class...
    presets->GetCombo()->SetSelection(1);
    // SetSelection on a choice sends no event, so the handler that a user's choice would start is
    // called directly.
    presets->OnCategoryChanged();
    PumpEvents();
    CThemeTemplateClassItem* saved = manager->GetCurrentClassItem();
    ASSERT_TRUE(saved);
    ASSERT_EQ(manager->GetCurrentClass(), manager->GetClass(1));
    // Copied as text, because the item behind the pointer may be gone once the project has been
    // read.
    const std::string savedPath = saved->GetFullPath();
    CProjectFile project(*data, *manager);
    ASSERT_EQ(project.WriteProjectFile(folder + "/old_family.vqx"), 1);

    // ...opened while the first class's templates are on screen.
    presets->GetCombo()->SetSelection(0);
    presets->OnCategoryChanged();
    PumpEvents();
    ASSERT_EQ(manager->GetCurrentClass(), manager->GetClass(0));
    ASSERT_GT(presets->GetList()->GetItemCount(), 0u);
    ASSERT_EQ(project.ReadProjectFile(folder + "/old_family.vqx"), 1);
    ASSERT_EQ(manager->GetCurrentClass(), manager->GetClass(1)) << "the project's template chose its class";

    // Until the loaded message arrives the windows are drawn and clicked with what they hold.
    EXPECT_TRUE(PresetPanelShowsOnlyLiveTemplates(presets));
    // Refresh followed by Update paints at once instead of waiting in the queue. A pointer to a
    // freed template would therefore be used here, before the loaded message can renew the list.
    presets->GetList()->Refresh();
    presets->GetList()->Update();
    if (auto* editor = LookupUIWindow("CThemeTemplateManagerUIWnd")) {
        editor->Refresh();
        editor->Update();
    }

    SendViMessage(container, WM_PROJECT_LOADED);
    PumpEvents();
    EXPECT_TRUE(PresetPanelShowsOnlyLiveTemplates(presets));
    ASSERT_TRUE(manager->GetCurrentClassItem());
    // Compared by path, as the item is a new object even though it is the same template.
    EXPECT_EQ(manager->GetCurrentClassItem()->GetFullPath(), savedPath);
    EXPECT_EQ(presets->GetShownClass(), manager->GetCurrentClass());
    // The selected card must hold the new object itself, not one that merely looks the same.
    EXPECT_EQ(presets->GetList()->GetItem(presets->GetList()->GetSelection()), manager->GetCurrentClassItem());
}

namespace {

// Closes every import dialog that opens and counts them.
class ImportDialogCloser : public wxTimer {
public:
    // The dialog's modal loop delivers the ticks, so this has to exist before the dialog opens;
    // ShowModal would otherwise not return.
    ImportDialogCloser() { Start(20); }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDlgImportAudioCD*>(window); dialog && dialog->IsModal()) {
                // Counted once for each dialog: after its close button has been handled it is no
                // longer modal, and the next tick passes it by.
                ++opened;
                wxCommandEvent close(wxEVT_BUTTON, CDlgImportAudioCD::kClose);
                close.SetEventObject(dialog);
                dialog->GetEventHandler()->ProcessEvent(close);
            }
    }
    int opened = 0;
};

// Hands the button event straight to the button's handler without the mouse. Such an event would
// reach a disabled button as well, so the enabled state is checked here first. A failed assertion
// leaves this function and not the test.
void Click(wxWindow* parent, int id)
{
    wxWindow* button = parent->FindWindow(id);
    ASSERT_TRUE(button) << id;
    ASSERT_TRUE(button->IsEnabled()) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

} // namespace

// Goes through each way to the import dialog and compares a running total: two menu commands give
// 1 and 2, the basic pane's button 3 and the bar's button 4.
TEST(ThemeMusicPanes, EveryGetMusicFromCdOpensTheImportDialog)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    data->SetThemeMode(1);
    TestFrame frame(1000, 700);
    auto* container = new CDialogStepThemeContainer(frame.get());
    container->SetSize(frame->GetClientSize());
    auto* burn = new CDlgBurnDisc(frame.get());
    // Registered by hand under the name by which it is looked up. The last part of the test takes
    // it out again to show that nothing opens without it.
    RegisterUIWindow("CDlgBurnDisc", burn);
    PumpEvents();
    auto* basic = LookupThemeWindow<CDialogThemeMusic>("CDialogThemeMusic");
    auto* advanced = LookupThemeWindow<CDialogStepThemeNewBkMusic>("CDialogStepThemeNewBkMusic");
    ASSERT_TRUE(basic && advanced);

    ImportDialogCloser closer;
    int expected = 0;
    // The menu command, in either theme mode: it goes to the music list on show.
    for (int mode : {1, 0}) {
        data->SetThemeMode(mode);
        wxCommandEvent menu(wxEVT_MENU, wxids::ToWx(32814));
        menu.SetEventObject(basic);
        // The dialog is modal, so this call returns after the closer has shut it, and the count is
        // up to date on the next line.
        basic->GetEventHandler()->ProcessEvent(menu);
        EXPECT_EQ(closer.opened, ++expected) << "menu, theme mode " << mode;
    }
    // The basic pane's button and the template panel's bar button (its strip's command 2).
    Click(basic, 1150);
    EXPECT_EQ(closer.opened, ++expected) << "basic pane button";
    wxWindow* bar = advanced->FindWindow(CMusicControlBar::kDialogId);
    ASSERT_TRUE(bar);
    SendViMessage(bar, WM_THEME_MUSIC_STRIP, 2);
    EXPECT_EQ(closer.opened, ++expected) << "template panel button";
    // Stopped, so that the second closer does the counting alone.
    closer.Stop();

    // Without the burn page nothing opens.
    GetUIDataManager()->UnregisterWindow("CDlgBurnDisc");
    // Starts again from 0. It also keeps the test from hanging if a dialog should open after all.
    ImportDialogCloser none;
    basic->GetMusicFromCD();
    PumpEvents();
    EXPECT_EQ(none.opened, 0);
    none.Stop();
    data->SetThemeMode(1);
}

// Builds an album from two photos, stops it, builds it again and then tries the automatic preview.
// The images flag links the stages: 1 asks for the photos to be rendered, and a completed build
// sets it to 0.
TEST(ThemePreview, BuildsIntoTheTemporaryFolderAndPlays)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const std::string folder = MakeScratchFolder("theme_ui_preview");
    data->SetTempFolder(folder + "/temp/");
    data->SetThemeMode(1);
    data->SetMusicList({});
    for (int i = 0; i < 2; ++i) {
        wxImage image(320, 240);
        // The red part is 40 times the index, so the two photos have different colours.
        image.SetRGB(wxRect(0, 0, 320, 240), 40 * i, 120, 200);
        const std::string path = folder + "/photo" + std::to_string(i) + ".jpg";
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_JPEG));
        data->AddPhoto(data->CreatePhotoNode(path));
    }
    TestFrame frame(1000, 700);
    auto* container = new CDialogStepThemeContainer(frame.get());
    container->SetSize(frame->GetClientSize());
    PumpEvents();
    auto* preview = dynamic_cast<CDialogStepThemeNewRightPanel*>(LookupUIWindow("CDialogStepThemeNewRightPanel"));
    ASSERT_TRUE(preview);
    CDialogStepThemeNew* step = container->GetTemplateStep();
    // Set by hand to force rendering in the first build, so that the 0 found afterwards must come
    // from that build.
    step->SetImagesFlag(1);

    ASSERT_EQ(data->GetPhotoCount(), 2);
    preview->PreparePreview(false);
    const std::string movie = GetThemeTemplateManager()->GetPreviewSwfPath();
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(movie))) << movie;
    EXPECT_TRUE(wxDirExists(wxString::FromUTF8(folder + "/temp"))) << "the preview goes to the temporary folder";
    EXPECT_EQ(step->GetImagesFlag(), 0) << "a completed build clears the flag";
    // Whether a movie can be loaded depends on a player being available. Comparing with that
    // answer lets the test hold on machines with and without one.
    EXPECT_EQ(preview->HasMovie(), CDialogStepThemeNewRightPanel::HasPlayerControl());

    // Stop removes the movie; Refresh with nothing changed builds again without rendering, in
    // the player already made.
    CShockwaveFlash* player = preview->GetPlayer();
    // Stopping takes the movie away but not the player, whose pointer is compared after the next
    // build.
    preview->StopPreview();
    EXPECT_FALSE(preview->HasMovie());
    preview->PreparePreview(false);
    EXPECT_EQ(step->GetImagesFlag(), 0);
    EXPECT_EQ(preview->HasMovie(), CDialogStepThemeNewRightPanel::HasPlayerControl());
    EXPECT_EQ(preview->GetPlayer(), player);
    preview->StopPreview();

    // The automatic preview runs once; again only after the step was shown without photos.
    step->OnAutoPreview();
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(movie)));
    EXPECT_EQ(preview->HasMovie(), CDialogStepThemeNewRightPanel::HasPlayerControl());
    preview->StopPreview();
    // The movie was stopped just before. If it stays away, the automatic preview has not run a
    // second time.
    step->OnAutoPreview();
    EXPECT_FALSE(preview->HasMovie());
    ASSERT_EQ(data->NewProject(), 1);
    // The new project has no photos, so this call starts nothing.
    step->OnAutoPreview();
    EXPECT_FALSE(preview->HasMovie());
}

// An album without photos must still produce a movie file, both with a full rebuild and with a
// plain refresh.
TEST(ThemePreview, PlayAndRefreshWithoutPhotosShowTheTemplate)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const std::string folder = MakeScratchFolder("theme_ui_preview_empty");
    data->SetTempFolder(folder + "/temp/");
    data->SetThemeMode(1);
    data->SetMusicList({});
    TestFrame frame(1000, 700);
    auto* container = new CDialogStepThemeContainer(frame.get());
    container->SetSize(frame->GetClientSize());
    PumpEvents();
    auto* preview = dynamic_cast<CDialogStepThemeNewRightPanel*>(LookupUIWindow("CDialogStepThemeNewRightPanel"));
    ASSERT_TRUE(preview);
    ASSERT_EQ(data->GetPhotoCount(), 0);
    const std::string movie = GetThemeTemplateManager()->GetPreviewSwfPath();
    for (bool rebuild : {true, false}) {
        // Both passes write to the same path. Deleting the file first makes sure that the one
        // found afterwards comes from this pass; that there may be nothing to delete does not
        // matter.
        std::remove(movie.c_str());
        preview->PreparePreview(rebuild);
        EXPECT_TRUE(wxFileExists(wxString::FromUTF8(movie))) << movie;
        EXPECT_EQ(container->GetTemplateStep()->GetImagesFlag(), 0);
        EXPECT_EQ(preview->HasMovie(), CDialogStepThemeNewRightPanel::HasPlayerControl());
        preview->StopPreview();
    }
}

// Stores the basic step's options twice with the same colour and looks at each photo's redraw
// mark, then handles durations that the two lists do not offer.
TEST(ThemeOptions, BackgroundColourReachesEveryPhotoAndDurationsOutsideTheLists)
{
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const std::string folder = MakeScratchFolder("theme_ui_options");
    for (int i = 0; i < 2; ++i) {
        wxImage image(64, 48);
        const std::string path = folder + "/p" + std::to_string(i) + ".jpg";
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_JPEG));
        data->AddPhoto(data->CreatePhotoNode(path));
    }
    // Black to begin with, so that the colour picked below is a change.
    data->SetBackgroundColor(0x000000);
    data->SetDurations(12, 20);
    TestFrame frame;
    auto* options = new CDialogThemeOption(frame.get());
    options->LoadOptions();
    auto* colour = dynamic_cast<CColorPickerButton*>(wxWindow::FindWindowById(1033, options));
    ASSERT_TRUE(colour);
    colour->SetColor(0x00336699);

    // Fetches the node anew on each call. It stays null if the lookup sets nothing, and the loop
    // below checks for that before using it.
    auto photo = [&](int i) {
        _PHOTO_LIST_NODE* node = nullptr;
        data->GetImageObj()->GetNodeData(i, node);
        return node;
    };
    options->SaveOptions();
    EXPECT_EQ(data->GetBackgroundColor(), 0x00336699u);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(photo(i));
        EXPECT_EQ(photo(i)->background_color, 0x00336699u);
        EXPECT_EQ(photo(i)->needs_redraw, 1);
    }
    // The mark tells of the latest save: it was 1 after the colour changed, and a second save with
    // the same colour brings it back to 0.
    options->SaveOptions();
    EXPECT_EQ(photo(0)->needs_redraw, 0) << "the same colour again renders nothing again";

    // A transition of 12 seconds and a show of 20 lie beyond the lists (1..10, 1..15): they are
    // shown as extra entries and kept when the pane stores its values.
    auto* transitionChoice = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1042, options));
    auto* showChoice = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1043, options));
    ASSERT_TRUE(transitionChoice && showChoice);
    EXPECT_EQ(transitionChoice->GetStringSelection(), "12 seconds");
    EXPECT_EQ(showChoice->GetStringSelection(), "20 seconds");
    // Values that no duration can have, so an output left unset would be noticed.
    int transition = -1, show = -1;
    data->GetDurations(transition, show);
    EXPECT_EQ(transition, 12);
    EXPECT_EQ(show, 20);
    // Choosing a listed entry replaces the value; the extra entry goes with the next load.
    showChoice->SetSelection(4);
    // The list starts at one second, so index 4 is five seconds.
    options->SaveOptions();
    data->GetDurations(transition, show);
    EXPECT_EQ(show, 5);
    options->LoadOptions();
    // Show is now 5, a listed value, so its list is back to 15 entries. Transition is still 12,
    // which adds one entry to its 10 and makes 11.
    EXPECT_EQ(showChoice->GetCount(), 15u);
    EXPECT_EQ(transitionChoice->GetCount(), 11u);
    // The photos and durations belong to the shared application data and are removed for the tests
    // that follow.
    data->FreePhotoList();
    data->SetDurations(2, 2);
}

// Adding and deleting in one pane must reach the project without a separate save, and the pane of
// the other step must show the result after the lists are synchronised.
TEST(ThemeContainer, MusicAddedInAPaneIsInTheProjectAtOnceAndInTheOtherPane)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    data->SetThemeMode(1);
    data->SetMusicList({});
    TestFrame frame(1000, 700);
    auto* container = new CDialogStepThemeContainer(frame.get());
    container->SetSize(frame->GetClientSize());
    PumpEvents();
    auto* templateMusic = dynamic_cast<CDialogStepThemeNewBkMusic*>(LookupUIWindow("CDialogStepThemeNewBkMusic"));
    auto* basicMusic = dynamic_cast<CDialogThemeMusic*>(LookupUIWindow("CDialogThemeMusic"));
    ASSERT_TRUE(templateMusic && basicMusic);
    const std::string song = WriteWav(MakeScratchFolder("theme_ui_commit"), "song.wav", 7);
    // Cleared just before the action, so that the 1 below can come from adding the song alone.
    data->SetModified(0);
    // Stands in for the file dialog, which would wait for a user. The song is captured by value,
    // because the chooser is kept outside this test's scope.
    CMusicListPane::SetMusicFileChooser([song](wxWindow*) { return std::vector<std::string>{song}; });
    templateMusic->OnAdd();
    // The chooser is shared by the panes, so the replacement is taken out as soon as it has been
    // used.
    CMusicListPane::SetMusicFileChooser({});
    EXPECT_EQ(*data->GetMusicList(), std::vector<std::string>{song});
    EXPECT_EQ(data->IsModified(), 1);

    // What the main window sends before it writes a project changes nothing here.
    ViMessageEvent commit(WM_USER + 3850, 0, 0);
    basicMusic->GetEventHandler()->ProcessEvent(commit);
    EXPECT_EQ(*data->GetMusicList(), std::vector<std::string>{song});
    // The other family's pane shows the project's list.
    container->SyncMusicLists();
    EXPECT_EQ(basicMusic->GetPaths(), std::vector<std::string>{song});

    // Deleting goes into the project at once as well.
    templateMusic->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    templateMusic->OnDelete();
    EXPECT_TRUE(data->GetMusicList()->empty());
    data->SetModified(0);
}

// Puts a click into the queue before a quick build starts. The build must finish with the template
// it began with, and the click must not be lost but take effect afterwards.
TEST(ThemePreview, QuickBuildTakesNoClicksWhileItsWorkerReadsTheTemplate)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const std::string folder = MakeScratchFolder("theme_ui_quick_build");
    data->SetTempFolder(folder + "/temp/");
    data->SetThemeMode(1);
    data->SetMusicList({});
    wxImage image(320, 240);
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(folder + "/photo.jpg"), wxBITMAP_TYPE_JPEG));
    data->AddPhoto(data->CreatePhotoNode(folder + "/photo.jpg"));
    TestFrame frame(1000, 700);
    auto* container = new CDialogStepThemeContainer(frame.get());
    container->SetSize(frame->GetClientSize());
    PumpEvents();
    auto* preview = dynamic_cast<CDialogStepThemeNewRightPanel*>(LookupUIWindow("CDialogStepThemeNewRightPanel"));
    auto* presets = dynamic_cast<CDialogStepThemeNewPresetPanel*>(LookupUIWindow("CDialogStepThemeNewPresetPanel"));
    ASSERT_TRUE(preview && presets);
    CPresetListBox* list = presets->GetList();
    ASSERT_GT(list->GetItemCount(), 1u) << "the shipped class needs two templates";
    container->GetTemplateStep()->SetImagesFlag(1);
    // A full build has to come first. It leaves the images flag at 0 and the music list unchanged,
    // and the next two lines check that both conditions for the quick build are met.
    preview->PreparePreview(false);
    preview->StopPreview();
    ASSERT_EQ(container->GetTemplateStep()->GetImagesFlag(), 0);
    ASSERT_TRUE(CDlgPreviewData::IsMusicListUnchanged()) << "the next build is the quick one";

    // A click on another template arrives while the quick build runs.
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    CThemeTemplateClassItem* built = manager->GetCurrentClassItem();
    // Picks a card that is not selected: 1 if the first one is, otherwise 0.
    const int other = list->GetSelection() == 0 ? 1 : 0;
    list->SetSelection(other);
    auto* click = new wxCommandEvent(wxEVT_LISTBOX, list->GetId());
    click->SetEventObject(list);
    click->SetInt(other);
    // wxQueueEvent takes over the event object, so it is allocated with new and not deleted here.
    // The handler runs when the queue is next worked off, not now.
    wxQueueEvent(list, click);
    // The click is pending during this call. A build that let user events through while it waits
    // would switch the template under its own worker.
    EXPECT_TRUE(CDlgPreviewData::BuildSilently());
    EXPECT_EQ(manager->GetCurrentClassItem(), built) << "the template changed under the build";

    // Afterwards the click is handled as usual.
    PumpEvents();
    EXPECT_EQ(manager->GetCurrentClassItem(), list->GetItem(other));
}

// Cancels a build through the dialog's own button and checks that the step still counts its images
// as not rendered.
TEST(ThemePreview, CancelledBuildShowsNoMovieAndRendersAgainNextTime)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    ASSERT_EQ(data->NewProject(), 1);
    const std::string folder = MakeScratchFolder("theme_ui_cancel");
    data->SetTempFolder(folder + "/temp/");
    data->SetThemeMode(1);
    for (int i = 0; i < 3; ++i) {
        wxImage image(800, 600);
        const std::string path = folder + "/c" + std::to_string(i) + ".jpg";
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_JPEG));
        data->AddPhoto(data->CreatePhotoNode(path));
    }
    TestFrame frame(1000, 700);
    auto* container = new CDialogStepThemeContainer(frame.get());
    container->SetSize(frame->GetClientSize());
    PumpEvents();
    CDialogStepThemeNew* step = container->GetTemplateStep();
    step->SetImagesFlag(1);

    CDlgPreviewData dialog(frame.get());
    // CallAfter puts the function into the queue, so it runs inside the modal loop started below
    // and the cancel meets a dialog that is open. The reference to the dialog holds, because
    // ShowModal does not return before the dialog is closed.
    dialog.CallAfter([&dialog] {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(cancel);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(dialog.WasStopped());
    // Still 1, so the next preview renders the photos again instead of relying on an unfinished
    // set.
    EXPECT_EQ(step->GetImagesFlag(), 1);
    // Handles what is still queued while the dialog and the frame exist.
    PumpEvents();
}

// Reads a theme list of two entries, one of them with a fixed size, and follows the choice into
// the project and into the options pane. The decoration list is checked afterwards, including the
// value for none.
TEST(BasicThemeList, FixedSizeThemesFixTheMovieSize)
{
    const std::string data = MakeScratchFolder("theme_ui_basic") + "/";
    wxMkdir(wxString::FromUTF8(data + "theme"));
    std::ofstream(data + "theme/theme.xml")
        << "<Zort_Theme Theme_count=\"2\"><theme_data id=\"0\" name=\"Black\" thumbnail=\"true\"/>"
           "<theme_data id=\"1\" name=\"Page\" fixedSize=\"true\" width=\"500\" height=\"400\" photo_width=\"300\" "
           "photo_height=\"200\"/></Zort_Theme>";
    // In place before the panes are made, because the theme list is read from the data folder.
    ScopedDataFolder scoped(data);
    CAppData* app = GetAppData();
    ASSERT_EQ(app->NewProject(), 1);
    app->SetMovieSize(640, 480);
    TestFrame frame;
    // Created before the theme pane, since choosing a theme there enables or disables a control in
    // this one.
    auto* options = new CDialogThemeOption(frame.get());
    auto* themes = new CDialogThemeTemplate(frame.get());
    ASSERT_EQ(themes->GetEntries().size(), 2u);

    themes->LoadSelection();
    auto* list = dynamic_cast<CThemeListBox*>(wxWindow::FindWindowById(1098, themes));
    ASSERT_TRUE(list);
    list->SetSelection(1);
    // SetSelection only moves the marker, so this call applies the theme: the 640 by 480 set above
    // gives way to 500 by 400.
    themes->SelectTheme();
    int width = 0, height = 0;
    app->GetMovieSize(width, height);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 400);
    EXPECT_EQ(app->GetPhotoWidth(), 300);
    EXPECT_FALSE(wxWindow::FindWindowById(1026, options)->IsEnabled());
    EXPECT_EQ(app->GetThemeId(), 1);

    list->SetSelection(0);
    themes->SelectTheme();
    // The first theme has no fixed size, so the control that the second one had locked is free
    // again.
    EXPECT_TRUE(wxWindow::FindWindowById(1026, options)->IsEnabled());
    EXPECT_EQ(app->GetThemeThumbnails(), 1);

    // The decorations come from the table; a stored "none" (-1) chooses no entry and stays -1.
    auto* decorations = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1072, themes));
    ASSERT_TRUE(decorations);
    EXPECT_EQ(decorations->GetCount(), 11u);
    EXPECT_EQ(decorations->GetString(9), "Gifts");
    app->SetDecorationId(-1);
    themes->LoadSelection();
    EXPECT_EQ(decorations->GetSelection(), wxNOT_FOUND);
    // No selection is -1 in the list as well. Saving must keep it as none and not turn it into the
    // first entry.
    themes->SaveSelection();
    EXPECT_EQ(app->GetDecorationId(), -1);
    decorations->SetSelection(9);
    themes->SaveSelection();
    EXPECT_EQ(app->GetDecorationId(), 9);
}

// Lays out seven cards at several widths and then chooses among them by mouse and key. Position
// and index depend on each other through the number of columns.
TEST(BasicThemeList, CardsWrapWithTheWidthAndAClickChoosesTheTheme)
{
    const std::string data = MakeScratchFolder("theme_ui_cards") + "/";
    wxMkdir(wxString::FromUTF8(data + "theme"));
    {
        std::ofstream xml(data + "theme/theme.xml");
        xml << "<Zort_Theme Theme_count=\"7\">";
        for (int i = 0; i < 7; ++i)
            xml << "<theme_data id=\"" << i << "\" name=\"Card " << i << "\"/>";
        xml << "</Zort_Theme>";
    }
    ScopedDataFolder scoped(data);
    CAppData* app = GetAppData();
    ASSERT_EQ(app->NewProject(), 1);
    TestFrame frame(1000, 700);
    auto* themes = new CDialogThemeTemplate(frame.get());
    auto* list = dynamic_cast<CThemeListBox*>(wxWindow::FindWindowById(1098, themes));
    ASSERT_TRUE(list);
    // The number is the position plus one with two digits, put before the name once: card 0 gets
    // "01." and card 6 "07.".
    EXPECT_EQ(list->GetItemCaption(0), "01.Card 0") << "numbered once";
    EXPECT_EQ(list->GetItemCaption(6), "07.Card 6");

    // 180-pixel columns: as many as the width holds, at least one.
    for (const auto& [width, columns] : {std::pair{600, 3}, std::pair{370, 2}, std::pair{100, 1}}) {
        themes->SetSize(width + 60, 600);
        // Set after the pane's size, because the pane's layout gives the list a size of its own.
        // 600 holds three columns of 180, 370 holds two, and 100 holds none and still gets one.
        list->SetClientSize(width, 400);
        EXPECT_EQ(list->GetColumnCount(), columns) << width;
        // The card whose index equals the number of columns is the first of the second row: the
        // same x as card 0, and 150 pixels lower.
        EXPECT_EQ(list->GetItemRect(columns).GetTopLeft(), list->GetItemRect(0).GetTopLeft() + wxPoint(0, 150))
            << "the next row, width " << width;
    }

    // A click on a card chooses its theme; arrow keys move along the row and down a column.
    list->SetClientSize(600, 400);
    // With three columns, index 4 is the middle card of the second row.
    const wxRect fifth = list->GetItemRect(4);
    SendMouse(list, wxEVT_LEFT_DOWN, fifth.x + 40, fifth.y + 40, true);
    SendMouse(list, wxEVT_LEFT_UP, fifth.x + 40, fifth.y + 40);
    PumpEvents();
    EXPECT_EQ(list->GetSelection(), 4);
    EXPECT_EQ(app->GetThemeId(), 4);
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_UP;
    list->GetEventHandler()->ProcessEvent(down);
    // Up moves by one whole row, so 4 - 3 = 1, and the theme in the project follows the key as it
    // follows a click.
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(app->GetThemeId(), 1);
    // Between the cards nothing is chosen.
    EXPECT_EQ(list->HitTest(wxPoint(179, 10)), 0);
    // x = 380 lies in column 2 and y = 160 in row 1, which gives 1 * 3 + 2 = 5.
    EXPECT_EQ(list->HitTest(wxPoint(2 * 180 + 20, 160)), 5);
    // Column 1 of row 2 would be index 7, but the last card is 6, so there is nothing to hit.
    EXPECT_EQ(list->HitTest(wxPoint(180 + 20, 2 * 150 + 10)), -1);
}

// The same command starts and stops the music: a second call while a file is playing ends it and
// gives the button its first label back.
TEST(ThemeMusicPane, PlayPreviewsTheSelectedFileAndStops)
{
    FakeUIServices ui;
    GetAppData()->SetMusicList({});
    TestFrame frame;
    auto* pane = new CDialogThemeMusic(frame.get());
    auto* play = dynamic_cast<wxButton*>(wxWindow::FindWindowById(1149, pane));
    ASSERT_TRUE(play);

    // Without a selection nothing plays, and a message box says so.
    pane->OnPlay();
    EXPECT_FALSE(pane->IsPlaying());
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 1u); // nothing selected

    ASSERT_EQ(pane->AddMusicFile(WriteWav(MakeScratchFolder("theme_ui_play"), "tune.wav", 8)), 0);
    pane->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    pane->OnPlay();
    ASSERT_TRUE(pane->IsPlaying());
    // The label carries the position and the length, eight seconds for this file.
    EXPECT_TRUE(play->GetLabel().StartsWith("Stop[00:00/00:08]")) << play->GetLabel();
    pane->OnPlay();
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_EQ(play->GetLabel(), "Play");
}

TEST(ThemeMusicPane, PlayWithoutASoundDeviceSaysSo)
{
    FakeUIServices ui;
    GetAppData()->SetMusicList({});
    TestFrame frame;
    auto* pane = new CDialogThemeMusic(frame.get());
    ASSERT_EQ(pane->AddMusicFile(WriteWav(MakeScratchFolder("theme_ui_play_nodevice"), "tune.wav", 8)), 0);
    pane->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // The sound library takes its driver's name from this variable. With a name it does not know,
    // opening the output fails in the same way as on a machine without a sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    pane->OnPlay();
    // The player finds no card on its own thread and tells the pane with a message.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEventWaitMs);
    // The end is reported by a message from another thread, so the queue is pumped until it
    // arrives. The deadline keeps a lost message from blocking the test run.
    while (pane->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The outcome is saved first and asserted after the driver has been put back. A fatal failure
    // before that would leave the unusable driver to the tests that follow.
    const bool ended = !pane->IsPlaying();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(ended);
    const auto boxes = ui.CallsOf("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 looks at the start of the text alone, so this tests for a beginning
    // and leaves open what comes after it.
    EXPECT_EQ(boxes[0].text.rfind("The music cannot be played: no sound output could be opened.", 0), 0u)
        << boxes[0].text;
    EXPECT_EQ(dynamic_cast<wxButton*>(wxWindow::FindWindowById(1149, pane))->GetLabel(), "Play");
}

// Checks that each pane paints its frame bitmap stretched to its own size, by comparing points on
// the screen with points in the bitmap.
TEST(ThemePanes, DrawTheirFramedBackgroundsAsShown)
{
    GetAppData()->NewProject();
    struct Case {
        const char* pane;
        int bitmap;
    };
    for (const Case& c : {Case{"options", 359}, Case{"themes", 358}, Case{"music", 358}}) {
        SCOPED_TRACE(c.pane);
        TestFrame frame(700, 320);
        wxWindow* pane = nullptr;
        // One side is made a std::string so that the letters are compared; comparing two plain
        // character pointers would compare addresses.
        if (c.pane == std::string("options"))
            pane = new CDialogThemeOption(frame.get());
        else if (c.pane == std::string("themes"))
            pane = new CDialogThemeTemplate(frame.get());
        else
            pane = new CDialogThemeMusic(frame.get());
        pane->SetSize(frame->GetClientSize());
        wxBitmap skin;
        ASSERT_TRUE(LoadLangBitmap(skin, c.bitmap));
        const wxImage image = skin.ConvertToImage();
        ASSERT_EQ(image.GetWidth(), 400);
        ASSERT_EQ(image.GetHeight(), 200);
        const int w = pane->GetClientSize().x, h = pane->GetClientSize().y;
        // The pane must be larger than the bitmap in both directions. At equal size the points
        // would match without any stretching.
        ASSERT_GT(w, 400);
        ASSERT_GT(h, 200);
        // Stretched edges, a corner, and the middle that keeps the pane's grey.
        struct Spot {
            // A point in the pane and the point of the bitmap that must appear there.
            int x, y, skinX, skinY;
        };
        // Distances from the edges are kept and the length between them is stretched: w - 2
        // matches 398, which is 400 - 2, and h - 4 matches 196, while half the pane's width
        // matches 200, half the bitmap's.
        for (const Spot& s : {Spot{w / 2, 1, 200, 1}, Spot{1, h / 2, 1, 100}, Spot{w - 2, h / 2, 398, 100},
                              Spot{w / 2, h - 2, 200, 198}, Spot{w - 4, h - 4, 396, 196}}) {
            const wxColour expected(image.GetRed(s.skinX, s.skinY), image.GetGreen(s.skinX, s.skinY),
                                    image.GetBlue(s.skinX, s.skinY));
            // If the bitmap had the pane's plain grey at this point, the comparison on the next
            // line would pass without a frame being drawn.
            EXPECT_NE(expected, wxColour(238, 238, 238)) << "the frame's pixel at " << s.skinX << "," << s.skinY;
            EXPECT_EQ(WaitForScreenPixel(pane, s.x, s.y, expected), expected) << "at " << s.x << "," << s.y;
        }
    }
}
