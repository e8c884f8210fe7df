#include "theme/ui/ThemeTemplatePropWnd.h"

#include <wx/propgrid/propgrid.h>

CThemeTemplatePropWnd::CThemeTemplatePropWnd(wxWindow* parent, int id)
    : wxPropertyGridManager(parent, id, wxDefaultPosition, wxDefaultSize,
                            wxPG_DESCRIPTION | wxPG_SPLITTER_AUTO_CENTER | wxPG_BOLD_MODIFIED | wxTAB_TRAVERSAL)
{
    wxPropertyGrid* grid = GetGrid();
    grid->SetCellBackgroundColour(*wxWHITE);
    grid->SetCellTextColour(*wxBLACK);
    grid->SetCaptionBackgroundColour(wxColour(0xDD, 0xE7, 0xF3));
    grid->SetCaptionTextColour(wxColour(0x2E, 0x46, 0xA5));
    grid->SetLineColour(wxColour(0xA8, 0xBD, 0xD8));
    grid->SetMarginColour(wxColour(0xE4, 0xED, 0xF5));
    SetDescBoxHeight(grid->GetRowHeight() * 8 + grid->GetRowHeight() / 2);
    SetBackgroundColour(wxColour(0xE4, 0xED, 0xF5));
    SetForegroundColour(wxColour(0x80, 0x00, 0x00));
}

void CThemeTemplatePropWnd::EndEdit()
{
    wxPropertyGrid* grid = GetGrid();
    grid->CommitChangesFromEditor();
    grid->ClearSelection();
}
