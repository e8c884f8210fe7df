#pragma once
#include <wx/bitmap.h>
#include <wx/dialog.h>

// The About box: the splash picture in a window of its size; a click closes it.
class CAboutDlg : public wxDialog {
public:
    explicit CAboutDlg(wxWindow* parent);

private:
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_bitmap;
};
