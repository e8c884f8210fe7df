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
#include "ui/shell/LangWindow.h"

#include "ui/flash/ShockwaveFlash.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CDialogStepThemeNewRightPanel::CDialogStepThemeNewRightPanel(wxWindow* parent) : wxPanel(parent, kDialogId)
{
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
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(2);
    column->Add(m_label, 0, wxLEFT | wxRIGHT, 8);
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
}

CDialogStepThemeNewRightPanel::~CDialogStepThemeNewRightPanel() = default;

bool CDialogStepThemeNewRightPanel::HasMovie() const
{
    return m_flash && m_flash->IsShown();
}

bool CDialogStepThemeNewRightPanel::HasPlayerControl()
{
    return true;
}

wxRect CDialogStepThemeNewRightPanel::InnerRect() const
{
    const wxSize size = m_frame->GetClientSize();
    return wxRect(20, 15, std::max(0, size.x - 40), std::max(0, size.y - 30));
}

void CDialogStepThemeNewRightPanel::FitHost()
{
    const wxRect inner = InnerRect();
    if (m_notice->IsShown())
        m_notice->SetSize(inner.x, inner.y + inner.height / 2 - 20, inner.width, 60);
    if (!m_flash)
        return;
    const CThemeTemplateItem_Root& root = GetThemeTemplateManager()->GetRoot();
    const PreviewRect fitted = FitPreviewMovie({inner.x, inner.y, inner.width, inner.height}, root.GetMovieWidth(),
                                               root.GetMovieHeight(), root.GetWebAlbum() != 0);
    m_flash->SetSize(fitted.x, fitted.y, fitted.width, fitted.height);
}

void CDialogStepThemeNewRightPanel::StopPreview()
{
    // The player is paused and hidden, not destroyed: the next preview loads its movie into the
    // player already running instead of starting a browser engine and the player again.
    if (m_flash) {
        m_flash->Stop();
        m_flash->Hide();
    }
    m_notice->Hide();
    m_frame->Refresh();
}

void CDialogStepThemeNewRightPanel::CreateFlashHost()
{
    StopPreview();
    const std::string movie = GetThemeTemplateManager()->GetPreviewSwfPath();
    if (!m_flash)
        m_flash = new CShockwaveFlash(m_frame, wxID_ANY);
    m_flash->SetWMode("opaque");
    m_flash->SetScaleMode(CShockwaveFlash::SCALE_SHOW_ALL);
    m_flash->SetMenu(false);
    m_flash->SetQuality(100);
    m_flash->SetQuality2("high");
    FitHost();
    m_flash->SetMovie(movie);
    m_flash->Show();
}

void CDialogStepThemeNewRightPanel::ShowMovie()
{
    CreateFlashHost();
    if (m_flash)
        m_flash->Play();
}

void CDialogStepThemeNewRightPanel::PreparePreview(bool rebuild)
{
    // A preview started from inside the progress dialog's pumping waits for the one running.
    if (m_preparing)
        return;
    m_preparing = true;
    if (auto* editor = LookupThemeWindow<CThemeTemplateManagerUIWnd>("CThemeTemplateManagerUIWnd"))
        editor->EndEditActiveList();
    StopPreview();
    auto* step = LookupThemeWindow<CDialogStepThemeNew>("CDialogStepThemeNew");
    if (rebuild && step)
        step->SetImagesFlag(1);
    bool ok;
    if ((step ? step->GetImagesFlag() : 1) || !CDlgPreviewData::IsMusicListUnchanged()) {
        CDlgPreviewData dialog(wxGetTopLevelParent(this));
        dialog.ShowModal();
        ok = !dialog.WasStopped();
    } else {
        ok = CDlgPreviewData::BuildSilently();
    }
    if (ok)
        ShowMovie();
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
        Refresh();
        return;
    default: event.Skip();
    }
}
