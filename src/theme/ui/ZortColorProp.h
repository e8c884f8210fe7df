#pragma once
#include <wx/propgrid/props.h>

#include <cstdint>

class CThemeTemplateItem;

// A template colour, kept as eight hexadecimal digits with red in the low byte, shown and typed
// as "#RRGGBB" beside a swatch; ffffffff stands for no colour, shown as "Transparent" and drawn
// as a checkerboard.
class CZortColorProp : public wxLongStringProperty {
public:
    static constexpr std::uint32_t kTransparent = 0xFFFFFFFFu;

    CZortColorProp(const wxString& label, std::uint32_t colour, const wxString& description, CThemeTemplateItem* item);

    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
    wxString ValueToString(wxVariant& value, int argFlags) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags) const override;
    wxSize OnMeasureImage(int item) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;

    std::uint32_t GetColour() const;
    void SetColour(std::uint32_t colour);
};
