#pragma once
#include <wx/panel.h>

// The publish step's lower panel: the publish page or the burn page, centred, on a soft
// white-to-blue gradient.
class CPanelOutput : public wxPanel {
public:
    static constexpr int kDialogId = 314;

    CPanelOutput(wxWindow* parent, int id = kDialogId);

    void ShowPublishPage();
    void ShowBurnPage();
    wxWindow* GetPublishPage() const { return m_publish; }
    wxWindow* GetBurnPage() const { return m_burn; }

private:
    void PlacePages();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxWindow* m_publish = nullptr;
    wxWindow* m_burn = nullptr;
};
