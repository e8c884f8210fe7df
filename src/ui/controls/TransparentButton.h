#pragma once
#include <wx/checkbox.h>

// A check box that lets its parent's background (a skin, a gradient) show through it.
class CTransparentButton : public wxCheckBox {
public:
    CTransparentButton() = default;
    CTransparentButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    bool IsTransparent() const { return m_transparent; }

private:
    bool m_transparent = true;
};
