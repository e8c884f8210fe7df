/*
 * Edits an integer property with a slider that sits beside its number. A single CSliderEditor,
 * registered on first use, serves all these properties, so it keeps no state and works on the
 * property and control passed to each call. A move of the slider reaches OnEvent, which hands the
 * new value to the grid and repaints the number, while GetValueFromControl reads the position
 * back.
 */
#include "theme/ui/SliderProp.h"

#include "theme/step/ThemeStepRules.h"

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/dc.h>
#include <wx/slider.h>

#include <algorithm>

namespace {

class CSliderEditor : public wxPGEditor {
public:
    wxString GetName() const override { return "ThemeSlider"; }

    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override
    {
        auto* prop = static_cast<CSliderProp*>(property);
        // The number keeps a strip at the left of the value cell.
        const int strip = grid->GetRowHeight() + 16;
        // With a row height of 20 the strip is 36, so a cell 150 wide leaves 114 for the slider; a
        // very narrow cell still gets 10.
        auto* slider = new wxSlider();
        slider->Create(grid->GetPanel(), wxID_ANY, ClampedValue(prop), prop->GetMin(), prop->GetMax(),
                       wxPoint(pos.x + strip, pos.y), wxSize(std::max(10, size.x - strip), size.y), wxSL_HORIZONTAL);
        slider->SetBackgroundColour(grid->GetCellBackgroundColour());
        return wxPGWindowList(slider);
    }

    void UpdateControl(wxPGProperty* property, wxWindow* control) const override
    {
        if (auto* slider = wxDynamicCast(control, wxSlider))
            slider->SetValue(ClampedValue(static_cast<CSliderProp*>(property)));
    }

    void DrawValue(wxDC& dc, const wxRect& rect, wxPGProperty* property, const wxString& text) const override
    {
        // An unspecified value leaves the strip blank rather than showing a number nobody set.
        if (!property->IsValueUnspecified())
            dc.DrawText(text, rect.x + wxPG_XBEFORETEXT, rect.y);
    }

    bool OnEvent(wxPropertyGrid* grid, wxPGProperty* property, wxWindow* control, wxEvent& event) const override
    {
        if (event.GetEventType() != wxEVT_SLIDER)
            return false;
        auto* slider = wxDynamicCast(control, wxSlider);
        // A slider event without a new position is not reported as a change.
        if (!slider || slider->GetValue() == property->GetValue().GetLong())
            return false;
        // This hands the grid a pending value; the property takes it once the grid has handled the
        // event, and the true returned below tells the grid that there is one.
        property->SetValueInEvent(static_cast<long>(slider->GetValue()));
        grid->RefreshProperty(property);
        return true;
    }

    bool GetValueFromControl(wxVariant& variant, wxPGProperty* property, wxWindow* control) const override
    {
        auto* slider = wxDynamicCast(control, wxSlider);
        if (!slider)
            return false;
        const long position = slider->GetValue();
        // An unspecified property takes any position as new, even one equal to the slider's
        // starting point.
        if (!property->IsValueUnspecified() && property->GetValue().GetLong() == position)
            return false;
        variant = position;
        return true;
    }

    // A slider has no empty state, so the control stays where it is.
    void SetValueToUnspecified(wxPGProperty*, wxWindow*) const override {}

private:
    static int ClampedValue(CSliderProp* prop)
    {
        // A null value counts as 0 and is then clamped: in a range of 10 to 50 the slider starts
        // at 10. std::clamp needs a minimum that is not above the maximum.
        const long value = prop->GetValue().IsNull() ? 0 : prop->GetValue().GetLong();
        return static_cast<int>(std::clamp<long>(value, prop->GetMin(), prop->GetMax()));
    }
};

const wxPGEditor* SliderEditor()
{
    // The static registers the editor once, and wxPropertyGrid owns it from then on.
    static wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new CSliderEditor());
    return editor;
}

} // namespace

CSliderProp::CSliderProp(const wxString& label, long value, const wxString& description, CThemeTemplateItem* item)
    : wxIntProperty(label, wxPG_LABEL, value)
{
    SetClientData(item);
    SetHelpString(description);
}

// The stored value is not adjusted: with 150 and a range of 0 to 100, the slider stands at 100
// while the property keeps 150. Set the range before the editor opens, because CreateControls
// reads it just once.
void CSliderProp::SetRange(int low, int high)
{
    OrderRange(low, high);
    m_min = low;
    m_max = high;
}

const wxPGEditor* CSliderProp::DoGetEditorClass() const
{
    return SliderEditor();
}
