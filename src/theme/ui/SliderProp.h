#pragma once
#include <wx/propgrid/props.h>

class CThemeTemplateItem;

// A whole number chosen with a slider; the number stays visible left of the slider, and the value
// follows the slider while it is dragged.
class CSliderProp : public wxIntProperty {
public:
    CSliderProp(const wxString& label, long value, const wxString& description, CThemeTemplateItem* item);

    // Bounds given either way round are stored in ascending order.
    void SetRange(int low, int high);
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }

    const wxPGEditor* DoGetEditorClass() const override;

private:
    int m_min = 0;
    int m_max = 1000;
};
