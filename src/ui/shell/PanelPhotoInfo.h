#pragma once
#include "platform/wx/PaintablePicture.h"
#include <wx/bitmap.h>
#include <wx/panel.h>

// The photo information pane: the photo properties page centred on a white card skin.
class CPanelPhotoInfo : public wxPanel {
public:
    static constexpr int kDialogId = 360;

    CPanelPhotoInfo(wxWindow* parent, int id = kDialogId);
    // The page is made once, when first shown or asked for.
    void MakePage();
    wxWindow* GetPage();

private:
    void CentrePage();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxWindow* m_page = nullptr;
    bool m_pageMade = false;
    CPaintablePicture m_skin;
    bool m_skinLoaded = false;
};
