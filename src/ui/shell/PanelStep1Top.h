#pragma once
#include <wx/panel.h>

class CPanelPhotoInfo;

// The photo step's upper panel: the explorer, the transition effects and the photo information,
// one visible at a time, each filling the panel.
class CPanelStep1Top : public wxPanel {
public:
    static constexpr int kDialogId = 301;

    CPanelStep1Top(wxWindow* parent, int id = kDialogId);

    void ShowExplorer();
    void ShowTransitionEffect();
    void ShowPhotoInfo();
    wxWindow* GetExplorer() const { return m_explorer; }
    wxWindow* GetTransitionEffect() const { return m_transition; }
    CPanelPhotoInfo* GetPhotoInfo() const { return m_info; }

private:
    void ShowPane(wxWindow* pane);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxWindow* m_explorer = nullptr;
    wxWindow* m_transition = nullptr;
    CPanelPhotoInfo* m_info = nullptr;
};
