/*
 * Builds a float property that carries its template item as client data, with help text.
 */
#include "theme/ui/DoubleProp.h"

CDoubleProp::CDoubleProp(const wxString& label, double value, const wxString& description, CThemeTemplateItem* item)
    : wxFloatProperty(label, wxPG_LABEL, value)
{
    SetClientData(item);
    SetHelpString(description);
    SetAttribute(wxPG_FLOAT_PRECISION, 2);
}
