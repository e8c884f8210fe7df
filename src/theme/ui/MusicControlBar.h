#pragma once
#include <wx/panel.h>

class wxButton;

// The button bar of the template step's music panel: Add, Delete and Get From CD.
class CMusicControlBar : public wxPanel {
public:
    static constexpr int kDialogId = 24511;

    explicit CMusicControlBar(wxWindow* parent);
    void EnableDelete(bool enable);

private:
    void Forward(int command);

    wxButton* m_delete = nullptr;
};
