/*
 * Runs the online version check in a modal dialog and turns the checker's messages into status
 * text. StartCheck registers the dialog's message target, shows the running text and starts the
 * checker. The outcome arrives later at OnViMessage, which rewrites the status and, for a newer
 * version, reveals the link row. The target is shared with the notification, so the destructor
 * unregisters and detaches it before the window goes.
 */
#include "ui/shell/NewVersionDialog.h"

#include "ui/shell/LangWindow.h"
#include "ui/shell/ShellLinks.h"
#include "ui/shell_core/VersionCheck.h"
#include "ui/controls/HyperlinkStatic.h"

#include "app/core/Localisation.h"
#include "platform/core/Messages.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxMessageTarget.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdio>

namespace {

enum { kStatus = 1053, kLinkLabel = 1060, kLink = 1061, kClose = 1059 };

const char* kProductName = "VuvedIzarazide Darov Ederizo Duzeduzavaza";

std::string FormatString(int stringId, const char* product)
{
    return FormatLangString(stringId, product);
}

} // namespace

CNewVersionDialog::CNewVersionDialog(wxWindow* parent)
    : wxDialog(parent, kDialogId, "Check new version online...", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    m_target = WxMessageTarget::Create(this);
    SetFont(wxFontInfo(9).FaceName("Verdana"));
    m_status =
        new wxStaticText(this, kStatus, wxEmptyString, wxDefaultPosition, ConvertDialogToPixels(wxSize(203, 48)));
    m_linkLabel = new wxStaticText(this, kLinkLabel, "Website:");
    const std::string site = GetProductWebsiteUrl();
    m_link = new CHyperlinkStatic(this, kLink, wxString::FromUTF8(site));
    m_link->SetFitToText(false);
    // The link shows the website address but leads to the upgrade page.
    m_link->SetURL(GetUpgradePageUrl());
    m_link->SetColors(wxColour(100, 0, 0), wxColour(20, 20, 255));
    auto* linkRow = new wxBoxSizer(wxHORIZONTAL);
    linkRow->Add(m_linkLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    linkRow->Add(m_link, 0, wxALIGN_CENTER_VERTICAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_status, 1, wxEXPAND | wxALL, 12);
    top->Add(linkRow, 0, wxLEFT | wxRIGHT, 12);
    top->Add(new wxButton(this, kClose, "&Close"), 0, wxALIGN_RIGHT | wxALL, 12);
    SetSizerAndFit(top);
    // The row is hidden only after the sizer has it. A hidden item takes no space, so the next Fit
    // in SetStatus closes the gap.
    m_linkLabel->Hide();
    m_link->Hide();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, kClose);
    Bind(wxEVT_VI_MESSAGE, &CNewVersionDialog::OnViMessage, this);
    SetTitle(wxString::FromUTF8(LoadLangString(136)));
    TranslateDialog(this, kDialogId);
    CentreOnParent();
}

CNewVersionDialog::~CNewVersionDialog()
{
    // A result still on its way is dropped: this window stops being the notification target
    // and the download is abandoned.
    ClearVersionCheckNotify(m_target.get());
    m_target->Detach();
    if (m_started)
        GetVersionChecker().Cancel();
}

int CNewVersionDialog::ShowModal()
{
    // The call is queued and runs once the modal loop handles events, so the check starts with the
    // dialog already opening.
    if (m_checkOnOpen)
        CallAfter([this] { StartCheck(); });
    return wxDialog::ShowModal();
}

void CNewVersionDialog::StartCheck()
{
    // The target is registered before Start, so that even a very quick result has somewhere to go.
    SetVersionCheckNotify(m_target);
    SetStatus(FormatString(135, kProductName));
    // Tells the destructor that there is a check to cancel; a dialog that never started one leaves
    // the checker alone.
    m_started = true;
    GetVersionChecker().Start(MakeVersionCheckRequest());
}

void CNewVersionDialog::SetStatus(const std::string& text)
{
    // The text is kept apart from the label because Wrap puts line breaks into the label, and
    // GetStatusText returns it without them.
    m_statusText = text;
    m_status->SetLabel(wxString::FromUTF8(text));
    m_status->Wrap(ConvertDialogToPixels(wxSize(203, 0)).x);
    GetSizer()->Fit(this);
}

std::string CNewVersionDialog::GetStatusText() const
{
    return m_statusText;
}

bool CNewVersionDialog::IsLinkShown() const
{
    return m_link->IsShown();
}

void CNewVersionDialog::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_NEW_VERSION_FOUND: {
        // The first parameter packs two numbers as hundreds and remainder: 1205 gives 12 and 5.
        // The second parameter is passed on as the third number.
        const auto version = static_cast<unsigned>(event.GetWParam());
        SetStatus(FormatLangString(138, static_cast<int>(version / 100), static_cast<int>(version % 100),
                                   static_cast<int>(event.GetLParam())));
        m_linkLabel->Show();
        m_link->Show();
        // SetStatus fitted the dialog while the row was still hidden, so it is fitted again to
        // make room for the link.
        GetSizer()->Fit(this);
        m_link->Refresh();
        return;
    }
    case WM_NO_NEW_VERSION: SetStatus(LoadLangString(139)); return;
    case WM_VERSION_CHECK_FAILED: {
        // A message without a text payload gives null and leaves the status empty.
        const std::string* text = event.GetPayload<std::string>();
        SetStatus(text ? *text : std::string());
        return;
    }
    case WM_LANGUAGE_CHANGED: TranslateDialog(this, kDialogId); return;
    default: event.Skip(); return;
    }
}
