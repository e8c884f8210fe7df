#pragma once
#include "theme/ui/PropPreview.h"

#include <wx/propgrid/props.h>

#include <cstdint>

class CThemeTemplateItem;

// A template colour, kept, shown and typed (in a masked edit) as eight hexadecimal digits with red
// in the low byte, beside a swatch; ffffffff stands for no colour ("Transparent...") and is drawn
// as a checkerboard. The description area shows the colour in a larger square.
class CZortColorProp : public wxLongStringProperty, public CPropPreview {
public:
    static constexpr std::uint32_t kTransparent = 0xFFFFFFFFu;

    CZortColorProp(const wxString& label, std::uint32_t colour, const wxString& description, CThemeTemplateItem* item);

    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
    wxString ValueToString(wxVariant& value, int argFlags) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags) const override;
    wxSize OnMeasureImage(int item) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;
    const wxPGEditor* DoGetEditorClass() const override;
    void DrawPreview(wxDC& dc, const wxRect& square) override;

    std::uint32_t GetColour() const;
    void SetColour(std::uint32_t colour);
};
