#pragma once
#include <wx/panel.h>

// The bar under the theme preview: Play (render everything again), Refresh (apply the settings)
// and Stop.
class CPreviewControlBar : public wxPanel {
public:
    static constexpr int kDialogId = 24509;

    explicit CPreviewControlBar(wxWindow* parent);

private:
    static void Forward(int command);
};
