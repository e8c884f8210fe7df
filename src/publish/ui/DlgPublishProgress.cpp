/*
 * Shows how far a publish or a disc burn has come, as a status line above a bar that carries its
 * own text. The run dialog sets both through the setters while the slideshow is built. During a
 * burn it forwards the burn messages instead, and OnViMessage turns them into texts and a
 * position.
 */
#include "publish/ui/DlgPublishProgress.h"

#include "app/core/Localisation.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxMessageTarget.h"
#include "publish/ui/PublishUi.h"
#include "ui/shell/LangWindow.h"
#include "ui/controls/TextProgressCtrl.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdio>

CDlgPublishProgress::CDlgPublishProgress(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    m_status = new wxStaticText(this, 1053, "Preparing...");
    m_bar = new CTextProgressCtrl(this, 1007, wxDefaultPosition, wxSize(420, 24));
    // The range makes a position equal to a percentage, which is what callers pass to SetBarPos.
    m_bar->SetRange(0, 100);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddStretchSpacer();
    column->Add(m_status, 0, wxEXPAND | wxALL, 12);
    column->Add(m_bar, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
    column->AddStretchSpacer();
    SetSizer(column);
    TranslateDialog(this, kDialogId);
    Bind(wxEVT_VI_MESSAGE, &CDlgPublishProgress::OnViMessage, this);
}

void CDlgPublishProgress::SetStatus(const wxString& text)
{
    m_status->SetLabel(text);
}

void CDlgPublishProgress::SetBarText(const std::string& text)
{
    m_bar->SetText(text);
}

void CDlgPublishProgress::SetBarPos(int percent)
{
    m_bar->SetPos(percent);
}

wxString CDlgPublishProgress::GetStatus() const
{
    return m_status->GetLabel();
}

std::string CDlgPublishProgress::GetBarText() const
{
    return m_bar->GetText();
}

int CDlgPublishProgress::GetBarPos() const
{
    return m_bar->GetPos();
}

void CDlgPublishProgress::OnViMessage(ViMessageEvent& event)
{
    // The order must follow the message numbers, since the offset from WM_BURN_PROGRESS_FIRST is
    // the index: FIRST + 3 shows "Synchronize cache end". A new text also needs the 8 in the tests
    // below changed.
    static const char* const kBurnTexts[] = {
        "Wait cache full begin...", "Wait cache full end", "Synchronize cache begin...", "Synchronize cache end",
        "Format DVD+RW begin...",   "Format DVD+RW end.",  "Format DVD-RW begin...",     "Format DVD-RW end.",
    };
    const unsigned message = event.GetMessage();
    if (message >= WM_BURN_PROGRESS_FIRST && message < WM_BURN_PROGRESS_FIRST + 8) {
        const char* text = kBurnTexts[message - WM_BURN_PROGRESS_FIRST];
        SetStatus(TranslateWord(text));
        SetBarText(TranslateWord(text));
    } else if (message == WM_BURN_PROGRESS_FIRST + 8) {
        SetStatus(TranslateWord("Writting disc in progress..."));
        // wParam already holds the percentage, so 42 moves the bar to 42 and labels it "42%".
        SetBarPos(int(event.GetWParam()));
        SetBarText(std::to_string(event.GetWParam()) + "%");
    } else if (message == WM_BURN_PROGRESS_LAST) {
        // Only the texts change here; the bar keeps the position the last writing message gave it.
        SetStatus(TranslateWord("Padding DVD Disc..."));
        SetBarText(TranslateWord("Padding DVD Disc..."));
    } else if (message == WM_LANGUAGE_CHANGED) {
        TranslateDialog(this, kDialogId);
    } else {
        // Messages not handled here stay available to other handlers.
        event.Skip();
    }
}
