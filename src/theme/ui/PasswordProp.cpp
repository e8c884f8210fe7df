#include "theme/ui/PasswordProp.h"

CPasswordProp::CPasswordProp(const wxString& label, const wxString& value, const wxString& description,
                             CThemeTemplateItem* item)
    : wxStringProperty(label, wxPG_LABEL, value)
{
    SetClientData(item);
    SetHelpString(description);
}

void CPasswordProp::MaskInGrid()
{
    // The attribute rebuilds the editor, so it can only be set once the property is in a grid.
    SetAttribute(wxPG_STRING_PASSWORD, true);
}
