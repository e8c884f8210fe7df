#include "ui/controls/TransparentButton.h"

#include "platform/wx/WxIds.h"

CTransparentButton::CTransparentButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Create(parent, id, label, pos, size, style);
}

bool CTransparentButton::Create(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                                long style)
{
    // GTK draws check and push buttons without a background of their own, so the parent's skin
    // shows through as it is; no snapshot of it is needed.
    if (!wxCheckBox::Create(parent, wxids::ToWx(id), label, pos, size, style))
        return false;
    m_transparent = true;
    return true;
}
