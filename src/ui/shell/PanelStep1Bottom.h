#pragma once
#include <wx/panel.h>

// The photo step's lower panel: the storyboard host page, filling the panel.
class CPanelStep1Bottom : public wxPanel {
public:
    static constexpr int kDialogId = 300;

    CPanelStep1Bottom(wxWindow* parent, int id = kDialogId);
    wxWindow* GetPage() const { return m_page; }

private:
    void OnSize(wxSizeEvent& event);

    wxWindow* m_page = nullptr;
};
