#pragma once
#include <wx/dialog.h>

class CColorPickerButton;

// The borderless popup of a colour picker: twenty swatches (5101..5120) and "Other..." (5121).
// Choosing a swatch, or a colour from the full colour dialog, ends it with wxID_OK; a click
// anywhere else (the popup losing activation) or Esc ends it with wxID_CANCEL.
class CColorPopupDialog : public wxDialog {
public:
    static constexpr int kDialogId = 134;
    static constexpr int kFirstSwatchId = 5101;
    static constexpr int kOtherId = 5121;

    explicit CColorPopupDialog(CColorPickerButton* owner);

    int GetChosenIndex() const { return m_chosen; }

    // Where the popup goes: below the button, above it when it would leave the screen at the
    // bottom, and moved left by what it would stick out on the right.
    static wxPoint PlacePopup(const wxRect& buttonOnScreen, const wxSize& popup, const wxRect& screen);

    // A swatch click (5101..5120): makes it the most recent colour and ends with wxID_OK.
    void ChooseSwatch(int swatchId);

private:
    void OnOther(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnShow(wxShowEvent& event);
    void Finish(int result);

    CColorPickerButton* m_owner;
    int m_chosen = -1;
    bool m_inColourDialog = false;
    bool m_finished = false;
};
