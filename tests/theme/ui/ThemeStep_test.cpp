#include "WxTestEnvironment.h"

#include "app/core/AppData.h"
#include "project/ProjectFile.h"
#include "platform/wx/WxMessageTarget.h"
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

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

// A 16-bit mono 44.1 kHz WAV file lasting seconds.
std::string WriteWav(const std::string& folder, const std::string& name, int seconds)
{
    const std::string path = folder + "/" + name;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t dataSize = 88200u * seconds;
    out.write("RIFF", 4);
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
    out << std::string(dataSize, '\x10');
    return path;
}

} // namespace

TEST(ThemeMusicPanel, ChecksFilesAndKeepsTheSelectionOnDelete)
{
    FakeUIServices ui;
    TestFrame frame;
    GetAppData()->SetMusicList({});
    auto* panel = new CDialogStepThemeNewBkMusic(frame.get());
    const std::string folder = MakeScratchFolder("theme_ui_music");
    const std::string first = WriteWav(folder, "first.wav", 6);
    const std::string second = WriteWav(folder, "second.wav", 3700);
    const std::string shortOne = WriteWav(folder, "short.wav", 5);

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
    panel->DeleteSelected();
    EXPECT_EQ(ui.CallsOf("MessageBox").size(), 2u); // "select a music file" without a selection

    // A file that disappeared since the project was saved drops out at the next load.
    GetAppData()->SetMusicList({first, folder + "/gone.wav"});
    panel->LoadMusicList();
    EXPECT_EQ(panel->GetPaths(), (std::vector<std::string>{first}));

    // A track ripped from a CD arrives with its path.
    ViMessageEvent ripped(WM_USER + 9429, 0, 0, second);
    panel->GetEventHandler()->ProcessEvent(ripped);
    EXPECT_EQ(panel->GetPaths(), (std::vector<std::string>{first, second}));
    GetAppData()->SetMusicList({});
}

TEST(ThemeContainer, TemplateFamiliesSwitchTheClassListAndTheButtons)
{
    FakeUIServices ui;
    CAppData* data = GetAppData();
    data->SetThemeMode(1);
    TestFrame frame(1000, 700);
    auto* container = new CDialogStepThemeContainer(frame.get());
    container->SetSize(frame->GetClientSize());
    PumpEvents();
    CThemeTemplateManager* manager = GetThemeTemplateManager();

    EXPECT_TRUE(container->GetTemplateStep()->IsShown());
    EXPECT_FALSE(container->GetBasicStep()->IsShown());
    EXPECT_TRUE(container->GetFamilyStrip()->GetButton(0).enabled);
    EXPECT_FALSE(container->GetFamilyStrip()->GetButton(1).enabled);
    ASSERT_GT(manager->GetClassCount(), 0) << "shipped templates missing";
    EXPECT_FALSE(manager->IsOldStyle());

    auto* presets = dynamic_cast<CDialogStepThemeNewPresetPanel*>(LookupUIWindow("CDialogStepThemeNewPresetPanel"));
    ASSERT_TRUE(presets);
    EXPECT_EQ(presets->GetCombo()->GetCount(), static_cast<unsigned>(manager->GetClassCount()));
    ASSERT_TRUE(manager->GetCurrentClassItem());
    EXPECT_EQ(data->GetThemeXmlFile(), manager->GetCurrentClassItem()->GetFileName());

    // A project in basic mode: either button leads to the template step only.
    data->SetThemeMode(0);
    container->ShowStepForThemeStyle();
    EXPECT_TRUE(container->GetBasicStep()->IsShown());
    EXPECT_FALSE(container->GetTemplateStep()->IsShown());

    // The first switch shows the tip; ticking "Don't show this tip next time." keeps it away.
    data->m_settings.bDonotShowSwitchThemeTip = 0;
    int tips = 0;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* tip = dynamic_cast<CDlgSwitchThemeMode*>(window); tip && tip->IsModal()) {
                ++tips;
                tip->GetDontShowCheck()->SetValue(true);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                tip->GetEventHandler()->ProcessEvent(ok);
            }
    });
    closer.Start(20);
    container->SelectTemplateFamily("1");
    PumpEvents();
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(data->m_settings.bDonotShowSwitchThemeTip, 1);
    EXPECT_EQ(data->GetThemeMode(), 1);
    EXPECT_TRUE(container->GetTemplateStep()->IsShown());
    EXPECT_FALSE(container->GetBasicStep()->IsShown());
    EXPECT_TRUE(manager->IsOldStyle());
    EXPECT_FALSE(container->GetFamilyStrip()->GetButton(0).enabled);
    EXPECT_TRUE(container->GetFamilyStrip()->GetButton(1).enabled);
    ASSERT_TRUE(manager->GetCurrentClass());
    EXPECT_EQ(presets->GetShownClass(), manager->GetCurrentClass());
    ASSERT_GT(presets->GetList()->GetItemCount(), 0u);
    EXPECT_EQ(presets->GetList()->GetItem(presets->GetList()->GetSelection()), manager->GetCurrentClassItem());

    // Choosing another template of the class loads it and records it in the project.
    if (presets->GetList()->GetItemCount() > 1) {
        const int other = presets->GetList()->GetSelection() == 0 ? 1 : 0;
        presets->GetList()->SetSelection(other);
        presets->OnTemplateChanged();
        EXPECT_EQ(manager->GetCurrentClassItem(), presets->GetList()->GetItem(other));
        EXPECT_EQ(data->GetThemeXmlFile(), presets->GetList()->GetItem(other)->GetFileName());
    }

    // The operations panel starts at 80 pixels and stays between 80 and 380 pixels wide.
    EXPECT_EQ(container->GetTemplateStep()->GetSplitter()->GetSashPosition(), 80);
    for (const auto& [asked, kept] : {std::pair{20, 80}, std::pair{200, 200}, std::pair{600, 380}}) {
        wxSplitterEvent drag(wxEVT_SPLITTER_SASH_POS_CHANGING, container->GetTemplateStep()->GetSplitter());
        drag.SetSashPosition(asked);
        container->GetTemplateStep()->GetSplitter()->GetEventHandler()->ProcessEvent(drag);
        EXPECT_EQ(drag.GetSashPosition(), kept);
    }

    container->SelectTemplateFamily("0");
    EXPECT_EQ(tips, 1) << "not shown again";
    closer.Stop();
    EXPECT_FALSE(manager->IsOldStyle());
    EXPECT_TRUE(container->GetFamilyStrip()->GetButton(0).enabled);
    EXPECT_FALSE(container->GetFamilyStrip()->GetButton(1).enabled);
}

// Presses and releases the mouse over a strip button; the strip posts its command.
static void ClickStripButton(CImageButtonStrip* strip, int index)
{
    const ImageButtonRecord& button = strip->GetButton(index);
    const int x = button.x + button.width / 2;
    const int y = button.y + button.height / 2;
    SendMouse(strip, wxEVT_LEFT_DOWN, x, y, true);
    SendMouse(strip, wxEVT_LEFT_UP, x, y);
    PumpEvents();
}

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
    for (const auto& s : strips) {
        ASSERT_TRUE(s.strip);
        EXPECT_EQ(s.strip->GetNormalBitmapSize(), s.size) << s.firstTip;
        EXPECT_EQ(s.strip->GetButtonToolTip(0), s.firstTip);
    }
    EXPECT_EQ(container->GetFamilyStrip()->GetButtonToolTip(1), "Advanced Theme [ XML driven, external photos ]");
    EXPECT_EQ(musicBar->GetStrip()->GetButtonToolTip(2), "Get music from Aduio CD");

    // Customize shows the property panel, Goto Preset Panel the presets again.
    ClickStripButton(oper->GetPresetPanel()->GetStrip(), 0);
    EXPECT_TRUE(oper->GetPropertyPanel()->IsShown());
    EXPECT_FALSE(oper->GetPresetPanel()->IsShown());
    ClickStripButton(oper->GetPropertyPanel()->GetStrip(), 0);
    EXPECT_TRUE(oper->GetPresetPanel()->IsShown());
    EXPECT_FALSE(oper->GetPropertyPanel()->IsShown());

    // Delete is offered only with a music file selected.
    EXPECT_FALSE(musicBar->GetStrip()->GetButton(1).enabled);

    // The first family button loads the other family and becomes the chosen (disabled) one.
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    const bool wasOldStyle = manager->IsOldStyle();
    ClickStripButton(container->GetFamilyStrip(), wasOldStyle ? 1 : 0);
    PumpEvents();
    EXPECT_NE(manager->IsOldStyle(), wasOldStyle);
    EXPECT_EQ(container->GetFamilyStrip()->GetButton(wasOldStyle ? 1 : 0).enabled, 0);
}

namespace {

// True when every class in the combo and every template in the list is one the manager owns.
bool PresetPanelShowsOnlyLiveTemplates(CDialogStepThemeNewPresetPanel* presets)
{
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    auto owned = [manager](const void* pointer, bool classes) {
        for (int c = 0; c < manager->GetClassCount(); ++c) {
            CThemeTemplateClass* templateClass = manager->GetClass(c);
            if (classes && pointer == templateClass)
                return true;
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
    return true;
}

} // namespace

TEST(ThemeContainer, OpeningAProjectOfTheOtherFamilyWhileTheStepIsShownKeepsNoFreedTemplates)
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

    // A project saved with a template of the old family...
    container->SelectTemplateFamily("1");
    PumpEvents();
    ASSERT_TRUE(manager->IsOldStyle());
    CThemeTemplateClassItem* saved = manager->GetCurrentClassItem();
    ASSERT_TRUE(saved);
    const std::string savedPath = saved->GetFullPath();
    CProjectFile project(*data, *manager);
    ASSERT_EQ(project.WriteProjectFile(folder + "/old_family.vqx"), 1);

    // ...opened while the new family's templates are on screen.
    container->SelectTemplateFamily("0");
    PumpEvents();
    ASSERT_FALSE(manager->IsOldStyle());
    ASSERT_GT(presets->GetList()->GetItemCount(), 0u);
    ASSERT_EQ(project.ReadProjectFile(folder + "/old_family.vqx"), 1);
    ASSERT_TRUE(manager->IsOldStyle()) << "the project's template switched the class list";

    // Until the loaded message arrives the windows are drawn and clicked with what they hold.
    EXPECT_TRUE(PresetPanelShowsOnlyLiveTemplates(presets));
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
    EXPECT_EQ(manager->GetCurrentClassItem()->GetFullPath(), savedPath);
    EXPECT_EQ(presets->GetShownClass(), manager->GetCurrentClass());
    EXPECT_EQ(presets->GetList()->GetItem(presets->GetList()->GetSelection()), manager->GetCurrentClassItem());
    container->SelectTemplateFamily("0");
}

namespace {

// Closes every import dialog that opens and counts them.
class ImportDialogCloser : public wxTimer {
public:
    ImportDialogCloser() { Start(20); }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDlgImportAudioCD*>(window); dialog && dialog->IsModal()) {
                ++opened;
                wxCommandEvent close(wxEVT_BUTTON, CDlgImportAudioCD::kClose);
                close.SetEventObject(dialog);
                dialog->GetEventHandler()->ProcessEvent(close);
            }
    }
    int opened = 0;
};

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
    closer.Stop();

    // Without the burn page nothing opens.
    GetUIDataManager()->UnregisterWindow("CDlgBurnDisc");
    ImportDialogCloser none;
    basic->GetMusicFromCD();
    PumpEvents();
    EXPECT_EQ(none.opened, 0);
    none.Stop();
    data->SetThemeMode(1);
}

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
    step->SetImagesFlag(1);

    ASSERT_EQ(data->GetPhotoCount(), 2);
    preview->PreparePreview(false);
    const std::string movie = GetThemeTemplateManager()->GetPreviewSwfPath();
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(movie))) << movie;
    EXPECT_TRUE(wxDirExists(wxString::FromUTF8(folder + "/temp"))) << "the preview goes to the temporary folder";
    EXPECT_EQ(step->GetImagesFlag(), 0) << "a completed build clears the flag";
    EXPECT_EQ(preview->HasMovie(), CDialogStepThemeNewRightPanel::HasPlayerControl());

    // Stop removes the movie; Refresh with nothing changed builds again without rendering, in
    // the player already made.
    CShockwaveFlash* player = preview->GetPlayer();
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
    step->OnAutoPreview();
    EXPECT_FALSE(preview->HasMovie());
    ASSERT_EQ(data->NewProject(), 1);
    step->OnAutoPreview();
    EXPECT_FALSE(preview->HasMovie());
}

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
        std::remove(movie.c_str());
        preview->PreparePreview(rebuild);
        EXPECT_TRUE(wxFileExists(wxString::FromUTF8(movie))) << movie;
        EXPECT_EQ(container->GetTemplateStep()->GetImagesFlag(), 0);
        EXPECT_EQ(preview->HasMovie(), CDialogStepThemeNewRightPanel::HasPlayerControl());
        preview->StopPreview();
    }
}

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
    data->SetBackgroundColor(0x000000);
    data->SetDurations(12, 20);
    TestFrame frame;
    auto* options = new CDialogThemeOption(frame.get());
    options->LoadOptions();
    auto* colour = dynamic_cast<CColorPickerButton*>(wxWindow::FindWindowById(1033, options));
    ASSERT_TRUE(colour);
    colour->SetColor(0x00336699);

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
    options->SaveOptions();
    EXPECT_EQ(photo(0)->needs_redraw, 0) << "the same colour again renders nothing again";

    // A transition of 12 seconds and a show of 20 lie beyond the lists (1..10, 1..15): they are
    // shown as extra entries and kept when the pane stores its values.
    auto* transitionChoice = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1042, options));
    auto* showChoice = dynamic_cast<wxChoice*>(wxWindow::FindWindowById(1043, options));
    ASSERT_TRUE(transitionChoice && showChoice);
    EXPECT_EQ(transitionChoice->GetStringSelection(), "12 seconds");
    EXPECT_EQ(showChoice->GetStringSelection(), "20 seconds");
    int transition = -1, show = -1;
    data->GetDurations(transition, show);
    EXPECT_EQ(transition, 12);
    EXPECT_EQ(show, 20);
    // Choosing a listed entry replaces the value; the extra entry goes with the next load.
    showChoice->SetSelection(4);
    options->SaveOptions();
    data->GetDurations(transition, show);
    EXPECT_EQ(show, 5);
    options->LoadOptions();
    EXPECT_EQ(showChoice->GetCount(), 15u);
    EXPECT_EQ(transitionChoice->GetCount(), 11u);
    data->FreePhotoList();
    data->SetDurations(2, 2);
}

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
    data->SetModified(0);
    CMusicListPane::SetMusicFileChooser([song](wxWindow*) { return std::vector<std::string>{song}; });
    templateMusic->OnAdd();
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
    preview->PreparePreview(false);
    preview->StopPreview();
    ASSERT_EQ(container->GetTemplateStep()->GetImagesFlag(), 0);
    ASSERT_TRUE(CDlgPreviewData::IsMusicListUnchanged()) << "the next build is the quick one";

    // A click on another template arrives while the quick build runs.
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    CThemeTemplateClassItem* built = manager->GetCurrentClassItem();
    const int other = list->GetSelection() == 0 ? 1 : 0;
    list->SetSelection(other);
    auto* click = new wxCommandEvent(wxEVT_LISTBOX, list->GetId());
    click->SetEventObject(list);
    click->SetInt(other);
    wxQueueEvent(list, click);
    EXPECT_TRUE(CDlgPreviewData::BuildSilently());
    EXPECT_EQ(manager->GetCurrentClassItem(), built) << "the template changed under the build";

    // Afterwards the click is handled as usual.
    PumpEvents();
    EXPECT_EQ(manager->GetCurrentClassItem(), list->GetItem(other));
}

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
    dialog.CallAfter([&dialog] {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(cancel);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(dialog.WasStopped());
    EXPECT_EQ(step->GetImagesFlag(), 1);
    PumpEvents();
}

TEST(BasicThemeList, FixedSizeThemesFixTheMovieSize)
{
    const std::string data = MakeScratchFolder("theme_ui_basic") + "/";
    wxMkdir(wxString::FromUTF8(data + "theme"));
    std::ofstream(data + "theme/theme.xml")
        << "<Zort_Theme Theme_count=\"2\"><theme_data id=\"0\" name=\"Black\" thumbnail=\"true\"/>"
           "<theme_data id=\"1\" name=\"Page\" fixedSize=\"true\" width=\"500\" height=\"400\" photo_width=\"300\" "
           "photo_height=\"200\"/></Zort_Theme>";
    ScopedDataFolder scoped(data);
    CAppData* app = GetAppData();
    ASSERT_EQ(app->NewProject(), 1);
    app->SetMovieSize(640, 480);
    TestFrame frame;
    auto* options = new CDialogThemeOption(frame.get());
    auto* themes = new CDialogThemeTemplate(frame.get());
    ASSERT_EQ(themes->GetEntries().size(), 2u);

    themes->LoadSelection();
    auto* list = dynamic_cast<wxVListBox*>(wxWindow::FindWindowById(1098, themes));
    ASSERT_TRUE(list);
    list->SetSelection(1);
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
    themes->SaveSelection();
    EXPECT_EQ(app->GetDecorationId(), -1);
    decorations->SetSelection(9);
    themes->SaveSelection();
    EXPECT_EQ(app->GetDecorationId(), 9);
}

TEST(ThemeMusicPane, PlayPreviewsTheSelectedFileAndStops)
{
    FakeUIServices ui;
    GetAppData()->SetMusicList({});
    TestFrame frame;
    auto* pane = new CDialogThemeMusic(frame.get());
    auto* play = dynamic_cast<wxButton*>(wxWindow::FindWindowById(1149, pane));
    ASSERT_TRUE(play);

    pane->OnPlay();
    EXPECT_FALSE(pane->IsPlaying());
    ASSERT_EQ(ui.CallsOf("MessageBox").size(), 1u); // nothing selected

    ASSERT_EQ(pane->AddMusicFile(WriteWav(MakeScratchFolder("theme_ui_play"), "tune.wav", 8)), 0);
    pane->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    pane->OnPlay();
    ASSERT_TRUE(pane->IsPlaying());
    EXPECT_TRUE(play->GetLabel().StartsWith("Stop[00:00/00:08]")) << play->GetLabel();
    pane->OnPlay();
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_EQ(play->GetLabel(), "Play");
}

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
        ASSERT_GT(w, 400);
        ASSERT_GT(h, 200);
        // Stretched edges, a corner, and the middle that keeps the pane's grey.
        struct Spot {
            int x, y, skinX, skinY;
        };
        for (const Spot& s : {Spot{w / 2, 1, 200, 1}, Spot{1, h / 2, 1, 100}, Spot{w - 2, h / 2, 398, 100},
                              Spot{w / 2, h - 2, 200, 198}, Spot{w - 4, h - 4, 396, 196}}) {
            const wxColour expected(image.GetRed(s.skinX, s.skinY), image.GetGreen(s.skinX, s.skinY),
                                    image.GetBlue(s.skinX, s.skinY));
            EXPECT_NE(expected, wxColour(238, 238, 238)) << "the frame's pixel at " << s.skinX << "," << s.skinY;
            EXPECT_EQ(WaitForScreenPixel(pane, s.x, s.y, expected), expected) << "at " << s.x << "," << s.y;
        }
    }
}
