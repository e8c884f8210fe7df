#pragma once
#include <wx/propgrid/props.h>

class CThemeTemplateItem;

// A secret text: shown as stars and typed into a password field, never shown in the clear.
class CPasswordProp : public wxStringProperty {
public:
    CPasswordProp(const wxString& label, const wxString& value, const wxString& description, CThemeTemplateItem* item);
    // Called after the property joined its grid.
    void MaskInGrid();
};
