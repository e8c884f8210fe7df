#include "publish/ui/DlgViewAlbum.h"

#include "publish/ui/PublishUi.h"
#include "ui/flash/ShockwaveFlash.h"

#include <wx/button.h>
#include <wx/sizer.h>

CDlgViewAlbum::CDlgViewAlbum(wxWindow* parent, const std::string& pagePath, const std::string& title)
    : wxDialog(parent, wxID_ANY, ToWx(title), wxDefaultPosition, wxSize(960, 760),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)
{
    m_player = new CShockwaveFlash(this, wxID_ANY);
    // A close button of its own: without a window manager there is no title bar to close it.
    m_close = new wxButton(this, wxID_CLOSE, ToWx(TranslateWord("&Close")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_player, 1, wxEXPAND);
    sizer->Add(m_close, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(sizer);
    // Escape presses it.
    SetEscapeId(wxID_CLOSE);
    m_close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); });
    m_showing = m_player->IsOk() && m_player->ShowPage(pagePath);
    CentreOnParent();
}
