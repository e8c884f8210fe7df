#pragma once
#include <wx/panel.h>

class CImageButtonStrip;

// The bar under the theme preview: Play (render everything again), Refresh (apply the settings)
// and Stop, each a one-button strip.
class CPreviewControlBar : public wxPanel {
public:
    static constexpr int kDialogId = 24509;

    explicit CPreviewControlBar(wxWindow* parent);
    // 0 Play, 1 Refresh, 2 Stop.
    CImageButtonStrip* GetStrip(int command) const { return m_strips[command]; }

private:
    static void Forward(int command);

    CImageButtonStrip* m_strips[3] = {nullptr, nullptr, nullptr};
};
