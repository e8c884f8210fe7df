#pragma once
#include <wx/bitmap.h>
#include <wx/panel.h>

class ViMessageEvent;
class wxRadioButton;
class wxStaticText;
class wxStaticBox;

// The output kind: Flash files only, a gift disc, or Flash files uploaded to the album service.
class CDlgOutputOption : public wxPanel {
public:
    static constexpr int kDialogId = 230;

    explicit CDlgOutputOption(wxWindow* parent);

    // Shows the project's output mode and the page that goes with it.
    void ApplyOutputMode();
    void SyncOutputMode();
    int GetRadioValue() const;

private:
    void OnRadio(wxCommandEvent& event);
    void OnViMessage(ViMessageEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxRadioButton* m_radios[3] = {};
    wxStaticBox* m_group = nullptr;
    wxStaticText* m_description = nullptr;
    wxBitmap m_background;
};
