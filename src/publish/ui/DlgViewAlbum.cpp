#include "publish/ui/DlgViewAlbum.h"

#include "publish/ui/PublishUi.h"
#include "ui/flash/ShockwaveFlash.h"

#include <wx/sizer.h>

CDlgViewAlbum::CDlgViewAlbum(wxWindow* parent, const std::string& pagePath, const std::string& title)
    : wxDialog(parent, wxID_ANY, ToWx(title), wxDefaultPosition, wxSize(960, 760),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)
{
    m_player = new CShockwaveFlash(this, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_player, 1, wxEXPAND);
    SetSizer(sizer);
    m_showing = m_player->IsOk() && m_player->ShowPage(pagePath);
    CentreOnParent();
}
