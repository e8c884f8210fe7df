#pragma once
#include <wx/bitmap.h>
#include <wx/panel.h>

// The photo information pane: the photo properties page centred on a white card skin.
class CPanelPhotoInfo : public wxPanel {
public:
    static constexpr int kDialogId = 360;

    CPanelPhotoInfo(wxWindow* parent, int id = kDialogId);
    wxWindow* GetPage() const { return m_page; }

private:
    void CentrePage();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxWindow* m_page = nullptr;
    wxBitmap m_skin;
};
