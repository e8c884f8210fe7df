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
    // Makes the transition effects page if it is not made yet.
    wxWindow* GetTransitionEffect();
    CPanelPhotoInfo* GetPhotoInfo() const { return m_info; }

private:
    void MakeTransitionEffect();
    void ShowPane(wxWindow* pane);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxWindow* m_explorer = nullptr;
    wxWindow* m_transition = nullptr;
    bool m_transitionMade = false;
    wxSize m_firstSize;
    CPanelPhotoInfo* m_info = nullptr;
};
