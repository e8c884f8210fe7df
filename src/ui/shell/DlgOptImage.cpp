/*
 * Edits how photos and thumbnails are scaled and coloured, and whether EXIF data is loaded as the
 * description. One lambda builds the same group of controls for photos and for thumbnails. Fill
 * reads the settings structure of the application data into the controls at construction, and
 * Apply writes it back directly, field by field. Until Apply runs, changes live only in the
 * controls.
 */
#include "ui/shell/DlgOptImage.h"

#include "ui/shell/LangWindow.h"
#include "ui/controls/ColorPickerButton.h"

#include "app/core/AppData.h"
#include "platform/core/Messages.h"
#include "platform/wx/WxMessageTarget.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

enum {
    kImageFit = 1235,
    kImageFill = 1236,
    kImageColor = 1239,
    kThumbFit = 1237,
    kThumbFill = 1238,
    kThumbColor = 1240,
    kAutoExif = 1147,
    kImageBox = 24230,
    kImageColorLabel = 24231,
    kThumbBox = 24232,
    kThumbColorLabel = 24233,
};

} // namespace

CDlgOptImage::CDlgOptImage(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The last three parameters are references to pointers, so each call fills in the members for
    // its own group; Fill and Apply depend on both calls having been made.
    auto makeGroup = [this, top](int boxId, const char* title, int fitId, int fillId, int labelId, int colourId,
                                 wxRadioButton*& fit, wxRadioButton*& fill, CColorPickerButton*& colour) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        box->GetStaticBox()->SetId(boxId);
        wxWindow* parentBox = box->GetStaticBox();
        // wxRB_GROUP opens a new radio group, and the next button, made without the flag, joins
        // it. The two exclude each other without touching the other box.
        fit = new wxRadioButton(parentBox, fitId, "Scale to fit", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        fill = new wxRadioButton(parentBox, fillId, "Scale to fill");
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(fit, 0, wxRIGHT, 16);
        row->Add(fill, 0);
        box->Add(row, 0, wxALL, 6);
        auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
        colourRow->Add(new wxStaticText(parentBox, labelId, "Background Color:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                       8);
        colour = new CColorPickerButton(parentBox, colourId, wxDefaultPosition, wxSize(64, 24));
        colourRow->Add(colour, 0, wxALIGN_CENTER_VERTICAL);
        box->Add(colourRow, 0, wxALL, 6);
        top->Add(box, 0, wxEXPAND | wxBOTTOM, 8);
    };
    makeGroup(kImageBox, "Image Scale Options", kImageFit, kImageFill, kImageColorLabel, kImageColor, m_imageFit,
              m_imageFill, m_imageColor);
    makeGroup(kThumbBox, "Thumbnail Scale Options", kThumbFit, kThumbFill, kThumbColorLabel, kThumbColor, m_thumbFit,
              m_thumbFill, m_thumbColor);
    m_autoExif = new wxCheckBox(this, kAutoExif, "Automatically load photo's EXIF as description");
    top->Add(m_autoExif, 0, wxALL, 4);
    SetSizer(top);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            OnLanguageChanged();
        else
            event.Skip();
    });
    Fill();
    TranslateDialog(this, kDialogId);
}

void CDlgOptImage::Fill()
{
    const CAppSettings& settings = GetAppData()->m_settings;
    // Brings any stored number to 0 or 1, negative ones included: -1 % 2 is -1, plus 2 is 1, so it
    // means fill; 2 gives 0 and means fit.
    const bool imageFill = ((settings.nImageScale % 2) + 2) % 2 == 1;
    const bool thumbFill = ((settings.nThumbScale % 2) + 2) % 2 == 1;
    m_imageFit->SetValue(!imageFill);
    m_imageFill->SetValue(imageFill);
    m_thumbFit->SetValue(!thumbFill);
    m_thumbFill->SetValue(thumbFill);
    // Colours are kept as int in the settings and as unsigned in the button; Apply casts them back
    // the other way.
    m_imageColor->SetColor(static_cast<std::uint32_t>(settings.nImageBkColor));
    m_thumbColor->SetColor(static_cast<std::uint32_t>(settings.nThumbBkColor));
    m_autoExif->SetValue(settings.bAutoLoadExif != 0);
}

void CDlgOptImage::OnLanguageChanged()
{
    TranslateDialog(this, kDialogId);
}

void CDlgOptImage::Apply()
{
    // A reference, not a copy: the assignments below change the application's settings themselves.
    CAppSettings& settings = GetAppData()->m_settings;
    // Testing the fill button is enough, since fit is the only other state. A stored 3, shown as
    // fill, is written back as 1.
    settings.nImageScale = m_imageFill->GetValue() ? 1 : 0;
    settings.nThumbScale = m_thumbFill->GetValue() ? 1 : 0;
    settings.nImageBkColor = static_cast<int>(m_imageColor->GetColor());
    settings.nThumbBkColor = static_cast<int>(m_thumbColor->GetColor());
    settings.bAutoLoadExif = m_autoExif->GetValue() ? 1 : 0;
}
