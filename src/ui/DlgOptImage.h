#pragma once
#include <wx/panel.h>

class wxCheckBox;
class wxColourPickerCtrl;
class wxRadioButton;

// Options page "Image Options": scale mode and background colour of exported photos and
// thumbnails, and the EXIF description switch.
class CDlgOptImage : public wxPanel {
public:
    static constexpr int kDialogId = 381;

    explicit CDlgOptImage(wxWindow* parent);

    void Apply();
    void OnLanguageChanged();

private:
    void Fill();

    wxRadioButton* m_imageFit = nullptr;
    wxRadioButton* m_imageFill = nullptr;
    wxColourPickerCtrl* m_imageColor = nullptr;
    wxRadioButton* m_thumbFit = nullptr;
    wxRadioButton* m_thumbFill = nullptr;
    wxColourPickerCtrl* m_thumbColor = nullptr;
    wxCheckBox* m_autoExif = nullptr;
};
