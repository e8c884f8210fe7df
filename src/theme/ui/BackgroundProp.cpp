#include "theme/ui/BackgroundProp.h"

#include "app/core/DialogFolders.h"

#include "theme/ui/PropColours.h"
#include "theme/step/ThemeStepRules.h"

#include <wx/colordlg.h>
#include <wx/dc.h>
#include <wx/filedlg.h>
#include <wx/propgrid/propgrid.h>

CBackgroundProp::CBackgroundProp(const wxString& label, const wxString& value, const wxString& bitmapFile,
                                 const wxString& description, CThemeTemplateItem* item)
    : CTwoButtonsProp(label, value, bitmapFile, item)
{
    SetHelpString(description);
    ChangeFlag(wxPG_PROP_CUSTOMIMAGE, true);
    ApplyText(value.ToStdString(wxConvUTF8));
}

void CBackgroundProp::ApplyText(const std::string& text)
{
    const BackgroundValue parsed = ParseBackgroundValue(text);
    m_imageMode = parsed.imageMode;
    if (m_imageMode)
        m_imagePath = parsed.text;
    else
        m_colour = parsed.colour;
    SetValue(wxString::FromUTF8(parsed.text));
}

wxString CBackgroundProp::ValueToString(wxVariant& value, int) const
{
    // A colour is shown red first; the value keeps the template's digits.
    const BackgroundValue parsed = ParseBackgroundValue(value.GetString().ToStdString(wxConvUTF8));
    if (parsed.imageMode)
        return value.GetString();
    return wxString::FromUTF8(FormatHtmlColour(parsed.colour));
}

bool CBackgroundProp::StringToValue(wxVariant& variant, const wxString& text, int) const
{
    // A typed colour keeps six digits; a typed path is kept as it is when the file exists.
    const std::string typed = text.ToStdString(wxConvUTF8);
    std::uint32_t colour = 0;
    const BackgroundValue parsed = ParseHtmlColour(typed, colour) ? BackgroundValue{false, colour, FormatHex6(colour)}
                                                                  : ParseBackgroundValue(typed);
    const wxString value = wxString::FromUTF8(parsed.text);
    if (variant.GetType() == "string" && variant.GetString() == value)
        return false;
    variant = value;
    return true;
}

bool CBackgroundProp::OnLeftButton(wxPropertyGrid* grid)
{
    wxColourData data;
    data.SetColour(ColourFromTemplate(m_colour));
    wxColourDialog dialog(grid, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    m_imageMode = false;
    m_colour = TemplateFromColour(dialog.GetColourData().GetColour());
    SetValue(wxString::FromUTF8(FormatHex8(m_colour)));
    grid->RefreshProperty(this);
    return true;
}

bool CBackgroundProp::OnRightButton(wxPropertyGrid* grid)
{
    wxFileDialog dialog(
        grid, wxString(), wxString(), wxString(),
        "All Supported Formats(*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png;*.gif)|"
        "*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png;*.gif;*.JPG;*.JPEG;*.TIF;*.TIFF;*.BMP;*.PCX;*.PNG;*.GIF|"
        "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|TIFF(*.tif;*.tiff)|*.tif;*.tiff|Bitmap(*.bmp)|*.bmp|"
        "PNG (*.png)|*.png|GIF(*.gif)|*.gif",
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (m_imageMode && !m_imagePath.empty())
        dialog.SetPath(wxString::FromUTF8(m_imagePath));
    else
        dialog.SetDirectory(wxString::FromUTF8(GetDialogStartFolder(DialogFolderKind::Photos)));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const std::string path = dialog.GetPath().ToStdString(wxConvUTF8);
    m_imageMode = true;
    if (path != m_imagePath) {
        m_imagePath = path;
        SetValue(wxString::FromUTF8(path));
    }
    grid->RefreshProperty(this);
    return true;
}

wxSize CBackgroundProp::OnMeasureImage(int) const
{
    return wxPG_DEFAULT_IMAGE_SIZE;
}

void CBackgroundProp::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData&)
{
    // The value may have been typed since the swatch was last drawn.
    const BackgroundValue parsed = ParseBackgroundValue(GetValue().GetString().ToStdString(wxConvUTF8));
    m_imageMode = parsed.imageMode;
    if (parsed.imageMode) {
        m_imagePath = parsed.text;
        m_thumbnail.SetPath(m_imagePath);
        m_thumbnail.Draw(dc, rect);
        return;
    }
    m_colour = parsed.colour;
    dc.SetBrush(wxBrush(ColourFromTemplate(m_colour)));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(rect);
}
