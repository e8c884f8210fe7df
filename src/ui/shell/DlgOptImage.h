#pragma once
#include <wx/panel.h>

class wxCheckBox;
class CColorPickerButton;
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
    CColorPickerButton* m_imageColor = nullptr;
    wxRadioButton* m_thumbFit = nullptr;
    wxRadioButton* m_thumbFill = nullptr;
    CColorPickerButton* m_thumbColor = nullptr;
    wxCheckBox* m_autoExif = nullptr;
};
