#pragma once
#include <wx/propgrid/manager.h>

// One tab of the template property editor: the properties of one template group, with the
// description area below them.
class CThemeTemplatePropWnd : public wxPropertyGridManager {
public:
    CThemeTemplatePropWnd(wxWindow* parent, int id);

    // Ends the edit in progress, committing its value, and selects nothing.
    void EndEdit();
};
