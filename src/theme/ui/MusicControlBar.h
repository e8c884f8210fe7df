#pragma once
#include <wx/panel.h>

class CImageButtonStrip;

// The button bar of the template step's music panel: a strip of Add, Delete and Get From CD.
class CMusicControlBar : public wxPanel {
public:
    static constexpr int kDialogId = 24511;

    explicit CMusicControlBar(wxWindow* parent);
    void EnableDelete(bool enable);
    CImageButtonStrip* GetStrip() const { return m_strip; }

private:
    void Forward(int command);

    CImageButtonStrip* m_strip = nullptr;
};
