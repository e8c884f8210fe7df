/*
 * Lets the user edit the slide show's background music and listen to one selected file at a time.
 * OnPlay toggles between StartPreview and StopPreview; the player reports its end through
 * m_target, and a timer keeps the elapsed time on the Play button. m_stop asks the player to end
 * and m_done tells that it has, while m_playing says whether the two are in use. Hiding the pane
 * or its step stops the preview, and showing it reads the list again.
 */
#include "theme/ui/DialogThemeMusic.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "media/audio/AudioDecoderModule.h"
#include "media/audio/AudioMessages.h"
#include "media/audio/MusicPreviewPlayer.h"
#include "platform/core/Event.h"
#include "platform/core/UIServices.h"
#include "platform/wx/PumpingWait.h"
#include "platform/wx/WxIds.h"
#include "theme/ui/DialogStepThemeNewBkMusic.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeTemplateManagerUIWnd.h"
#include "theme/ui/ThemeStepWindows.h"
#include "ui/shell/FramedBackground.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/ShellRequests.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/time.h>

#include <cstdio>

namespace {

constexpr int kTimerId = 3212;
constexpr int kMenuAddMusic = 32813;
constexpr int kMenuMusicFromCd = 32814;

} // namespace

CDialogThemeMusic::CDialogThemeMusic(wxWindow* parent)
    : CMusicListPane(parent, kDialogId, kDialogId), m_stop(std::make_unique<Event>(false)),
      m_done(std::make_unique<Event>(true)), m_timer(this, kTimerId)
{
    SetBackgroundColour(wxColour(238, 238, 238));
    UseFramedBackground(this, 358);
    RegisterUIWindow("CDialogThemeMusic", this);
    m_target = WxMessageTarget::Create(this);

    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, 1145, "Background Music for Slide Show"), wxHORIZONTAL);
    CreateList(box->GetStaticBox(), 1146);
    box->Add(m_list, 1, wxEXPAND | wxALL, 4);
    // Two rows of two buttons: the pane stays low, so the theme cards above keep their height
    // on a 768-pixel screen.
    auto* buttons = new wxGridSizer(2, 2, 2, 2);
    auto* add = new wxButton(box->GetStaticBox(), 1009, "Add");
    m_delete = new wxButton(box->GetStaticBox(), 1021, "Del");
    auto* cd = new wxButton(box->GetStaticBox(), 1150, "Get Music From CD");
    m_play = new wxButton(box->GetStaticBox(), 1149, "Play");
    for (wxButton* button : {add, m_delete, cd, m_play})
        buttons->Add(button, 0, wxEXPAND);
    box->Add(buttons, 0, wxEXPAND | wxALL, 4);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 8);
    SetSizer(outer);
    TranslateDialog(this, kDialogId);
    SetColumnTitles();

    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddMusic(); });
    cd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GetMusicFromCD(); });
    m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); });
    m_play->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPlay(); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnPlay(); });
    m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        m_list->SetColumnWidth(0, 150);
        m_list->SetColumnWidth(1, 100);
        // The last column takes what the first two leave of 150 + 100 = 250: a list 600 wide gives
        // it 350, and a narrow one at least 60.
        m_list->SetColumnWidth(2, std::max(60, m_list->GetClientSize().x - 250));
    });
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { UpdatePlayText(); }, kTimerId);
    Bind(wxEVT_VI_MESSAGE, &CDialogThemeMusic::OnViMessage, this);
    Bind(wxEVT_SHOW, &CDialogThemeMusic::OnShow, this);
    // The menu's music command goes to the list the user sees: the template step's while a
    // template theme is shown (a file added to this hidden list would be dropped at the next sync).
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            auto* shown = LookupThemeWindow<CDialogStepThemeNewBkMusic>("CDialogStepThemeNewBkMusic");
            if (GetAppData()->GetThemeMode() == 1 && shown)
                shown->OnAdd();
            else
                AddMusic();
        },
        wxids::ToWx(kMenuAddMusic));
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            auto* shown = LookupThemeWindow<CDialogStepThemeNewBkMusic>("CDialogStepThemeNewBkMusic");
            if (GetAppData()->GetThemeMode() == 1 && shown)
                shown->OnGetFromCD();
            else
                GetMusicFromCD();
        },
        wxids::ToWx(kMenuMusicFromCd));
    // No row is selected yet in the usual case, so this sets the first state of Del and Play.
    OnListChanged();
}

CDialogThemeMusic::~CDialogThemeMusic()
{
    m_timer.Stop();
    // The player was given plain pointers to both events and the message target, so playback has
    // to end before these members are destroyed. This wait does not pump messages, unlike the one
    // in StopPreview, so no handler runs on the half-destroyed pane.
    if (m_playing) {
        m_stop->Set();
        m_done->Wait();
    }
    m_target->Detach();
}

void CDialogThemeMusic::OnListChanged()
{
    const bool selected = GetSelection() >= 0;
    m_delete->Enable(selected);
    // Play doubles as the stop button, so it stays enabled during a preview even if the selection
    // is lost.
    m_play->Enable(selected || m_playing);
}

void CDialogThemeMusic::OnPlay()
{
    if (m_playing) {
        StopPreview();
        return;
    }
    const int selected = GetSelection();
    if (selected < 0) {
        GetUIServices().MessageBox(LoadLangString(180), std::string(), UIServices::OK | UIServices::ICONINFORMATION);
        return;
    }
    StartPreview(selected);
}

void CDialogThemeMusic::StartPreview(int index)
{
    // The index must be a valid row; OnPlay has checked for a missing selection before calling.
    const std::string path = GetPaths()[index];
    m_duration = GetAudioFileDuration(path.c_str());
    m_startTick = wxGetLocalTimeMillis();
    if (!m_player)
        m_player = std::make_unique<CMusicPreviewPlayer>();
    // The player is reused, so the previous file is removed first and only the chosen one plays.
    m_player->ClearList();
    m_player->AddFile(path);
    // Both events are reset before Play: a stop request left over from the last preview could end
    // this one at once, and a leftover done would let StopPreview go on too early.
    m_stop->Reset();
    m_done->Reset();
    MusicPreviewParams params;
    params.stopEvent = m_stop.get();
    params.doneEvent = m_done.get();
    params.notify = m_target.get();
    params.playOnce = 1;
    if (!m_player->Play(params)) {
        // Nothing was started, so m_done returns to its set state and m_playing stays false; the
        // button keeps its label.
        m_done->Set();
        return;
    }
    // Set before the label is written, because UpdatePlayText shows zero elapsed time while this
    // is false.
    m_playing = true;
    UpdatePlayText();
    // Two ticks a second keep the shown seconds from visibly skipping one.
    m_timer.Start(500);
    OnListChanged();
}

void CDialogThemeMusic::UpdatePlayText()
{
    const int elapsed = m_playing ? static_cast<int>((wxGetLocalTimeMillis() - m_startTick).GetValue() / 1000) : 0;
    // After 125 seconds of a 240-second file the numbers are 2, 5, 4 and 0, shown by the built-in
    // text as 02:05/04:00. That text is used only when the language has no string 178.
    std::string text = FormatLangString(178, elapsed / 60, elapsed % 60, m_duration / 60, m_duration % 60);
    if (text.empty())
        text = FormatText("Stop[%02d:%02d/%02d:%02d]", elapsed / 60, elapsed % 60, m_duration / 60, m_duration % 60);
    m_play->SetLabel(wxString::FromUTF8(text));
}

void CDialogThemeMusic::StopPreview()
{
    // The order matters: no more label updates, then the stop request, then the wait for m_done,
    // and last the join. Messages are pumped during the wait so that the window stays responsive.
    // When nothing plays, only the label and buttons are reset.
    m_timer.Stop();
    if (m_playing) {
        m_stop->Set();
        WaitWhilePumping(*m_done);
        if (m_player)
            m_player->Join();
    }
    // Cleared before OnListChanged, which would otherwise leave Play enabled with no row selected.
    m_playing = false;
    m_play->SetLabel(LangText(179));
    OnListChanged();
}

void CDialogThemeMusic::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (event.IsShown())
        LoadMusicList();
    else if (m_playing)
        StopPreview();
}

void CDialogThemeMusic::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_PREVIEW_PLAYLIST_DONE:
        // A done message can still be queued when the user has already stopped the preview; it is
        // then ignored.
        if (m_playing) {
            StopPreview();
            // Asked after StopPreview has joined the player, so the result is final. A failed
            // output would otherwise look like a file that ended at once.
            if (m_player && m_player->OutputFailed())
                GetUIServices().MessageBox(TranslateWord("The music cannot be played: no sound output could be "
                                                         "opened. Check that a sound device is connected and "
                                                         "not in use by another program."),
                                           std::string(), UIServices::OK | UIServices::ICONERROR);
        }
        return;
    case WM_SHELL_COMMIT_PROJECT:
        // The music list is in the project already; the editor's edit in progress belongs there
        // as well.
        if (auto* editor = LookupThemeWindow<CThemeTemplateManagerUIWnd>("CThemeTemplateManagerUIWnd"))
            editor->EndEditActiveList();
        return;
    case WM_PROJECT_LOADED: LoadMusicList(); return;
    case WM_LANGUAGE_CHANGED:
        TranslateDialog(this, kDialogId);
        SetColumnTitles();
        // During a preview the label is the running time, which the next timer tick writes in the
        // new language.
        if (!m_playing)
            m_play->SetLabel(LangText(179));
        return;
    case WM_THEME_STEP_SHOW:
        // The step's showing and hiding stand for the pane's own: the list is read again, and a
        // preview does not play on behind another step.
        if (event.GetWParam())
            LoadMusicList();
        else if (m_playing)
            StopPreview();
        return;
    default: event.Skip();
    }
}
