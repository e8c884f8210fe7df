/*
 * Lets one property-grid row hold either a colour or an image path, with m_imageMode choosing
 * which of m_colour and m_imagePath counts. Typed text passes through StringToValue into the
 * stored string, and OnSetValue then brings the mode, colour and thumbnail into line with it.
 * ApplyText and the two dialog buttons work the other way round: they set mode and fields first
 * and call SetValue last, because SetValue runs OnSetValue, which reads them. The painting methods
 * draw from the fields, not from the stored string.
 */
#include "theme/ui/BackgroundProp.h"

#include "app/core/DialogFolders.h"
#include "app/core/Localisation.h"
#include "theme/model/TemplatePaths.h"
#include "theme/step/ThemeStepRules.h"
#include "theme/ui/HexMask.h"
#include "theme/ui/PropColours.h"
#include "theme/ui/ThemeTemplatePropWnd.h"

#include <wx/colordlg.h>
#include <wx/dc.h>
#include <wx/filedlg.h>
#include <wx/propgrid/propgrid.h>

CBackgroundProp::CBackgroundProp(const wxString& label, const wxString& value, const wxString& bitmapFile,
                                 const wxString& description, CThemeTemplateItem* item)
    : CTwoButtonsProp(label, value, bitmapFile, item)
{
    SetHelpString(description);
    ApplyText(value.ToStdString(wxConvUTF8));
}

// Changes the mode and the swatch flag alone; callers fill in m_colour or m_imagePath themselves,
// and the other mode's field keeps its old content.
void CBackgroundProp::SetImageMode(bool imageMode)
{
    m_imageMode = imageMode;
    // The swatch shows only in colour mode; in image mode the cell shows the path alone.
    ChangeFlag(wxPG_PROP_CUSTOMIMAGE, !imageMode);
}

void CBackgroundProp::ApplyText(const std::string& text)
{
    const BackgroundValue parsed = ParseBackgroundValue(text);
    SetImageMode(parsed.imageMode);
    if (parsed.imageMode) {
        m_imagePath = parsed.text;
        m_thumbnail.SetPath(m_imagePath);
    } else {
        m_colour = parsed.colour;
    }
    SetValue(wxString::FromUTF8(parsed.text));
}

void CBackgroundProp::OnSetValue()
{
    // A value set from outside (a typed path, a colour) decides the mode as at construction;
    // the dialogs' eight-digit colours stay colours.
    const std::string text = GetValue().GetString().ToStdString(wxConvUTF8);
    // ApplyText and the file dialog store the path before SetValue, so their call ends here and
    // the thumbnail is not set a second time.
    if (m_imageMode && text == m_imagePath)
        return;
    // An existing file switches a colour to image mode, but nothing here switches back: in image
    // mode, text that names no file stays a path, even if it looks like hexadecimal digits.
    if (!text.empty() && IsRegularFile(text)) {
        SetImageMode(true);
        m_imagePath = text;
        m_thumbnail.SetPath(m_imagePath);
    } else if (m_imageMode) {
        // A typed path that names no file: kept, without a picture.
        m_imagePath = text;
        m_thumbnail.SetPath(std::string());
    } else {
        m_colour = ParseHexColour(text);
    }
}

// Pure red, stored as 0000FF, is shown as #FF0000; StringToValue turns it back.
wxString CBackgroundProp::ValueToString(wxVariant& value, int) const
{
    if (m_imageMode)
        return value.GetString();
    // The value keeps the template's six digits (red in the low byte); people read red first.
    return wxString::FromUTF8(FormatHtmlColour(ParseHexColour(value.GetString().ToStdString(wxConvUTF8))));
}

bool CBackgroundProp::StringToValue(wxVariant& variant, const wxString& text, int) const
{
    // In colour mode the masked edit holds "#RRGGBB" as shown or the template's digits; in
    // image mode a path.
    const std::string typed = text.Strip(wxString::both).ToStdString(wxConvUTF8);
    std::uint32_t colour = 0;
    // The HTML reading comes first because the two notations put red at opposite ends; text it
    // rejects is read as template digits.
    if (!m_imageMode && !ParseHtmlColour(typed, colour))
        colour = ParseHexColour(typed);
    const wxString value = m_imageMode ? text : wxString::FromUTF8(FormatHex6(colour));
    // Returning false tells the grid that nothing changed. Colours are compared as numbers, so the
    // colour dialog's eight digits can equal six typed ones.
    if (variant.GetType() == "string" &&
        (m_imageMode ? variant.GetString() == value
                     : ParseHexColour(variant.GetString().ToStdString(wxConvUTF8)) == colour))
        return false;
    variant = value;
    return true;
}

void CBackgroundProp::OnEditorCreated(wxWindow* editor)
{
    if (!m_imageMode)
        ApplyHexMask(editor, 7, IsEnabled() && !HasFlag(wxPG_PROP_READONLY));
}

bool CBackgroundProp::OnLeftButton(wxPropertyGrid* grid)
{
    wxColourData data;
    data.SetColour(ColourFromTemplate(m_colour));
    wxColourDialog dialog(grid, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The mode must change before SetValue: in image mode OnSetValue would take the new digits for
    // a path.
    SetImageMode(false);
    m_colour = TemplateFromColour(dialog.GetColourData().GetColour());
    SetValue(wxString::FromUTF8(FormatHex8(m_colour)));
    grid->RefreshProperty(this);
    if (CThemeTemplatePropWnd* list = CThemeTemplatePropWnd::FromGrid(grid))
        list->RefreshDescription();
    return true;
}

bool CBackgroundProp::OnRightButton(wxPropertyGrid* grid)
{
    wxFileDialog dialog(
        grid, wxString(), wxString(), wxString(),
        wxString::FromUTF8(TranslateWord("All Supported Formats")) +
            "(*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png;*.gif)|"
            "*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png;*.gif;*.JPG;*.JPEG;*.TIF;*.TIFF;*.BMP;*.PCX;*.PNG;*.GIF|"
            "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|TIFF(*.tif;*.tiff)|*.tif;*.tiff|" +
            wxString::FromUTF8(TranslateWord("Bitmap")) +
            "(*.bmp)|*.bmp|"
            "PNG (*.png)|*.png|GIF(*.gif)|*.gif",
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (m_imageMode && !m_imagePath.empty())
        dialog.SetPath(wxString::FromUTF8(m_imagePath));
    else
        dialog.SetDirectory(wxString::FromUTF8(GetDialogStartFolder(DialogFolderKind::Photos)));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const std::string path = dialog.GetPath().ToStdString(wxConvUTF8);
    SetImageMode(true);
    if (path != m_imagePath) {
        m_imagePath = path;
        m_thumbnail.SetPath(m_imagePath);
        SetValue(wxString::FromUTF8(path));
    }
    grid->RefreshProperty(this);
    if (CThemeTemplatePropWnd* list = CThemeTemplatePropWnd::FromGrid(grid))
        list->RefreshDescription();
    return true;
}

wxSize CBackgroundProp::OnMeasureImage(int) const
{
    return m_imageMode ? wxSize(0, 0) : wxPG_DEFAULT_IMAGE_SIZE;
}

void CBackgroundProp::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData&)
{
    if (m_imageMode)
        return;
    dc.SetBrush(wxBrush(ColourFromTemplate(m_colour)));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(rect);
}

void CBackgroundProp::DrawPreview(wxDC& dc, const wxRect& square)
{
    dc.SetPen(*wxBLACK_PEN);
    if (!m_imageMode) {
        dc.SetBrush(wxBrush(ColourFromTemplate(m_colour)));
        dc.DrawRectangle(square);
        return;
    }
    if (m_thumbnail.IsOk()) {
        // With no brush, the closing DrawRectangle adds just the frame and leaves the picture
        // visible.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // Deflate changes the rectangle it is called on, hence the copy; a 100 by 100 square
        // leaves 98 by 98 for the picture.
        m_thumbnail.Draw(dc, wxRect(square).Deflate(1));
    } else {
        dc.SetBrush(wxBrush(wxColour(12, 34, 100)));
    }
    dc.DrawRectangle(square);
}
