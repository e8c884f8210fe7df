#pragma once
#include <wx/panel.h>

// The publish step's upper panel: the output kind page, centred on white.
class CPanelPublishTop : public wxPanel {
public:
    static constexpr int kDialogId = 357;

    CPanelPublishTop(wxWindow* parent, int id = kDialogId);
    wxWindow* GetPage() const { return m_page; }

private:
    void CentrePage();

    wxWindow* m_page = nullptr;
};
