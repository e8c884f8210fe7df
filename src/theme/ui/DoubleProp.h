#pragma once
#include <wx/propgrid/props.h>

class CThemeTemplateItem;

// A number with a fraction, shown with two decimals.
class CDoubleProp : public wxFloatProperty {
public:
    CDoubleProp(const wxString& label, double value, const wxString& description, CThemeTemplateItem* item);
};
