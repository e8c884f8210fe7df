/*
 * Prepares the data of the current template's preview and plays the resulting movie in a player
 * inside a black frame. PreparePreview is the way in: it stops what is running, builds the data
 * with a progress dialog or silently, and calls ShowMovie, which loads and starts the player.
 * Photos may still be rendering by then, and a timer follows that shared render until it ends or
 * fails. The step window's images flag carries the need for a full render from one preview to the
 * next.
 */
#include "theme/ui/DialogStepThemeNewRightPanel.h"

#include "theme/ui/DialogStepThemeNew.h"
#include "theme/ui/DlgPreviewData.h"
#include "theme/ui/PreviewControlBar.h"
#include "theme/model/TemplatePaths.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/step/ThemeStepRules.h"
#include "theme/ui/ThemeStepWindows.h"
#include "theme/model/ThemeTemplateManager.h"
#include "theme/ui/ThemeTemplateManagerUIWnd.h"
#include "theme/output/PreviewImageRender.h"
#include "platform/core/JobReporter.h"
#include "platform/core/PendingFiles.h"
#include "ui/controls/TextProgressCtrl.h"
#include "ui/shell/LangWindow.h"

#include "ui/flash/ShockwaveFlash.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CDialogStepThemeNewRightPanel::CDialogStepThemeNewRightPanel(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    // Required by the buffered paint DC in OnPaint, which draws the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_label = new wxStaticText(this, 24511, "Theme Preview:");
    m_frame = new wxWindow(this, 24512);
    m_frame->SetBackgroundColour(*wxBLACK);
    m_notice = new wxStaticText(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_notice->SetForegroundColour(wxColour(200, 200, 200));
    m_notice->SetBackgroundColour(*wxBLACK);
    m_notice->Hide();
    m_bar = new CPreviewControlBar(this);
    // The photos still rendering while the movie plays; shown only then.
    m_renderProgress = new CTextProgressCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(160, 16));
    m_renderProgress->SetRange(0, 100);
    m_renderProgress->SetToolTip(LangText(111));
    m_renderProgress->Hide();
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_label, 0, wxALIGN_CENTER_VERTICAL);
    top->AddStretchSpacer();
    top->Add(m_renderProgress, 0, wxALIGN_CENTER_VERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(2);
    column->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->AddSpacer(6);
    column->Add(m_frame, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->AddSpacer(2);
    column->Add(m_bar, 0, wxALIGN_CENTER_HORIZONTAL);
    column->AddSpacer(2);
    SetSizer(column);
    TranslateDialog(this, kDialogId);
    m_frame->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        FitHost();
    });
    Bind(wxEVT_VI_MESSAGE, &CDialogStepThemeNewRightPanel::OnViMessage, this);
    Bind(wxEVT_PAINT, &CDialogStepThemeNewRightPanel::OnPaint, this);
    m_renderTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CDialogStepThemeNewRightPanel::OnRenderTimer, this, m_renderTimer.GetId());
}

CDialogStepThemeNewRightPanel::~CDialogStepThemeNewRightPanel()
{
    // The timer goes first so that no tick reaches a panel being torn down. The render is stopped
    // directly, not through StopRender, which would also touch child windows and the step's flag.
    m_renderTimer.Stop();
    SetPreviewMoviePlaying(false);
    PreviewImageRender().Stop();
}

bool CDialogStepThemeNewRightPanel::HasMovie() const
{
    // The player outlives its movie, so its existence alone proves nothing; a stopped preview
    // leaves it hidden.
    return m_flash && m_flash->IsShown();
}

bool CDialogStepThemeNewRightPanel::HasPlayerControl()
{
    return true;
}

wxRect CDialogStepThemeNewRightPanel::InnerRect() const
{
    const wxSize size = m_frame->GetClientSize();
    // Leaves 20 pixels at the left and right and 15 above and below: a 400 by 300 frame gives 360
    // by 270 at (20, 15). A frame smaller than the margins gives a zero size, not a negative one.
    return wxRect(20, 15, std::max(0, size.x - 40), std::max(0, size.y - 30));
}

void CDialogStepThemeNewRightPanel::FitHost()
{
    const wxRect inner = InnerRect();
    if (m_notice->IsShown())
        m_notice->SetSize(inner.x, inner.y + inner.height / 2 - 20, inner.width, 60);
    if (!m_flash)
        return;
    // The movie's size comes from the template's root, so the fit must be worked out again for
    // each template as well as on each resize.
    const CThemeTemplateItem_Root& root = GetThemeTemplateManager()->GetRoot();
    const PreviewRect fitted = FitPreviewMovie({inner.x, inner.y, inner.width, inner.height}, root.GetMovieWidth(),
                                               root.GetMovieHeight(), root.GetWebAlbum() != 0);
    m_flash->SetSize(fitted.x, fitted.y, fitted.width, fitted.height);
}

void CDialogStepThemeNewRightPanel::StopPreview()
{
    HidePlayer();
    StopRender();
}

void CDialogStepThemeNewRightPanel::HidePlayer()
{
    // The player is paused and hidden, not destroyed: the next preview loads its movie into the
    // player already running instead of starting a browser engine and the player again.
    if (m_flash) {
        m_flash->Stop();
        m_flash->Hide();
    }
    SetPreviewMoviePlaying(false);
    m_notice->Hide();
    m_frame->Refresh();
}

void CDialogStepThemeNewRightPanel::StopRender()
{
    m_renderTimer.Stop();
    if (m_renderProgress->IsShown()) {
        m_renderProgress->Hide();
        Layout();
    }
    // Stop returns false when photos were left unmade. The flag then makes the next preview render
    // them again instead of playing with gaps.
    if (!PreviewImageRender().Stop())
        if (auto* step = LookupThemeWindow<CDialogStepThemeNew>("CDialogStepThemeNew"))
            step->SetImagesFlag(1);
}

void CDialogStepThemeNewRightPanel::OnRenderTimer(wxTimerEvent&)
{
    ShowRenderProgress();
}

void CDialogStepThemeNewRightPanel::ShowRenderProgress()
{
    const CPreviewImageRender::Progress progress = PreviewImageRender().GetProgress();
    // StopPreview also stops the timer, so the failure is reported once and not again on each
    // tick.
    if (progress.failed) {
        // As when the photo fails before the movie starts: no movie, the reason told, the next
        // preview renders again.
        StopPreview();
        JobLog log;
        log.Error(progress.error);
        ShowJobErrors(log, "Preview");
        return;
    }
    if (!progress.running) {
        m_renderTimer.Stop();
        m_renderProgress->Hide();
        Layout();
        return;
    }
    // With 3 of 8 photos done the bar shows 300 / 8 = 37. The product is taken in long long so
    // that a large count cannot overflow, and a total of zero leaves the bar as it is.
    if (progress.total > 0)
        m_renderProgress->SetPos(int(static_cast<long long>(progress.done) * 100 / progress.total));
    if (!m_renderProgress->IsShown()) {
        m_renderProgress->Show();
        Layout();
    }
}

void CDialogStepThemeNewRightPanel::CreateFlashHost()
{
    // The photos rendering for this movie go on.
    HidePlayer();
    const std::string movie = GetThemeTemplateManager()->GetPreviewSwfPath();
    // Created for the first movie and kept afterwards; the settings below are applied again for
    // each one.
    if (!m_flash)
        m_flash = new CShockwaveFlash(m_frame, wxID_ANY);
    m_flash->SetWMode("opaque");
    m_flash->SetScaleMode(CShockwaveFlash::SCALE_SHOW_ALL);
    m_flash->SetMenu(false);
    m_flash->SetQuality(100);
    m_flash->SetQuality2("high");
    // Sized before the movie is loaded and shown, since the previous template may have had other
    // proportions.
    FitHost();
    m_flash->SetMovie(movie);
    m_flash->Show();
}

void CDialogStepThemeNewRightPanel::ShowMovie()
{
    CreateFlashHost();
    if (m_flash)
        m_flash->Play();
    SetPreviewMoviePlaying(m_flash != nullptr);
    // When every photo is ready there is nothing to follow and the timer is not started. Otherwise
    // the bar appears at once and is updated four times a second.
    if (PreviewImageRender().GetProgress().running) {
        ShowRenderProgress();
        m_renderTimer.Start(250);
    }
}

void CDialogStepThemeNewRightPanel::PreparePreview(bool rebuild)
{
    // A preview started from inside the progress dialog's pumping waits for the one running.
    if (m_preparing)
        return;
    m_preparing = true;
    if (auto* editor = LookupThemeWindow<CThemeTemplateManagerUIWnd>("CThemeTemplateManagerUIWnd"))
        editor->EndEditActiveList();
    // Must come before the images flag is read below: stopping an unfinished render sets that
    // flag, and so leads to a full build.
    StopPreview();
    auto* step = LookupThemeWindow<CDialogStepThemeNew>("CDialogStepThemeNew");
    if (rebuild && step)
        step->SetImagesFlag(1);
    bool ok;
    // The dialog is used when the flag is set, when there is no step window to ask, or when the
    // music list has changed. Only with the flag clear and the music unchanged is the silent build
    // enough.
    if ((step ? step->GetImagesFlag() : 1) || !CDlgPreviewData::IsMusicListUnchanged()) {
        CDlgPreviewData dialog(wxGetTopLevelParent(this));
        dialog.ShowModal();
        ok = !dialog.WasStopped();
    } else {
        ok = CDlgPreviewData::BuildSilently();
    }
    // After a stopped or failed build the player stays hidden, as StopPreview left it.
    if (ok)
        ShowMovie();
    // Every path after the flag was set must reach this line, or later previews would be turned
    // away.
    m_preparing = false;
}

void CDialogStepThemeNewRightPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.GradientFillLinear(wxRect(size), wxColour(245, 248, 251), wxColour(166, 191, 218), wxSOUTH);
}

void CDialogStepThemeNewRightPanel::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_THEME_STEP_SHOW: return;
    case WM_LANGUAGE_CHANGED:
        TranslateDialog(this, kDialogId);
        m_renderProgress->SetToolTip(LangText(111));
        Refresh();
        return;
    default: event.Skip();
    }
}
