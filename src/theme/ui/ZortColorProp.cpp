#include "theme/ui/ZortColorProp.h"

#include "app/core/Localisation.h"
#include "theme/ui/HexMask.h"
#include "theme/ui/PropColours.h"
#include "theme/step/ThemeStepRules.h"

#include <wx/colordlg.h>
#include <wx/menu.h>
#include <wx/dc.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>

CZortColorProp::CZortColorProp(const wxString& label, std::uint32_t colour, const wxString& description,
                               CThemeTemplateItem* item)
    : wxLongStringProperty(label, wxPG_LABEL, wxString::FromUTF8(FormatHex8(colour)))
{
    SetClientData(item);
    SetHelpString(description);
    ChangeFlag(wxPG_PROP_CUSTOMIMAGE, true);
}

std::uint32_t CZortColorProp::GetColour() const
{
    return ParseHexColour(GetValue().GetString().ToStdString());
}

void CZortColorProp::SetColour(std::uint32_t colour)
{
    SetValue(wxString::FromUTF8(FormatHex8(colour)));
}

wxString CZortColorProp::ValueToString(wxVariant& value, int) const
{
    // The value keeps the template's form (eight digits, red in the low byte); people read
    // colours red first.
    const std::uint32_t colour = ParseHexColour(value.GetString().ToStdString());
    if (colour == kTransparent)
        return wxString::FromUTF8(TranslateWord("Transparent"));
    return wxString::FromUTF8(FormatHtmlColour(colour));
}

bool CZortColorProp::StringToValue(wxVariant& variant, const wxString& text, int) const
{
    // "#RRGGBB" as shown, the word for no colour, or the template's own digits.
    const std::string typed = text.Strip(wxString::both).ToStdString(wxConvUTF8);
    std::uint32_t colour = 0;
    if (typed == TranslateWord("Transparent"))
        colour = kTransparent;
    else if (!ParseHtmlColour(typed, colour))
        colour = ParseHexColour(typed);
    const wxString normal = wxString::FromUTF8(FormatHex8(colour));
    if (variant.GetType() == "string" && variant.GetString() == normal)
        return false;
    variant = normal;
    return true;
}

bool CZortColorProp::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value)
{
    const std::uint32_t current = ParseHexColour(value.GetString().ToStdString());
    // The automatic choice stands for no colour; any other goes through the colour dialog.
    wxMenu choices;
    choices.Append(1, wxString::FromUTF8(TranslateWord("Transparent...")));
    choices.Append(2, wxString::FromUTF8(TranslateWord("Custom...")));
    const int choice = grid->GetPopupMenuSelectionFromUser(choices);
    if (choice == 1) {
        value = wxString::FromUTF8(FormatHex8(kTransparent));
        return current != kTransparent;
    }
    if (choice != 2)
        return false;
    wxColourData data;
    data.SetChooseFull(true);
    if (current != kTransparent)
        data.SetColour(ColourFromTemplate(current));
    wxColourDialog dialog(grid, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    value = wxString::FromUTF8(FormatHex8(TemplateFromColour(dialog.GetColourData().GetColour())));
    return true;
}

wxSize CZortColorProp::OnMeasureImage(int) const
{
    return wxPG_DEFAULT_IMAGE_SIZE;
}

namespace {

// The colour, or for no colour three by three squares starting dark.
void FillColour(wxDC& dc, const wxRect& rect, std::uint32_t colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (colour == CZortColorProp::kTransparent) {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const int x0 = rect.x + rect.width * column / 3, x1 = rect.x + rect.width * (column + 1) / 3;
                const int y0 = rect.y + rect.height * row / 3, y1 = rect.y + rect.height * (row + 1) / 3;
                dc.SetBrush(wxBrush((row + column) % 2 == 0 ? wxColour(0xB0, 0xB0, 0xB0) : wxColour(0xF0, 0xF0, 0xF0)));
                dc.DrawRectangle(x0, y0, x1 - x0, y1 - y0);
            }
    } else {
        dc.SetBrush(wxBrush(ColourFromTemplate(colour)));
        dc.DrawRectangle(rect);
    }
}

// The text editor and button of a long text, the text a masked edit of a colour: "#RRGGBB" or
// the template's eight digits.
class CColourEditor : public wxPGTextCtrlAndButtonEditor {
public:
    wxString GetName() const override { return "ThemeColour"; }

    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override
    {
        wxPGWindowList windows = wxPGTextCtrlAndButtonEditor::CreateControls(grid, property, pos, size);
        ApplyHexMask(windows.GetPrimary(), 8, property->IsEnabled() && !property->HasFlag(wxPG_PROP_READONLY));
        return windows;
    }
};

} // namespace

const wxPGEditor* CZortColorProp::DoGetEditorClass() const
{
    static wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new CColourEditor());
    return editor;
}

void CZortColorProp::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData&)
{
    FillColour(dc, rect, GetColour());
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(rect);
}

void CZortColorProp::DrawPreview(wxDC& dc, const wxRect& square)
{
    FillColour(dc, wxRect(square).Deflate(1), GetColour());
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(168, 189, 216)));
    dc.DrawRectangle(square);
}
